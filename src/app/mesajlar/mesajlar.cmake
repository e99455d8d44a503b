# Operator messages: polling, the message dialog, read receipts, presence pings and the exit notice.
list(APPEND APP_SOURCES mesajlar/mesajlar.h mesajlar/mesajlar.cpp mesajlar/yoklama.h mesajlar/yoklama.cpp)
list(APPEND APP_QML mesajlar/MesajPenceresiGorunumu.qml)
list(APPEND APP_RESOURCES mesajlar/ikon/mesaj.svg)
