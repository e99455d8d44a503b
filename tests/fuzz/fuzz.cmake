# A short run of every fuzz target (skipped without clang and libFuzzer).
add_test(NAME fuzz_smoke COMMAND ${CMAKE_SOURCE_DIR}/fuzz/smoke.sh)
set_tests_properties(fuzz_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
                     ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR};FUZZ_SECONDS=20")
