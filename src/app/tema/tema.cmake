# Theme, notice and the shared buttons.
list(APPEND APP_SOURCES tema/tema.h tema/tema.cpp)
list(APPEND APP_QML
    tema/KirmiziDugme.qml
    tema/GeriDugme.qml
    tema/TemaIpucu.qml
    tema/TemaMenu.qml
    tema/TemaMenuOgesi.qml
    tema/SecimGradyani.qml
    tema/BildirimKatmani.qml
)
list(APPEND APP_RESOURCES
    assets/fonts/Tavrik-Regular.ttf
    assets/fonts/Tavrik-Bold.ttf
    assets/img/logo.png
    assets/img/bg.jpg
)
