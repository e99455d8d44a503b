# The programme guide grid: controller over the fakes.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_ekran_rehber SOURCES ekranlar/rehber/tst_rehber.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_ekran_rehber_gorunum SOURCES ekranlar/rehber/tst_rehber_gorunum.cpp saglayici/testsunucu.h
                  GUI LIBS PkgConfig::CPPHTTPLIB)
target_include_directories(test_ekran_rehber_gorunum PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/saglayici)
