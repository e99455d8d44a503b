list(APPEND APP_SOURCES cekirdek/orgu.h cekirdek/orgu.cpp)
