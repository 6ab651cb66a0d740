pragma ComponentBehavior: Bound

import QtQuick
import Quillo

// The amount: one line of text with a vertical gradient, repainted only when it changes.
GradientText {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
