# The movies and series grid: controller over a loopback provider.
corvalis_add_test(test_ekran_icerik SOURCES ekranlar/icerik/tst_icerik.cpp saglayici/testsunucu.h
                  LIBS PkgConfig::CPPHTTPLIB)
# Browsing to the detail screens and playing, in a real window against the demo provider.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_ekran_icerik_gorunum
                      SOURCES ekranlar/icerik/tst_icerik_gorunum.cpp demo/demoserver.h demo/demoserver.cpp
                      GUI LIBS Qt6::Network TIMEOUT 600)
    target_include_directories(test_ekran_icerik_gorunum PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_ekran_icerik_gorunum PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_ekran_icerik_gorunum corvalis-demo-provider)
endif()
