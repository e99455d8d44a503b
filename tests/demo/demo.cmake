# The demo provider's own suite: starts the real server on a free port and talks HTTP to it.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_demo_provider SOURCES demo/tst_demoprovider.cpp demo/demoserver.h demo/demoserver.cpp
                      LIBS Qt6::Network TIMEOUT 180)
    target_compile_definitions(test_demo_provider PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_demo_provider corvalis-demo-provider)
endif()

# A third-party Xtream client against the demo provider (skipped without node/npm or the npm registry).
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    add_test(NAME test_demo_xtream_api
             COMMAND ${CMAKE_SOURCE_DIR}/tools/demo-provider/xtream-api-check/run.sh
                     $<TARGET_FILE:corvalis-demo-provider> ${CMAKE_BINARY_DIR}/xtream-api-check)
    set_tests_properties(test_demo_xtream_api PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
