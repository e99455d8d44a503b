# Provider access: parsers, Xtream client, catalogue store, programme guide.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_saglayici_cozum SOURCES saglayici/tst_cozum.cpp)
corvalis_add_test(test_saglayici_xtream SOURCES saglayici/tst_xtream.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_saglayici_veri SOURCES saglayici/tst_veri.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_saglayici_epg SOURCES saglayici/tst_epg.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
