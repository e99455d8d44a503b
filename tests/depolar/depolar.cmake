# User state stores: settings, channel layout, watch progress.
corvalis_add_test(test_depolar_ayar SOURCES depolar/tst_ayar.cpp)
corvalis_add_test(test_depolar_duzen SOURCES depolar/tst_duzen.cpp)
corvalis_add_test(test_depolar_izleme SOURCES depolar/tst_izleme.cpp)
