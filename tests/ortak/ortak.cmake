# The detail frame, its secondary button and the duration label.
corvalis_add_test(test_ortak_iskelet SOURCES ortak/tst_iskelet.cpp GUI)
