# The poster card and the other picture controls, and the loader of pictures from addresses.
list(APPEND APP_SOURCES ortak/resimler.h ortak/resimler.cpp ortak/sureyaz.h ortak/sureyaz.cpp)
list(APPEND APP_QML
    ortak/AfisKarti.qml
    ortak/AfisYedek.qml
    ortak/ArkaPlan.qml
    ortak/IkinciDugme.qml
    ortak/Iskelet.qml
    ortak/KanalLogo.qml
)
