# Desktop integration: the install tree and the installed program, the validators of the menu entry and the
# AppStream file, the Debian package.
add_test(NAME test_masaustu_kurulum
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/masaustu/kurulum.sh ${CMAKE_BINARY_DIR} ${CORVALIS_APP_ID})
set_tests_properties(test_masaustu_kurulum PROPERTIES TIMEOUT 300 RESOURCE_LOCK x-display)
add_test(NAME test_masaustu_dogrula
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/masaustu/dogrula.sh ${CMAKE_BINARY_DIR} ${CORVALIS_APP_ID}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(test_masaustu_dogrula PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
add_test(NAME test_masaustu_paket
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/masaustu/paket.sh ${CMAKE_BINARY_DIR} ${CORVALIS_APP_ID}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(test_masaustu_paket PROPERTIES TIMEOUT 900 RESOURCE_LOCK x-display SKIP_RETURN_CODE 77)
