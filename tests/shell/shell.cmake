corvalis_add_test(test_shell_hesap SOURCES shell/tst_hesap.cpp)
corvalis_add_test(test_shell_acilis SOURCES shell/tst_acilis.cpp)
corvalis_add_test(test_shell_ana SOURCES shell/tst_ana.cpp)
corvalis_add_test(test_shell_giris SOURCES shell/tst_giris.cpp)
