# The on-demand player: controller over the fake player and the manual clock; real playback in a real window.
corvalis_add_test(test_ekran_oynatici SOURCES ekranlar/oynatici/tst_oynatici.cpp)
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_ekran_oynatici_gorunum
                      SOURCES ekranlar/oynatici/tst_oynatici_gorunum.cpp demo/demoserver.h demo/demoserver.cpp
                      GUI LIBS Qt6::Network TIMEOUT 600)
    target_include_directories(test_ekran_oynatici_gorunum PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_ekran_oynatici_gorunum PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_ekran_oynatici_gorunum corvalis-demo-provider)
endif()
