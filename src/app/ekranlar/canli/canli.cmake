# The live TV screen.
list(APPEND APP_SOURCES
    ekranlar/canli/canliekran.h ekranlar/canli/canliekran.cpp
    ekranlar/canli/sutunlar.cpp ekranlar/canli/canlioynatma.cpp ekranlar/canli/tuslar.cpp
    ekranlar/canli/duzenleme.cpp ekranlar/canli/arsivoynatma.cpp ekranlar/canli/canlimedya.cpp
    ekranlar/canli/kanalmodeli.h ekranlar/canli/kanalmodeli.cpp)
list(APPEND APP_QML ekranlar/canli/CanliEkranGorunumu.qml ekranlar/canli/ArsivCubugu.qml)
list(APPEND APP_RESOURCES
    ekranlar/canli/ikon/akis.svg ekranlar/canli/ikon/ara.svg ekranlar/canli/ikon/degistir.svg
    ekranlar/canli/ikon/duraklat.svg ekranlar/canli/ikon/kapat.svg ekranlar/canli/ikon/liste.svg
    ekranlar/canli/ikon/onceki.svg ekranlar/canli/ikon/oynat.svg ekranlar/canli/ikon/ses.svg
    ekranlar/canli/ikon/sessiz.svg ekranlar/canli/ikon/sonraki.svg
    ekranlar/canli/ikon/tamcik.svg ekranlar/canli/ikon/rehber.svg)
