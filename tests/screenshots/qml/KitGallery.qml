import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The shared UI kit on one page: buttons in their variants and states, channel rows, the small
// views, the tag cloud, the animations, the text styles and the formats.
Rectangle {
    id: root
    color: Theme.palette.window
    property var sampleDate: new Date(2026, 11, 24, 15, 4)

    component Heading: Text {
        font: Theme.headline
        color: Theme.palette.secondaryText
        Layout.topMargin: 6
    }

    // A button's look in a state a picture cannot hover or press.
    component Swatch: Rectangle {
        id: swatch
        property alias prominent: look.prominent
        property alias outlined: look.outlined
        property alias textual: look.textual
        property alias customBase: look.customBase
        property alias destructive: look.destructive
        property alias hovered: look.hovered
        property alias pressed: look.pressed
        property alias lookEnabled: look.enabled
        property string label
        implicitWidth: Math.max(look.minimumWidth, caption.implicitWidth + 2 * look.horizontalPadding)
        implicitHeight: look.height
        radius: 4
        color: look.background
        border.width: 1
        border.color: look.border
        FlatButtonStyle { id: look; themePalette: Theme.palette }
        Text {
            id: caption
            anchors.centerIn: parent
            text: swatch.label
            color: look.foreground
            font.family: Theme.body.family
            font.pixelSize: look.fontPixelSize
            font.weight: Font.Medium
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 28

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Heading { text: "Flat buttons" }
            Row {
                spacing: 8
                FlatButton { text: "Plain" }
                FlatButton { text: "Prominent"; prominent: true }
                FlatButton { text: "Outlined"; prominent: true; outlined: true }
                FlatButton { text: "Text"; prominent: true; outlined: true; textual: true }
            }
            Row {
                spacing: 8
                FlatButton { text: "Delete"; destructive: true; prominent: true }
                FlatButton { text: "White base"; customBase: "white" }
                FlatButton { text: "Disabled"; prominent: true; enabled: false }
                FlatButton { text: "Switch Accounts"; symbol: "arrow.left.arrow.right"; controlSize: ControlSize.Small }
            }
            Row {
                spacing: 8
                FlatButton { text: "Large"; prominent: true; controlSize: ControlSize.Large }
                FlatButton { text: "Small"; prominent: true; controlSize: ControlSize.Small }
                FlatButton { text: "Small text"; textual: true; controlSize: ControlSize.Small }
            }
            Heading { text: "Idle, hovered, pressed, disabled" }
            Grid {
                columns: 4
                spacing: 8
                Swatch { label: "Plain" }
                Swatch { label: "Hovered"; hovered: true }
                Swatch { label: "Pressed"; hovered: true; pressed: true }
                Swatch { label: "Off"; lookEnabled: false }
                Swatch { label: "Prominent"; prominent: true }
                Swatch { label: "Hovered"; prominent: true; hovered: true }
                Swatch { label: "Pressed"; prominent: true; hovered: true; pressed: true }
                Swatch { label: "Off"; prominent: true; lookEnabled: false }
                Swatch { label: "Outlined"; prominent: true; outlined: true }
                Swatch { label: "Hovered"; prominent: true; outlined: true; hovered: true }
                Swatch { label: "Pressed"; prominent: true; outlined: true; hovered: true; pressed: true }
                Swatch { label: "Off"; prominent: true; outlined: true; lookEnabled: false }
                Swatch { label: "Text"; prominent: true; outlined: true; textual: true }
                Swatch { label: "Hovered"; prominent: true; outlined: true; textual: true; hovered: true }
                Swatch { label: "Pressed"; prominent: true; outlined: true; textual: true; hovered: true; pressed: true }
                Swatch { label: "Off"; prominent: true; outlined: true; textual: true; lookEnabled: false; hovered: true }
            }

            Heading { text: "Channel rows" }
            Column {
                width: 240
                spacing: 2
                DiscordChannelButton { width: parent.width; text: "# general"; isSelected: true }
                DiscordChannelButton { width: parent.width; text: "# random" }
                DiscordChannelButton { width: parent.width; text: "Direct message"; controlSize: ControlSize.Large }
            }

            Heading { text: "Progress, divider, editor" }
            Row {
                spacing: 14
                CircularProgressView { width: 32; height: 32; progress: 0 }
                CircularProgressView { width: 32; height: 32; progress: 0.25 }
                CircularProgressView { width: 32; height: 32; progress: 0.7 }
                CircularProgressView { width: 32; height: 32; progress: 1.2 }
                Rectangle {
                    width: 200; height: 56; radius: 8
                    color: Theme.palette.control
                    PlainTextArea { anchors.fill: parent; text: "A frameless editor\nwith two lines" }
                }
            }
            HorizontalDividerView { Layout.preferredWidth: 420 }
            Rectangle {
                width: 72; height: 44
                color: "#c04040"
                VisualEffect { anchors.fill: parent; anchors.margins: 6 }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 8

            Heading { text: "Tag cloud (240 px)" }
            Rectangle {
                implicitWidth: 240
                implicitHeight: cloud.implicitHeight
                color: Theme.palette.surface
                TagCloudView {
                    id: cloud
                    width: 240
                    Repeater {
                        model: ["Moderator", "Artist", "A rather long role name", "Bot", "Helper", "Early supporter", "VIP"]
                        Rectangle {
                            width: tagText.implicitWidth + 14
                            height: 22
                            radius: 4
                            color: Theme.palette.control
                            Text { id: tagText; anchors.centerIn: parent; text: modelData; font: Theme.caption; color: Theme.palette.text }
                        }
                    }
                }
            }

            Heading { text: "Animations" }
            Row {
                spacing: 16
                Rectangle {
                    width: 96; height: 96; radius: 8; color: "#202225"
                    VectorAnimationView { anchors.centerIn: parent; width: 80; height: 80; name: "spinning-arc"; loopMode: VectorAnimationView.Loop; play: true }
                }
                Rectangle {
                    width: 96; height: 96; radius: 8; color: Theme.palette.surface
                    VectorAnimationView { anchors.centerIn: parent; width: 64; height: 40; name: "typing-dots"; loopMode: VectorAnimationView.Loop; play: true }
                }
            }

            Heading { text: "Text styles" }
            Column {
                spacing: 2
                Repeater {
                    model: [["largeTitle", Theme.largeTitle], ["title", Theme.title], ["title2", Theme.title2],
                            ["title3", Theme.title3], ["headline", Theme.headline], ["body", Theme.body],
                            ["callout", Theme.callout], ["subheadline", Theme.subheadline], ["caption", Theme.caption]]
                    Text { text: modelData[0] + " — Tarnwick 😀"; font: modelData[1]; color: Theme.palette.text }
                }
            }

            Heading { text: "Formats" }
            Text { font: Theme.body; color: Theme.palette.text; text: Formatters.interval(330) + " · " + Formatters.interval(7200) + " · " + Formatters.interval(45) }
            Text { font: Theme.body; color: Theme.palette.text; text: Formatters.messageDate(root.sampleDate) }
        }
    }
}
