# The movies and series grid: controller over a loopback provider.
corvalis_add_test(test_ekran_icerik SOURCES ekranlar/icerik/tst_icerik.cpp saglayici/testsunucu.h
                  LIBS PkgConfig::CPPHTTPLIB)
