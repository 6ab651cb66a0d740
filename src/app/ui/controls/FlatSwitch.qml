import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// The style's switch without the handle's elevation: that shadow is a layer, and Qt Quick's
// software renderer drops layered items, handle and all.
Switch {
    id: control

    indicator: SwitchIndicator {
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        control: control
        Material.elevation: 0
    }
}
