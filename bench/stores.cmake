# Channel layout composition over a large catalogue.
qt_add_executable(bench_duzen duzen_bench.cpp)
target_link_libraries(bench_duzen PRIVATE corvalis-app)
