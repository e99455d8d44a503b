# Playback helpers shared by the playing screens.
corvalis_add_test(test_oynatma_orgu SOURCES oynatma/tst_orgu.cpp)
corvalis_add_test(test_oynatma_yenidenbaglanma SOURCES oynatma/tst_yenidenbaglanma.cpp)
