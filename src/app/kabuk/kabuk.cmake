# The shell: screen stack, screen base, language, window control.
list(APPEND APP_SOURCES
    kabuk/gunluk.h kabuk/gunluk.cpp
    kabuk/tekil.h
    kabuk/ekran.h kabuk/ekran.cpp
    kabuk/gezgin.h kabuk/gezgin.cpp
    kabuk/gorunumadresi.h
    kabuk/dil.h kabuk/dil.cpp
    kabuk/pencere.h kabuk/pencere.cpp
)
