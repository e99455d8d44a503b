# The live TV screen: controller over the fakes.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_ekran_canli SOURCES ekranlar/canli/tst_canli.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
set_property(TEST test_ekran_canli APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")
