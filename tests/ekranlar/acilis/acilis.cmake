# The splash screen.
corvalis_add_test(test_ekran_acilis SOURCES ekranlar/acilis/tst_acilis.cpp)
