# On-demand player: seek to first new frame on a range-served movie, ours beside the mpv program (installed by
# bench/setup.sh). Run under an X display.
if(TARGET corvalis-demo-provider OR EXISTS ${CMAKE_SOURCE_DIR}/tools/demo-provider/CMakeLists.txt)
    qt_add_executable(bench_oynatici oynatici_bench.cpp ${CMAKE_SOURCE_DIR}/tests/demo/demoserver.cpp)
    target_include_directories(bench_oynatici PRIVATE ${CMAKE_SOURCE_DIR}/tests/demo)
    target_compile_definitions(bench_oynatici PRIVATE
        DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
        DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
    target_link_libraries(bench_oynatici PRIVATE corvalis-platform Qt6::Quick Qt6::Qml Qt6::Test Qt6::Network)
    add_dependencies(bench_oynatici corvalis-demo-provider)
endif()
