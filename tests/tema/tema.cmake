corvalis_add_test(test_tema_tema SOURCES tema/tst_tema.cpp)
corvalis_add_test(test_tema_denetimler SOURCES tema/tst_denetimler.cpp tema/yerelsunucu.h GUI LIBS Qt6::Network)
