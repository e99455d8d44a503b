# Account source, account binding and the password keyring.
find_package(Qt6Keychain REQUIRED)
list(APPEND APP_SOURCES hesap/hesap.h hesap/hesap.cpp)
list(APPEND APP_LIBRARIES qt6keychain)
