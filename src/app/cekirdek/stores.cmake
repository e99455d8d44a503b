# User state stores: settings, channel layout, watch progress.
find_package(simdjson REQUIRED)
list(APPEND APP_SOURCES
    cekirdek/jsonmetin.h cekirdek/jsonmetin.cpp
    cekirdek/ayar.h cekirdek/ayar.cpp
    cekirdek/duzen.h cekirdek/duzen.cpp
    cekirdek/izleme.h cekirdek/izleme.cpp
)
list(APPEND APP_LIBRARIES simdjson::simdjson)
