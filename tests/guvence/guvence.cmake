# Reliability suite: data safety under SIGKILL, secrets, fault soak and end-to-end walks of the real player.
# scripts/guvence.sh runs the full suite and prints its figures; the test command runs the fast part.
corvalis_add_test(test_guvence_veri SOURCES guvence/tst_guvence_veri.cpp TIMEOUT 600)
# The real player under the X display: fast variants (scripts/guvence.sh runs the long ones and the soak).
foreach(part sirlar yuruyus)
    add_test(NAME test_guvence_${part} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/guvence/${part}.sh
             $<TARGET_FILE:corvalis-player> $<TARGET_FILE:corvalis-demo-provider>)
    set_tests_properties(test_guvence_${part} PROPERTIES TIMEOUT 400 RESOURCE_LOCK x-display)
endforeach()
# The fault soak with 3 live and 2 radio faults (scripts/guvence.sh injects 50 and more).
add_test(NAME test_guvence_ariza COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/guvence/ariza.sh
         $<TARGET_FILE:corvalis-player> $<TARGET_FILE:corvalis-demo-provider> 3 2)
set_tests_properties(test_guvence_ariza PROPERTIES TIMEOUT 600 RESOURCE_LOCK x-display
                     ENVIRONMENT "GUVENCE_DONMA_SINIRI=250;GUVENCE_DONMA_OLCUSU=cpu")
