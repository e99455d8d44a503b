corvalis_add_test(test_stores_ayar SOURCES stores/tst_ayar.cpp)
corvalis_add_test(test_stores_duzen SOURCES stores/tst_duzen.cpp)
corvalis_add_test(test_stores_izleme SOURCES stores/tst_izleme.cpp)
