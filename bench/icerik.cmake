# Movies grid with 250,000 titles: filtering per keystroke (against folding copied records) and the memory of
# the open screen with its view (against holding the records as a list). Run under an X display.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
qt_add_executable(bench_icerik icerik_bench.cpp)
target_include_directories(bench_icerik PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_icerik PRIVATE corvalis-fakes corvalis-app corvalis-platform Qt6::Quick Qt6::Test
                      Qt6::Network PkgConfig::CPPHTTPLIB)
