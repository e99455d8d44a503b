# The settings screen: controller and password, and its views in a real window.
corvalis_add_test(test_ekran_ayarlar SOURCES ekranlar/ayarlar/tst_ayarlar.cpp ekranlar/ayarlar/sahtesaglayici.h)
corvalis_add_test(test_ekran_ayarlar_gorunum SOURCES ekranlar/ayarlar/tst_ayarlar_gorunum.cpp
                  ekranlar/ayarlar/sahtesaglayici.h GUI)
