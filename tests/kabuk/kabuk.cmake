# The shell: start-up and screen stack, language, window control.
corvalis_add_test(test_kabuk_shell SOURCES kabuk/tst_shell.cpp GUI)
corvalis_add_test(test_kabuk_dil SOURCES kabuk/tst_dil.cpp)
corvalis_add_test(test_kabuk_pencere SOURCES kabuk/tst_pencere.cpp)
