# The self-update: check, download, hand-over, the update panel and the automatic check, against the demo provider.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_guncelleme SOURCES guncelleme/tst_guncelleme.cpp demo/demoserver.h demo/demoserver.cpp
                      LIBS Qt6::Network)
    target_compile_definitions(test_guncelleme PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_guncelleme corvalis-demo-provider)
endif()
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_guncelleme_gorunum SOURCES guncelleme/tst_guncelleme_gorunum.cpp demo/demoserver.h
                      demo/demoserver.cpp LIBS Qt6::Network GUI)
    target_compile_definitions(test_guncelleme_gorunum PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_guncelleme_gorunum corvalis-demo-provider)
endif()
