# Settings password check: a right and a wrong entry cost the same.
qt_add_executable(bench_sifre sifre_bench.cpp)
target_link_libraries(bench_sifre PRIVATE corvalis-app)
