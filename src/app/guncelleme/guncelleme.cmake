# The self-update service: the check, the verified download and the hand-over to the desktop's opener.
list(APPEND APP_SOURCES guncelleme/guncelleme.h guncelleme/guncelleme.cpp guncelleme/surumcevabi.h
    guncelleme/surumcevabi.cpp)
