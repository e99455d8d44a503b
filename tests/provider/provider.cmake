pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
corvalis_add_test(test_provider_cozum SOURCES provider/tst_cozum.cpp)
corvalis_add_test(test_provider_xtream SOURCES provider/tst_xtream.cpp provider/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_provider_veri SOURCES provider/tst_veri.cpp provider/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
