import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The guild pane: a sidebar with the pane's title, the channel list, the connection banner and the
// current user's place, and a detail column with the channel's title bar over its message history or
// an empty state. `guildID` is "@me" for the direct messages, "" for none.
Item {
    id: root
    property string guildID
    readonly property alias pane: pane

    // Shows or hides the channel sidebar (its own button, and the window's "Toggle Sidebar").
    function toggleSidebar() { sidebar.visible = !sidebar.visible }

    ServerViewModel {
        id: pane
        guildID: root.guildID
    }
    Component.onCompleted: pane.appear()
    Component.onDestruction: pane.disappear()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: sidebar
            objectName: "sidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: 240
            color: Theme.palette.sidebar

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                Item {
                    Layout.fillWidth: true
                    implicitHeight: 48
                    Text {
                        objectName: "paneTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        width: Math.min(implicitWidth, 208)
                        visible: pane.hasGuild
                        text: pane.paneTitle
                        textFormat: Text.PlainText
                        font.family: Theme.title3.family
                        font.pixelSize: Theme.title3.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.palette.text
                        elide: Text.ElideRight
                    }
                    HorizontalDividerView {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                    }
                }

                ChannelList {
                    objectName: "channelList"
                    visible: pane.hasGuild
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumWidth: 240
                    channels: pane.channelList
                }
                Item {
                    visible: !pane.hasGuild
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumWidth: 240
                }

                Rectangle {
                    objectName: "connectionBanner"
                    visible: pane.bannerShown
                    Layout.fillWidth: true
                    implicitHeight: bannerLabel.implicitHeight + 8
                    color: pane.bannerReachable ? Theme.palette.warning : Theme.palette.danger
                    Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.InQuad } }
                    Row {
                        id: bannerLabel
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: pane.bannerSymbol
                            color: "white"
                            size: 14
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Localizer.text(pane.bannerText)
                            textFormat: Text.PlainText
                            font: Theme.callout
                            color: "white"
                        }
                    }
                }

                // The current user's footer, there once the session knows who is signed in.
                CurrentUserFooter {
                    id: footer
                    objectName: "currentUserFooter"
                    visible: footer.model.hasUser
                    Layout.fillWidth: true
                    Layout.preferredHeight: visible ? implicitHeight : 0
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.palette.separator
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: 48
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 6
                    ToolButton {
                        objectName: "sidebarToggle"
                        flat: true
                        onClicked: root.toggleSidebar()
                        contentItem: SymbolIcon {
                            name: pane.channelIcon
                            color: Theme.palette.text
                            opacity: 0.8
                            size: 18
                        }
                    }
                    Text {
                        objectName: "channelTitle"
                        Layout.fillWidth: true
                        text: pane.channelTitle
                        textFormat: Text.PlainText
                        font.family: Theme.title2.family
                        font.pixelSize: Theme.title2.pixelSize
                        font.weight: Font.Medium
                        color: Theme.palette.text
                        elide: Text.ElideRight
                    }
                    MediaControllerButton {
                        objectName: "mediaControllerButton"
                    }
                }
                HorizontalDividerView {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                }
            }

            // The history (one for the pane's whole life: it follows the context's channel by itself) or
            // the empty state, in one place that is always laid out: an item a layout first met invisible
            // was left at no size when it showed.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                MessagesView {
                    objectName: "history"
                    visible: pane.showsHistory
                    anchors.fill: parent
                }

                Rectangle {
                    objectName: "emptyState"
                    visible: !pane.showsHistory
                    anchors.fill: parent
                    color: ServerTileRules.gray(0.15)

                    ColumnLayout {
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        spacing: 24
                        Image {
                            Layout.alignment: Qt.AlignHCenter
                            source: pane.emptyStateIsDirectMessages ? "qrc:/images/NoDMs.svg" : "qrc:/images/NoGuildChannels.svg"
                            sourceSize: Qt.size(240, 160)
                        }
                        Text {
                            visible: pane.emptyStateIsDirectMessages
                            Layout.fillWidth: true
                            text: Localizer.text("dm.noChannels.body")
                            textFormat: Text.PlainText
                            font: Theme.body
                            color: Theme.palette.text
                            opacity: 0.75
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                        }
                        ColumnLayout {
                            visible: !pane.emptyStateIsDirectMessages
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: Localizer.text("server.noChannels.header")
                                textFormat: Text.PlainText
                                font.family: Theme.headline.family
                                font.pixelSize: Theme.headline.pixelSize
                                font.weight: Font.Medium
                                font.capitalization: Font.AllUppercase
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignHCenter
                            }
                            Text {
                                Layout.fillWidth: true
                                text: Localizer.text("server.noChannels.body")
                                textFormat: Text.PlainText
                                font: Theme.body
                                color: Theme.palette.secondaryText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }
            }
        }
    }
}
