corvalis_add_test(test_player_orgu SOURCES player/tst_orgu.cpp)
