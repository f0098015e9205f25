import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The login screen: the service's login page, or, after the hidden "Token Login" shortcut
// (Ctrl+Shift+T) has fired five times, a form for a typed token. However the token comes, the
// screen hands it on (LoginViewModel) and `loggedIn` follows. The browser engine is loaded only
// while the page is shown. `shrink` is the compact form of the add-account sheet.
Item {
    id: root
    property bool shrink: false
    property bool showQR: false
    // Tests shorten the page's load time-out.
    property int loadTimeoutMs: 60000
    signal loggedIn()
    readonly property alias model: login
    readonly property alias webPage: page

    readonly property int minimumWidth: shrink ? 450 : 850
    readonly property int minimumHeight: 500
    implicitWidth: 950
    implicitHeight: 620

    LoginViewModel {
        id: login
        onLoggedIn: root.loggedIn()
    }
    Component.onCompleted: login.appear()

    Loader {
        id: page
        objectName: "loginWebPage"
        anchors.fill: parent
        active: !login.tokenView
        Component.onCompleted: setSource(Qt.resolvedUrl("LoginWebView.qml"),
                                         { model: login.loginWVModel, shrink: root.shrink,
                                           shrunkShowingQR: root.showQR, loadTimeoutMs: root.loadTimeoutMs })
    }
    Binding {
        target: page.item
        property: "shrunkShowingQR"
        value: root.showQR
        when: page.status === Loader.Ready
    }

    Rectangle {
        objectName: "loadingCover"
        anchors.fill: parent
        visible: !login.tokenView && !login.loginWVModel.didFinishLoading
        color: Theme.systemPalette.window

        Column {
            anchors.centerIn: parent
            spacing: 12
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.parent.visible
                implicitWidth: 48
                implicitHeight: 48
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Localizer.text("Loading Discord login...")
                font: Theme.body
                color: Theme.systemPalette.secondaryText
            }
        }
    }

    Rectangle {
        objectName: "tokenForm"
        anchors.fill: parent
        visible: login.tokenView
        color: Theme.systemPalette.window

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 360)
            spacing: 12

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Localizer.text("login.token.title")
                font: Theme.title
                color: Theme.systemPalette.text
            }
            AccountTextField {
                id: tokenField
                objectName: "tokenField"
                Layout.fillWidth: true
                themePalette: Theme.systemPalette
                echoMode: TextInput.Password
                placeholderText: Localizer.text("login.token.input")
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Button {
                    objectName: "tokenBack"
                    text: Localizer.text("login.token.back")
                    onClicked: login.back()
                }
                Button {
                    objectName: "tokenLogin"
                    text: Localizer.text("login.token.login")
                    onClicked: login.login(tokenField.text)
                }
            }
        }
    }

    // The hidden "Token Login" button: drawn nowhere, reached only through its shortcut.
    Shortcut {
        objectName: "tokenLoginShortcut"
        sequence: "Ctrl+Shift+T"
        context: Qt.WindowShortcut
        onActivated: login.tokenLogin()
    }
}
