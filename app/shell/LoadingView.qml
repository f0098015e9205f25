import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The overlay over the main window while it has nothing loaded: a looping animation (inverted in the
// light scheme), a tip, after a while the emergency log-out, and the no-network line with the service's
// status page while the network is unreachable. Once the first messages are there it grows and fades
// out, and lets every click through to the window beneath; it comes back when the start-up begins again.
Item {
    id: root
    readonly property alias model: model

    LoadingViewModel { id: model }
    ControlsPalette { target: root; scheme: Theme.palette }

    enabled: !model.loaded
    opacity: model.loaded ? 0 : 1
    scale: model.loaded ? 2 : 1
    visible: opacity > 0
    // A heavily damped spring: quick at first, then a long settle.
    Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.OutCubic } }
    Behavior on scale { NumberAnimation { duration: 1200; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.window
    }

    // Takes every click (and the pointer) while shown; disabled with the overlay once loaded, so that
    // clicks reach the window beneath.
    MouseArea {
        objectName: "clickShield"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 4

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 280
            implicitHeight: 150
            VectorAnimationView {
                objectName: "loadingAnimation"
                anchors.centerIn: parent
                width: 280
                height: 280
                name: "discord-loading-animation"
                loopMode: VectorAnimationView.Loop
                play: !model.loaded
                inverted: !Theme.palette.dark
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: Localizer.text("loader.tip.header").toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.headline.family
            font.pixelSize: Theme.headline.pixelSize
            font.weight: Font.Medium
            color: Theme.palette.text
        }
        MarkdownText {
            objectName: "tip"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.preferredWidth: Math.min(implicitWidth, 320)
            markdown: Localizer.text(model.displayedTip)
            horizontalAlignment: TextEdit.AlignHCenter
            color: Theme.palette.secondaryText
            Component.onCompleted: model.tipShown()
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 4

        Button {
            objectName: "emergencyLogOut"
            Layout.alignment: Qt.AlignHCenter
            visible: model.showLogoutButton && model.reachable
            padding: 20
            text: Localizer.text("loader.panic.logout")
            onClicked: model.logOut()
        }
        RowLayout {
            objectName: "noNetwork"
            Layout.alignment: Qt.AlignHCenter
            visible: !model.reachable
            spacing: 0
            SymbolIcon {
                name: "bolt.horizontal.fill"
                color: Theme.palette.danger
                size: 15
            }
            Label {
                text: Localizer.text(" No Network Connectivity")
                textFormat: Text.PlainText
                font.family: Theme.headline.family
                font.pixelSize: Theme.headline.pixelSize
                font.weight: Font.Medium
                color: Theme.palette.danger
            }
        }
        Label {
            objectName: "statusLink"
            Layout.alignment: Qt.AlignHCenter
            visible: !model.reachable
            text: Localizer.text("Check Discord Status")
            textFormat: Text.PlainText
            font.family: Theme.body.family
            font.pixelSize: Theme.body.pixelSize
            font.underline: statusHover.hovered
            color: Theme.palette.link
            HoverHandler { id: statusHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: Qt.openUrlExternally(model.statusPage) }
        }
    }
}
