# Platform services: preferences, clock, HTTP, the window manager and wake lock, the libmpv player.
corvalis_add_test(test_platform_services SOURCES platform/tst_platform.cpp)
corvalis_add_test(test_platform_desktop SOURCES platform/tst_desktop.cpp GUI LIBS Qt6::DBus)
find_package(httplib CONFIG QUIET)
if(NOT TARGET httplib::httplib)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
endif()
corvalis_add_test(test_platform_mpv SOURCES platform/tst_mpvplayer.cpp platform/medya.h GUI LIBS httplib::httplib Threads::Threads)
# The playing event on live streams of the demo provider, with its fault switches.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    corvalis_add_test(test_platform_mpv_akis SOURCES platform/tst_mpvakis.cpp demo/demoserver.h
                      demo/demoserver.cpp LIBS Qt6::Network TIMEOUT 300)
    target_include_directories(test_platform_mpv_akis PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
    target_compile_definitions(test_platform_mpv_akis PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    add_dependencies(test_platform_mpv_akis corvalis-demo-provider)
endif()
# The media controls on a private session bus.
corvalis_add_test(test_platform_mpris SOURCES platform/tst_mpris.cpp privatebus.h LIBS Qt6::DBus)
