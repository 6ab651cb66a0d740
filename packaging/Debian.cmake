# The Debian package: cpack -G DEB in a Release build configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package.sh). The shared libraries' packages come from dpkg-shlibdeps; what it cannot
# see (the QML modules loaded at run time, the Chinese font, the icon font) is listed here.
set(CPACK_PACKAGE_NAME ${QUILLO_APP_NAME})
set(CPACK_PACKAGE_VENDOR Tessaly)
set(CPACK_PACKAGE_CONTACT "Tessaly <dev@tessaly.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch what your working time is worth")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillo is a desktop timer for salaried office workers. Enter your monthly\n"
    "salary and working hours, press start, and watch what your time is worth\n"
    "grow by the second, while you work and while you slack off. Every day is kept\n"
    "in a local ledger, so a restart or a sleeping laptop never loses a second.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUILLO_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaly.com/quillo")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(QUILLO_QML_PACKAGES
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
    qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel)
# Qt's own texts (the save dialog's buttons) in Chinese come with qt6-translations-l10n, which
# Qt's core library only recommends: named here, a --no-install-recommends install has them.
# The streak's flame is an emoji glyph.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${QUILLO_QML_PACKAGES} libqt6sql6-sqlite
    qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk fonts-noto-color-emoji
    fonts-material-design-icons-iconfont)
# Only some features need these: the desktop's opener for links and mail, the session bus for
# notifications and the tray, Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, dbus-user-session | dbus-x11, qt6-wayland")

set(CPACK_GENERATOR DEB)
include(CPack)
