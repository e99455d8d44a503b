corvalis_add_test(test_theme_tema SOURCES theme/tst_tema.cpp)
corvalis_add_test(test_theme_denetimler SOURCES theme/tst_denetimler.cpp theme/yerelsunucu.h GUI LIBS Qt6::Network)
