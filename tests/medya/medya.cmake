# The desktop's media controls: the follower of the playing screen over the fakes, and with the real engine,
# the demo provider and a client on a private session bus.
corvalis_add_test(test_medya SOURCES medya/tst_medya.cpp)
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_medya_akis SOURCES medya/tst_medya_akis.cpp demo/demoserver.h demo/demoserver.cpp
                      privatebus.h LIBS Qt6::Network Qt6::DBus TIMEOUT 300)
    target_include_directories(test_medya_akis PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_medya_akis PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_medya_akis corvalis-demo-provider)
endif()
