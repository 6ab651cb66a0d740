#pragma once

#include <QString>

// The icon font the screens draw their icons with ("Material Icons", by ligature).
class IconFont {
public:
    // The installed TrueType file of the font, from the system's data folders
    // (XDG_DATA_DIRS); empty when none holds it.
    [[nodiscard]] static QString installedTrueTypeFile();
    // Makes that file the one drawn. The font package also holds the font as WOFF2 under the
    // same name, which the toolkit took, and decompressing it cost the first frame a few
    // milliseconds of CPU. Once per process; true when the file is registered (false, and
    // nothing changed, where it is missing).
    static bool preferTrueType();
};
