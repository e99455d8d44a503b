# The movie detail screen.
list(APPEND APP_SOURCES ekranlar/filmdetay/filmdetay.h ekranlar/filmdetay/filmdetay.cpp)
list(APPEND APP_QML ekranlar/filmdetay/FilmDetayGorunumu.qml)
