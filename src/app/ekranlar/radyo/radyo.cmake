# The radio screen.
list(APPEND APP_SOURCES ekranlar/radyo/radyoekran.h ekranlar/radyo/radyoekran.cpp ekranlar/radyo/radyomedya.cpp)
list(APPEND APP_QML ekranlar/radyo/RadyoEkranGorunumu.qml)
