# Provider access: Xtream client, answer parsers, catalogue store, programme guide, operator service client.
find_package(simdjson REQUIRED)
list(APPEND APP_SOURCES
    cekirdek/xtream.h cekirdek/xtream.cpp
    cekirdek/cozumleyici.h cekirdek/cozumleyici.cpp
    cekirdek/veri.h cekirdek/veri.cpp
    cekirdek/epg.h cekirdek/epg.cpp
    cekirdek/panel.h cekirdek/panel.cpp
)
list(APPEND APP_LIBRARIES simdjson::simdjson)
set_source_files_properties(cekirdek/panel.cpp PROPERTIES
    COMPILE_DEFINITIONS "CORVALIS_PANEL_URL=\"${CORVALIS_PANEL_URL}\"")
