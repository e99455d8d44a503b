# The series detail screen: seasons, episodes and the main button.
list(APPEND APP_SOURCES ekranlar/dizidetay/dizidetay.h ekranlar/dizidetay/dizidetay.cpp)
list(APPEND APP_QML
    ekranlar/dizidetay/DiziDetayGorunumu.qml
    ekranlar/dizidetay/BolumlerAlani.qml
    ekranlar/dizidetay/DiziSekmesi.qml
    ekranlar/dizidetay/BolumSatiri.qml)
