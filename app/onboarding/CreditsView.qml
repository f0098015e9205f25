import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Tarnwick

// The credits page: the head developer, the sponsor card, the contributors of the project's
// repository (fetched once per run, then cached) and two closing notes. The settings window gives it
// its scrolling and its outer padding.
ColumnLayout {
    id: root
    spacing: 20

    // The colours of the sponsor card's gradient.
    readonly property color nitroGradientStart: "#d14fb4"
    readonly property color nitroGradientMiddle: "#8a5cf0"
    readonly property color nitroGradientEnd: "#4b7bec"

    CreditsModel {
        id: credits
        repository: ProjectRepository
        analytics: AnalyticsWrapper
    }

    CreditsSection {
        header: "settings.others.credits.headDev"

        CreditsSymbolRow {
            symbol: "person"
            symbolSize: 36
            symbolColour: Theme.palette.link
            text: "settings.others.credits.about"
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.palette.text
            text: Localizer.text("settings.others.credits.whoAmI")
        }
    }

    CreditsSection {
        header: "settings.others.credits.sponsor"
        footerItem: sponsorCard

        CreditsSymbolRow {
            symbol: "dollarsign.circle"
            symbolSize: 30
            symbolColour: Theme.palette.warning
            text: "settings.others.credits.sponsor.desc"
            textBottomPadding: 4
        }
    }

    CreditsSection {
        id: contributorsSection
        objectName: "contributorsSection"
        header: "settings.others.credits.contrib"
        footer: "settings.others.credits.contrib.note"
        // Each time the section comes on screen.
        onVisibleChanged: if (visible) credits.load()
        Component.onCompleted: if (visible) credits.load()

        CreditsSymbolRow {
            symbol: "person.2"
            symbolSize: 24
            symbolColour: Theme.palette.success
            text: "settings.others.credits.contrib.desc"
        }

        RowLayout {
            objectName: "contributorsLoading"
            visible: !credits.loaded && !credits.failed
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            BusyIndicator {
                implicitWidth: 20
                implicitHeight: 20
                padding: 0
                palette.text: Theme.palette.secondaryText
                running: parent.visible
            }
            Text {
                font: Theme.callout
                color: Theme.palette.secondaryText
                text: Localizer.text("settings.others.credits.contrib.loading")
            }
        }

        // The fetch failed: say so, and offer to ask again.
        RowLayout {
            objectName: "contributorsFailed"
            visible: !credits.loaded && credits.failed
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                size: 18
                name: "exclamationmark.triangle"
                color: Theme.palette.warning
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: Theme.callout
                color: Theme.palette.secondaryText
                text: Localizer.text("settings.others.credits.contrib.failed")
            }
            FlatButton {
                objectName: "contributorsRetry"
                controlSize: ControlSize.Small
                text: Localizer.text("action.retry")
                onClicked: credits.load()
            }
        }

        GridLayout {
            objectName: "contributorGrid"
            visible: credits.loaded
            Layout.fillWidth: true
            columns: 3
            rowSpacing: 4
            columnSpacing: 8

            Repeater {
                model: credits
                delegate: Item {
                    id: cell
                    required property int index
                    required property string username
                    required property url avatar
                    required property bool isCard

                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    implicitHeight: isCard ? card.implicitHeight + 4 : link.implicitHeight

                    // A card: the avatar and the name, for the most active contributors.
                    Rectangle {
                        id: card
                        objectName: "contributorCard"
                        visible: cell.isCard
                        width: parent.width
                        implicitHeight: cardContent.implicitHeight + 12
                        radius: 6
                        color: cardArea.containsMouse ? Theme.palette.hover : Theme.palette.elevated
                        border.width: 1
                        border.color: Theme.palette.separator

                        ColumnLayout {
                            id: cardContent
                            anchors.centerIn: parent
                            width: parent.width - 12
                            BetterImageView {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: 42
                                implicitHeight: 42
                                radius: 21
                                url: cell.isCard ? cell.avatar : ""
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                font: Theme.title3
                                color: Theme.palette.text
                                text: cell.username
                            }
                        }
                        MouseArea {
                            id: cardArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: credits.openContributor(cell.index)
                        }
                    }

                    // A plain link with the name.
                    Text {
                        id: link
                        objectName: "contributorLink"
                        visible: !cell.isCard
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.family: Theme.body.family
                        font.pixelSize: Theme.body.pixelSize
                        font.underline: linkArea.containsMouse
                        color: Theme.palette.link
                        text: cell.username
                        MouseArea {
                            id: linkArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: credits.openContributor(cell.index)
                        }
                    }
                }
            }
        }

        Text {
            objectName: "moreContributorsLink"
            visible: credits.loaded && credits.moreCount > 0
            Layout.alignment: Qt.AlignHCenter
            font.family: Theme.body.family
            font.pixelSize: Theme.body.pixelSize
            font.underline: moreArea.containsMouse
            color: Theme.palette.link
            text: Localizer.format("%lld settings.others.credits.contrib.more", [credits.moreCount])
            MouseArea {
                id: moreArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: credits.openAllContributors()
            }
        }
    }

    CreditsSection {
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Theme.body
            color: Theme.palette.text
            text: Localizer.text("settings.others.credits.misc.anim")
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font: Theme.callout
            color: Theme.palette.secondaryText
            text: Localizer.text("settings.others.credits.misc.discord")
        }
    }

    Component {
        id: sponsorCard
        Item {
            id: card
            objectName: "sponsorCard"
            implicitHeight: cardColumn.implicitHeight + 32

            // The gradient runs from the top-leading to the bottom-trailing corner, inside a rounded
            // rectangle of radius 7.
            Shape {
                anchors.fill: parent
                antialiasing: true
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: card.width; y2: card.height
                        GradientStop { position: 0; color: root.nitroGradientStart }
                        GradientStop { position: 0.5; color: root.nitroGradientMiddle }
                        GradientStop { position: 1; color: root.nitroGradientEnd }
                    }
                    startX: 7; startY: 0
                    PathLine { x: card.width - 7; y: 0 }
                    PathArc { x: card.width; y: 7; radiusX: 7; radiusY: 7 }
                    PathLine { x: card.width; y: card.height - 7 }
                    PathArc { x: card.width - 7; y: card.height; radiusX: 7; radiusY: 7 }
                    PathLine { x: 7; y: card.height }
                    PathArc { x: 0; y: card.height - 7; radiusX: 7; radiusY: 7 }
                    PathLine { x: 0; y: 7 }
                    PathArc { x: 7; y: 0; radiusX: 7; radiusY: 7 }
                }
            }

            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                SymbolIcon {
                    id: pulse
                    objectName: "sponsorPulse"
                    Layout.alignment: Qt.AlignHCenter
                    name: "plus.circle"
                    size: 64
                    color: "white"
                    // Pulses between its size and 15 % more, without end.
                    SequentialAnimation on scale {
                        loops: Animation.Infinite
                        NumberAnimation { from: 1.0; to: 1.15; duration: 600; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 1.15; to: 1.0; duration: 600; easing.type: Easing.InOutQuad }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Theme.largeTitle
                    color: "white"
                    text: Localizer.text("settings.others.credits.sponsor.engage.header")
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Theme.body
                    color: "white"
                    text: Localizer.text("settings.others.credits.sponsor.engage.body")
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    spacing: 16
                    FlatButton {
                        objectName: "gitHubSponsorButton"
                        prominent: true
                        customBase: "white"
                        text: Localizer.text("settings.others.credits.sponsor.gh")
                        onClicked: credits.openSponsor(CreditsModel.GitHub)
                    }
                    FlatButton {
                        objectName: "patreonSponsorButton"
                        prominent: true
                        customBase: "white"
                        text: Localizer.text("settings.others.credits.sponsor.patreon")
                        onClicked: credits.openSponsor(CreditsModel.Patreon)
                    }
                }
            }
        }
    }
}
