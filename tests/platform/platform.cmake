# Platform services: preferences, clock, HTTP, the window manager and wake lock, the libmpv player.
corvalis_add_test(test_platform_services SOURCES platform/tst_platform.cpp)
corvalis_add_test(test_platform_desktop SOURCES platform/tst_desktop.cpp GUI LIBS Qt6::DBus)
find_package(httplib CONFIG QUIET)
if(NOT TARGET httplib::httplib)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
endif()
corvalis_add_test(test_platform_mpv SOURCES platform/tst_mpvplayer.cpp platform/medya.h GUI LIBS httplib::httplib Threads::Threads)
