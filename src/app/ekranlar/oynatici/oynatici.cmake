# The on-demand player: controller (play list and life cycle; controls), its view and icons.
list(APPEND APP_SOURCES
    ekranlar/oynatici/parca.h
    ekranlar/oynatici/oynaticiekran.h ekranlar/oynatici/oynaticiekran.cpp
    ekranlar/oynatici/oynaticidenetim.cpp
    ekranlar/oynatici/oynaticimedya.cpp)
list(APPEND APP_QML
    ekranlar/oynatici/OynaticiEkranGorunumu.qml
    ekranlar/oynatici/OynaticiDugme.qml
    ekranlar/oynatici/OynaticiMenu.qml
    ekranlar/oynatici/YuklemeHalkasi.qml)
list(APPEND APP_RESOURCES
    ekranlar/oynatici/ikon/geri10.svg ekranlar/oynatici/ikon/ileri10.svg ekranlar/oynatici/ikon/oynat.svg
    ekranlar/oynatici/ikon/duraklat.svg ekranlar/oynatici/ikon/sonraki.svg ekranlar/oynatici/ikon/ses.svg
    ekranlar/oynatici/ikon/sessiz.svg ekranlar/oynatici/ikon/altyazi.svg ekranlar/oynatici/ikon/tamekran.svg
    ekranlar/oynatici/ikon/tamekrancik.svg)
