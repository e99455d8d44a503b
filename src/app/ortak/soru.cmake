# The modal yes/no question.
list(APPEND APP_SOURCES ortak/soru.h ortak/soru.cpp)
list(APPEND APP_QML ortak/SoruGorunumu.qml)
