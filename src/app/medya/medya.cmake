# The desktop's media controls: follows the playing screen and answers the media keys.
list(APPEND APP_SOURCES medya/medya.h medya/medya.cpp)
