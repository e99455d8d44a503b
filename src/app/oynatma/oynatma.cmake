list(APPEND APP_SOURCES oynatma/orgu.h oynatma/orgu.cpp oynatma/yenidenbaglanma.h oynatma/sesaygiti.h oynatma/sesaygiti.cpp)
