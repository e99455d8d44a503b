# The radio screen: controller over the fake player, and its view in a real window.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
corvalis_add_test(test_ekran_radyo SOURCES ekranlar/radyo/tst_radyo.cpp saglayici/testsunucu.h
                  LIBS PkgConfig::CPPHTTPLIB)
target_include_directories(test_ekran_radyo PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/saglayici)
corvalis_add_test(test_ekran_radyo_gorunum SOURCES ekranlar/radyo/tst_radyo_gorunum.cpp saglayici/testsunucu.h
                  GUI LIBS PkgConfig::CPPHTTPLIB)
target_include_directories(test_ekran_radyo_gorunum PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/saglayici)
# With the real engine against the demo provider and its fault switches.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_ekran_radyo_akis SOURCES ekranlar/radyo/tst_radyo_akis.cpp demo/demoserver.h
                      demo/demoserver.cpp LIBS Qt6::Network TIMEOUT 300)
    target_include_directories(test_ekran_radyo_akis PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_ekran_radyo_akis PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_ekran_radyo_akis corvalis-demo-provider)
endif()
