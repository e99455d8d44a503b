# The home screen.
list(APPEND APP_SOURCES ekranlar/ana/anaekran.h ekranlar/ana/anaekran.cpp)
list(APPEND APP_QML ekranlar/ana/AnaEkranGorunumu.qml)
list(APPEND APP_RESOURCES
    ekranlar/ana/ikon/canli.svg ekranlar/ana/ikon/film.svg ekranlar/ana/ikon/dizi.svg
    ekranlar/ana/ikon/radyo.svg ekranlar/ana/ikon/ayarlar.svg ekranlar/ana/ikon/rehber.svg
    ekranlar/ana/ikon/cikis.svg)
