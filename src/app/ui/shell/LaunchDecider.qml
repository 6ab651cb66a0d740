import QtQuick
import QtQuick.Controls
import Quillo

// The first screen: a spinner until the launch flag is known, then the configuration
// screen (first launch) or the shell, swapped in place with nothing to go back to.
// (No ComponentBehavior: Bound here: Qt 6.4's Loader builds its component in a child
// context, which a bound component refuses.)
Item {
    id: root
    objectName: "launchDecider"

    // Built only while checking: a stopped indicator would still fade out for a quarter
    // of a second, redrawing the window the whole time.
    Loader {
        objectName: "launchSpinner"
        anchors.centerIn: parent
        visible: active
        active: LaunchState.screen === LaunchState.Checking
        sourceComponent: BusyIndicator {
            running: true
        }
    }

    Loader {
        objectName: "launchContent"
        anchors.fill: parent
        source: LaunchState.content
    }
}
