# The movies and series grid.
list(APPEND APP_SOURCES ekranlar/icerik/icerikekran.h ekranlar/icerik/icerikekran.cpp)
list(APPEND APP_QML ekranlar/icerik/IcerikEkranGorunumu.qml)
list(APPEND APP_RESOURCES
    ekranlar/icerik/ikon/film.svg ekranlar/icerik/ikon/dizi.svg ekranlar/icerik/ikon/gecmis.svg
    ekranlar/icerik/ikon/ara.svg ekranlar/icerik/ikon/kapat.svg)
