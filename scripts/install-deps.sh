#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quillo needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # toolchain (lld links the test programs in a fifth of the default time)
  g++ cmake ninja-build pkg-config lld
  # the format check of the test command
  clang-format
  # Qt 6.4 as Debian ships it
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-qpa-plugins libqt6sql6-sqlite libqt6dbus6 libqt6network6 libqt6opengl6-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-tooling
  # the save dialog of the CSV export (Qt Quick's own file dialog lists folders with this)
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  # Qt's own texts (the file dialog's among them) in Chinese
  qt6-translations-l10n
  # Chinese glyphs, time zones, the session bus for notifications
  fonts-noto-cjk fonts-noto-color-emoji fonts-material-design-icons-iconfont tzdata dbus dbus-x11
  # a real X display with OpenGL for screenshots and the launch benchmark
  xvfb xauth libgl1-mesa-dri libegl1 x11-utils imagemagick
  # the Windows host: cross compiler and wine to run its checks
  g++-mingw-w64-x86-64-posix wine wine64
  # the journeys: the accessibility bus and its Python client, XTest input, a fake tray
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi python3-dbus xdotool xclip
  # the Wayland journey: Qt's Wayland platform, a headless compositor, its screenshots and keys
  qt6-wayland sway grim wtype
  # away detection: the X server's idle time, the compositors' idle protocols
  libxcb-screensaver0-dev qt6-wayland-dev qt6-wayland-dev-tools wayland-protocols
  plasma-wayland-protocols
  # the OpenGL driver loaded ahead of the window on X11 (Xlib and GLX)
  libx11-dev libgl-dev
  # checks of the launcher entry and the AppStream metainfo
  desktop-file-utils appstream
  # the Debian package: its dependencies (dpkg-shlibdeps) and its check
  dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
