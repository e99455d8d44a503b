# The settings screen: its controller, the password prompt and the tab views; the update panel and dialog.
list(APPEND APP_SOURCES
    ekranlar/ayarlar/ayarlarekran.h ekranlar/ayarlar/ayarlarekran.cpp
    ekranlar/ayarlar/kategoriayar.h ekranlar/ayarlar/kategoriayar.cpp
    ekranlar/ayarlar/sifresor.h ekranlar/ayarlar/sifresor.cpp
    ekranlar/ayarlar/ayarsifresi.h ekranlar/ayarlar/ayarsifresi.cpp
    ekranlar/ayarlar/guncellepaneli.h ekranlar/ayarlar/guncellepaneli.cpp)
list(APPEND APP_QML
    ekranlar/ayarlar/AyarlarEkranGorunumu.qml
    ekranlar/ayarlar/SifreSorGorunumu.qml
    ekranlar/ayarlar/HesapSekmesi.qml
    ekranlar/ayarlar/KategoriSekmesi.qml
    ekranlar/ayarlar/OynaticiSekmesi.qml
    ekranlar/ayarlar/EbeveynSekmesi.qml
    ekranlar/ayarlar/GenelSekmesi.qml
    ekranlar/ayarlar/GuncelleSekmesi.qml
    ekranlar/ayarlar/GuncellePaneliGorunumu.qml
    ekranlar/ayarlar/GuncellemePenceresiGorunumu.qml
    ekranlar/ayarlar/AyarSekmesi.qml
    ekranlar/ayarlar/AyarBaslik.qml
    ekranlar/ayarlar/AyarAciklama.qml
    ekranlar/ayarlar/AyarAnahtar.qml
    ekranlar/ayarlar/AyarSecenekler.qml
    ekranlar/ayarlar/AyarDugmesi.qml)
list(APPEND APP_RESOURCES
    ekranlar/ayarlar/ikon/hesap.svg ekranlar/ayarlar/ikon/liste.svg ekranlar/ayarlar/ikon/oynat.svg
    ekranlar/ayarlar/ikon/kilit.svg ekranlar/ayarlar/ikon/ayar.svg ekranlar/ayarlar/ikon/guncelle.svg
    ekranlar/ayarlar/ikon/tutamak.svg ekranlar/ayarlar/ikon/geri.svg)
