import QtQuick
import QtQuick.Controls
import Quillo

// The first screen: a spinner until the launch flag is known, then the configuration
// screen (first launch) or the shell, swapped in place with nothing to go back to.
Item {
    id: root
    objectName: "launchDecider"

    BusyIndicator {
        objectName: "launchSpinner"
        anchors.centerIn: parent
        visible: LaunchState.screen === LaunchState.Checking
        running: visible
    }

    Loader {
        objectName: "launchContent"
        anchors.fill: parent
        sourceComponent: LaunchState.screen === LaunchState.Config ? configPage
                       : LaunchState.screen === LaunchState.Shell ? mainScreen : null
    }

    Component {
        id: configPage
        ConfigPage {
            firstLaunch: true
            onFinished: LaunchState.completeConfig()
        }
    }

    Component {
        id: mainScreen
        MainScreen {}
    }
}
