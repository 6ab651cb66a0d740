import QtQuick
import Quillo

// Makes the compact view's window while it is shown. Kept apart from Main.qml: there every
// component is bound to its file, and a Loader of Qt 6.4 cannot make a bound component.
Loader {
    objectName: "compactViewLoader"
    active: CompactView.shown
    sourceComponent: CompactWindow {}
    // Its own top-level window, not tied to the main window, which may be minimised or hidden
    // in the tray: the Loader made it the main window's transient child.
    onLoaded: {
        const window = item as CompactWindow
        window.transientParent = null
        window.visible = true
    }
}
