# The splash screen with the sign-in form.
list(APPEND APP_SOURCES ekranlar/acilis/acilis.h ekranlar/acilis/acilis.cpp)
list(APPEND APP_QML ekranlar/acilis/AcilisGorunumu.qml)
