# The movie detail screen: controller over a loopback provider and the fake player.
corvalis_add_test(test_ekran_filmdetay SOURCES ekranlar/filmdetay/tst_filmdetay.cpp saglayici/testsunucu.h
                  LIBS PkgConfig::CPPHTTPLIB)
