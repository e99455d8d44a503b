# Provider access: parsers, Xtream client, catalogue store, programme guide.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_saglayici_cozum SOURCES saglayici/tst_cozum.cpp)
corvalis_add_test(test_saglayici_xtream SOURCES saglayici/tst_xtream.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_saglayici_veri SOURCES saglayici/tst_veri.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
corvalis_add_test(test_saglayici_epg SOURCES saglayici/tst_epg.cpp saglayici/testsunucu.h LIBS PkgConfig::CPPHTTPLIB)
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_saglayici_yavascevap SOURCES saglayici/tst_yavascevap.cpp saglayici/testsunucu.h
                      demo/demoserver.h demo/demoserver.cpp LIBS PkgConfig::CPPHTTPLIB Qt6::Network)
    target_compile_definitions(test_saglayici_yavascevap PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_saglayici_yavascevap corvalis-demo-provider)
endif()
# Catch-up: the viewer's zone differs from every server zone the test uses.
corvalis_add_test(test_saglayici_arsiv SOURCES saglayici/tst_arsiv.cpp)
set_property(TEST test_saglayici_arsiv APPEND PROPERTY ENVIRONMENT "TZ=America/New_York")
