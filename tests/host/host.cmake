enable_language(C)
find_package(X11 REQUIRED)
add_executable(x11close host/x11close.c)
target_link_libraries(x11close PRIVATE X11::X11)
add_test(NAME test_host_window COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/host.sh
         $<TARGET_FILE:corvalis-player> $<TARGET_FILE:x11close>)
set_tests_properties(test_host_window PROPERTIES TIMEOUT 120 RESOURCE_LOCK x-display)
add_test(NAME test_host_exit COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/exit.sh
         $<TARGET_FILE:corvalis-player> $<TARGET_FILE:corvalis-demo-provider>)
set_tests_properties(test_host_exit PROPERTIES TIMEOUT 180 RESOURCE_LOCK x-display)
