# The Debian package: `cmake --build build --target package` (or scripts/paket.sh) makes
# build/corvalis-player_VERSION_ARCH.deb from the install rules. Its library dependencies come from
# dpkg-shlibdeps; the QML modules and Qt plug-ins the program loads at run time, which no library scan sees,
# are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalis-player)
set(CPACK_PACKAGE_VENDOR "Corvalis")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CORVALIS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IPTV player for live TV, movies, series and radio")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVALIS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CORVALIS_HOME_PAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVALIS_HOME_PAGE}")
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvalis Player plays the live channels, movies, series and radio stations of
one account on an Xtream-Codes-style IPTV server: live TV with a programme
guide, favourites and channel numbers, movies and series with resume and
next-episode playback, and radio. It is driven by the keyboard like a
television remote or by the mouse, and answers the desktop's media keys.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CPACK_PACKAGING_INSTALL_PREFIX}/${CORVALIS_PRIVATE_LIBDIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qt5compat-graphicaleffects, qt6-qpa-plugins, libqt6svg6")
# Wayland sessions, the update hand-over to the desktop's opener, a keyring for the provider password.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, gnome-keyring | kwalletmanager")

include(CPack)
