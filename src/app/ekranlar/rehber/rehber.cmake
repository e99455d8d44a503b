# The programme guide grid.
list(APPEND APP_SOURCES ekranlar/rehber/rehberekran.h ekranlar/rehber/rehberekran.cpp
     ekranlar/rehber/rehberhucreleri.h ekranlar/rehber/rehberhucreleri.cpp)
list(APPEND APP_QML ekranlar/rehber/RehberEkranGorunumu.qml)
