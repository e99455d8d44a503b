# Operator messages against the demo provider.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_mesajlar SOURCES mesajlar/tst_mesajlar.cpp demo/demoserver.h demo/demoserver.cpp
                      LIBS Qt6::Network)
    target_compile_definitions(test_mesajlar PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_mesajlar corvalis-demo-provider)
endif()
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_mesajlar_gorunum SOURCES mesajlar/tst_mesajlar_gorunum.cpp demo/demoserver.h
                      demo/demoserver.cpp LIBS Qt6::Network GUI)
    target_compile_definitions(test_mesajlar_gorunum PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_mesajlar_gorunum corvalis-demo-provider)
endif()
