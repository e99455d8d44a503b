# Live TV screen: opening, the channel column and the search with 50,000 channels; Enter to the first frame
# through the whole screen against the player alone and the mpv program (needs an X display).
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
qt_add_executable(bench_canli canli_bench.cpp ${CMAKE_SOURCE_DIR}/tests/demo/demoserver.cpp)
target_include_directories(bench_canli PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_canli PRIVATE corvalis-fakes corvalis-app corvalis-platform Qt6::Quick Qt6::Test
                      Qt6::Network PkgConfig::CPPHTTPLIB)
target_compile_definitions(bench_canli PRIVATE DEMO_PROVIDER_BIN="$<TARGET_FILE:corvalis-demo-provider>"
                           DEMO_MEDIA_CACHE="${CMAKE_BINARY_DIR}/demo-media-cache")
add_dependencies(bench_canli corvalis-demo-provider)
