# Account source, account binding and the password keyring.
find_package(Qt6Keychain REQUIRED)
list(APPEND APP_SOURCES cekirdek/hesap.h cekirdek/hesap.cpp)
list(APPEND APP_LIBRARIES qt6keychain)
