import QtQuick
import Tarnwick

// The overlay over the main window while it has nothing loaded: a looping animation (inverted in the
// light scheme), a tip, after a while the emergency log-out, the no-network line with the service's
// status page while the network is unreachable, and a line saying when the next try comes while the
// network is there but the service does not answer. Once the first messages are there it grows and fades
// out, and lets every click through to the window beneath; it comes back when the start-up begins again.
// It is the main window's first frame, so it is made of plain items only: the controls' modules and
// layouts take several milliseconds to read, and the one control it needs is read when it is offered.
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

    Column {
        anchors.centerIn: parent
        spacing: 4

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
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
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Localizer.text("loader.tip.header").toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.headline.family
            font.pixelSize: Theme.headline.pixelSize
            font.weight: Font.Medium
            color: Theme.palette.text
        }
        MarkdownText {
            objectName: "tip"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
            width: Math.min(implicitWidth, 320)
            markdown: Localizer.text(model.displayedTip)
            horizontalAlignment: TextEdit.AlignHCenter
            color: Theme.palette.secondaryText
            Component.onCompleted: model.tipShown()
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 4

        // Made the first time it is offered, then kept.
        Loader {
            id: logOutButton
            anchors.horizontalCenter: parent.horizontalCenter
            active: false
            visible: model.showLogoutButton && model.reachable
            source: "EmergencyLogOutButton.qml"
            onLoaded: item.clicked.connect(model.logOut)
            Connections {
                target: model
                function onShowLogoutButtonChanged() {
                    if (model.showLogoutButton) logOutButton.active = true
                }
            }
        }
        Row {
            objectName: "noNetwork"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !model.reachable
            spacing: 0
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "bolt.horizontal.fill"
                color: Theme.palette.danger
                size: 15
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Localizer.text(" No Network Connectivity")
                textFormat: Text.PlainText
                font.family: Theme.headline.family
                font.pixelSize: Theme.headline.pixelSize
                font.weight: Font.Medium
                color: Theme.palette.danger
            }
        }
        Text {
            objectName: "serviceUnanswered"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: model.reachable && model.serviceUnanswered
            text: model.secondsToNextTry > 0
                  ? Localizer.format("loader.service.retryIn", [model.secondsToNextTry])
                  : Localizer.text("loader.service.retrying")
            textFormat: Text.PlainText
            font.family: Theme.headline.family
            font.pixelSize: Theme.headline.pixelSize
            font.weight: Font.Medium
            color: Theme.palette.warning
        }
        Text {
            objectName: "statusLink"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !model.reachable || model.serviceUnanswered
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
