# The live TV screen: controller over the fakes.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_ekran_canli SOURCES ekranlar/canli/tst_canli.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
set_property(TEST test_ekran_canli APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")
# In a real window with the real engine against the demo provider and its fault switches.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_ekran_canli_gorunum
                      SOURCES ekranlar/canli/tst_canli_gorunum.cpp demo/demoserver.h demo/demoserver.cpp
                      GUI LIBS Qt6::Network TIMEOUT 900)
    target_include_directories(test_ekran_canli_gorunum PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_ekran_canli_gorunum PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_ekran_canli_gorunum corvalis-demo-provider)
endif()
corvalis_add_test(test_ekran_canli_arsiv SOURCES ekranlar/canli/tst_canli_arsiv.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
set_property(TEST test_ekran_canli_arsiv APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")
