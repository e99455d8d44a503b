# Account source, sign-in check and binding.
corvalis_add_test(test_hesap_hesap SOURCES hesap/tst_hesap.cpp)
corvalis_add_test(test_hesap_giris SOURCES hesap/tst_giris.cpp)
