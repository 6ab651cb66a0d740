import QtQuick
import QtQuick.Controls

// The popup of a HintToolTip, which builds it when first wanted.
ToolTip {
    id: tip
    required property HintToolTip hint
    parent: tip.hint.control
    text: tip.hint.text
    y: tip.hint.below ? tip.hint.control.height + 4 : -tip.implicitHeight - 4
    // Before visible: built already wanted, the pause must be known when it opens.
    delay: tip.hint.control.visualFocus ? 0 : 600
    visible: tip.hint.wanted
}
