# The series detail screen: controller over a loopback provider and the fake player.
corvalis_add_test(test_ekran_dizidetay SOURCES ekranlar/dizidetay/tst_dizidetay.cpp saglayici/testsunucu.h
                  LIBS PkgConfig::CPPHTTPLIB)
