# User state stores: settings, channel layout, watch progress.
find_package(simdjson REQUIRED)
list(APPEND APP_SOURCES
    depolar/jsonmetin.h depolar/jsonmetin.cpp
    depolar/ayar.h depolar/ayar.cpp
    depolar/duzen.h depolar/duzen.cpp
    depolar/izleme.h depolar/izleme.cpp
)
list(APPEND APP_LIBRARIES simdjson::simdjson)
