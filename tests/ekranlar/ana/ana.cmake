# The home screen: controller, and its views in a real window.
corvalis_add_test(test_ekran_ana SOURCES ekranlar/ana/tst_ana.cpp)
corvalis_add_test(test_ekran_ana_gorunum SOURCES ekranlar/ana/tst_gorunum.cpp GUI)
