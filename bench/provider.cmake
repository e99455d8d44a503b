# Catalogue scale: parse + build of 50k channels / 250k titles and the longest UI-thread slice of a full load.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
qt_add_executable(bench_provider provider_bench.cpp)
target_link_libraries(bench_provider PRIVATE corvalis-app corvalis-platform PkgConfig::CPPHTTPLIB)
