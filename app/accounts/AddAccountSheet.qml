import QtQuick
import QtQuick.Controls
import Tarnwick

// The add-account sheet: the login screen in its compact form with, at its top-right corner, a
// close button and the switch between the QR-code sign-in and the full page (drawn light: the login
// page is dark whatever the scheme). Signing in closes it.
Item {
    id: root
    property bool showQR: false
    signal closeRequested()

    implicitWidth: 450
    implicitHeight: 600

    LoginView {
        objectName: "addAccountLogin"
        anchors.fill: parent
        shrink: true
        addingAccount: true
        showQR: root.showQR
        onLoggedIn: root.closeRequested()
    }

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 16

        ToolButton {
            objectName: "closeLogin"
            flat: true
            contentItem: SymbolIcon {
                name: "xmark"
                size: 24
                color: "white"
                opacity: 0.75
            }
            onClicked: root.closeRequested()
        }
        ToolButton {
            objectName: "toggleQR"
            width: 24 + leftPadding + rightPadding
            flat: true
            contentItem: SymbolIcon {
                name: root.showQR ? "keyboard" : "qrcode"
                size: 24
                color: "white"
                opacity: 0.75
            }
            onClicked: root.showQR = !root.showQR
        }
    }
}
