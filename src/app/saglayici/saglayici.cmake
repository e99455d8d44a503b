# Provider access: Xtream client, answer parsers, catalogue store, programme guide, operator service client.
find_package(simdjson REQUIRED)
list(APPEND APP_SOURCES
    saglayici/kayitlar.h
    saglayici/xtreamhatasi.h saglayici/xtreamhatasi.cpp
    saglayici/xtream.h saglayici/xtream.cpp
    saglayici/cozumleyici.h saglayici/cozumleyici.cpp
    saglayici/katalog.h saglayici/katalog.cpp
    saglayici/katlama.h saglayici/katlama.cpp
    saglayici/veri.h saglayici/veri.cpp
    saglayici/epg.h saglayici/epg.cpp
    saglayici/panel.h saglayici/panel.cpp
    saglayici/arsiv.h saglayici/arsiv.cpp
)
list(APPEND APP_LIBRARIES simdjson::simdjson)
set_source_files_properties(saglayici/panel.cpp PROPERTIES
    COMPILE_DEFINITIONS "CORVALIS_PANEL_URL=\"${CORVALIS_PANEL_URL}\"")
