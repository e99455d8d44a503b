# Programme guide grid: opening and filling with ~5,000 channels, scrolling, a week's guide in memory; catch-up
# Enter to first frame beside live (needs an X display).
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
qt_add_executable(bench_rehber rehber_bench.cpp ${CMAKE_SOURCE_DIR}/tests/demo/demoserver.cpp)
target_include_directories(bench_rehber PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_rehber PRIVATE corvalis-fakes corvalis-app corvalis-platform Qt6::Quick Qt6::Test
                      Qt6::Network PkgConfig::CPPHTTPLIB)
target_compile_definitions(bench_rehber PRIVATE DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
                           DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
add_dependencies(bench_rehber corvalis-demo-provider)
