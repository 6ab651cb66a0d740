import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillo

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 720
    visible: true
    title: "quillo"
    Material.theme: Material.Dark
    color: "#08090C"

    Label {
        anchors.centerIn: parent
        text: LocaleProvider.isZh ? "Quillo计时器" : "Quillo Timer"
    }
}
