# Player engine: open-to-first-frame and channel change (ours vs `mpv` over IPC and a bare libmpv client), UI-thread time per second of playback,
# threads and render contexts left after release. Run under an X display.
find_package(httplib CONFIG QUIET)
if(NOT TARGET httplib::httplib)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
endif()
qt_add_executable(bench_player player_bench.cpp)
target_include_directories(bench_player PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform)
target_link_libraries(bench_player PRIVATE corvalis-platform Qt6::Quick Qt6::Qml Qt6::Network Qt6::Test httplib::httplib Threads::Threads)
# The channel-change figures play the demo provider's live streams.
if(TARGET corvalis-demo-provider)
    add_dependencies(bench_player corvalis-demo-provider)
endif()
