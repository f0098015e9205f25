import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The login screen: the service's login page, or, after the hidden "Token Login" shortcut
// (Ctrl+Shift+T) has fired five times, a form for a typed token. However the token comes, the
// screen hands it on (LoginViewModel) and `loggedIn` follows. The browser engine is loaded only
// while the page is shown. `shrink` is the compact form of the add-account sheet, which
// `addingAccount` marks as adding an account. Until the page has loaded a cover hides it: a
// spinner, or why the page is not there (it did not load, or the service refused the last sign-in
// and the page waits to be asked for) with a button that tries again.
Item {
    id: root
    property bool shrink: false
    property bool addingAccount: false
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
        addingAccount: root.addingAccount
        onLoggedIn: root.loggedIn()
        onReloadRequested: if (page.item) page.item.reload()
    }
    Component.onCompleted: login.appear()

    Loader {
        id: page
        objectName: "loginWebPage"
        anchors.fill: parent
        active: !login.tokenView && !login.pageHeld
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
        id: cover
        objectName: "loadingCover"
        readonly property bool failed: !login.pageHeld && login.loginWVModel.loadFailed
        // Why the page is not shown, with the button that tries again.
        readonly property bool waiting: login.pageHeld || login.refused || failed
        anchors.fill: parent
        visible: !login.tokenView && (waiting || !login.loginWVModel.didFinishLoading)
        color: Theme.systemPalette.window

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 360)
            spacing: 12
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !cover.waiting
                running: cover.visible && !cover.waiting
                implicitWidth: 48
                implicitHeight: 48
            }
            Text {
                objectName: "coverText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: login.refused ? Localizer.text("login.refused")
                    : cover.failed ? Localizer.text("login.pageFailed")
                    : Localizer.text("Loading Discord login...")
                font: Theme.body
                color: cover.waiting ? Theme.systemPalette.danger : Theme.systemPalette.secondaryText
            }
            Button {
                objectName: "retryLogin"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: cover.waiting
                text: Localizer.text("login.retry")
                onClicked: login.retry()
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
            Text {
                objectName: "tokenRefused"
                Layout.fillWidth: true
                visible: login.refused
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Localizer.text("login.refused")
                font: Theme.body
                color: Theme.systemPalette.danger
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
