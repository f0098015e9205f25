import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The sheet's welcome page: the title with the application's name, three feature rows, the footer and
// one button, whose label and action follow the sheet's state (a spinner while the notes load, then
// "action.continue" to the notes or "Done").
Item {
    id: root
    required property OnboardingSheetState sheet
    // The button was pressed while enabled.
    signal buttonPressed()

    width: 450
    height: 550

    // A feature: its symbol in the row's colour, a header and a body text.
    component FeatureRow: RowLayout {
        id: row
        property string symbol
        property color colour
        property string header
        property string body

        Layout.fillWidth: true
        Layout.leftMargin: 4
        spacing: 16

        SymbolIcon {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.alignment: Qt.AlignVCenter
            name: row.symbol
            color: row.colour
            size: 32
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: Theme.title3
                color: Theme.palette.text
                text: row.header
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.palette.text
                opacity: 0.75
                text: row.body
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0

            Text {
                objectName: "onboardingTitle"
                Layout.fillWidth: true
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: Theme.largeTitle
                color: Theme.palette.text
                text: OnboardingTitle.markup(Localizer.format("onboarding.title %@", [OnboardingTitle.appName]),
                                             OnboardingTitle.appName, Theme.palette.accent)
            }
            Text {
                Layout.fillWidth: true
                // Pulled up towards the title, whose large name leaves a deep line under it.
                Layout.topMargin: -14
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.palette.text
                text: Localizer.text("onboarding.subtitle")
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.palette.separator
        }

        FeatureRow {
            symbol: "cpu"
            colour: Theme.palette.success
            header: Localizer.text("onboarding.lightweight.header")
            body: Localizer.text("onboarding.lightweight.body")
        }
        FeatureRow {
            symbol: "checkmark.circle"
            colour: Theme.palette.warning
            header: Localizer.text("onboarding.features.header")
            body: Localizer.text("onboarding.features.body")
        }
        FeatureRow {
            symbol: "hammer"
            colour: Theme.palette.link
            header: Localizer.text("onboarding.wip.header")
            body: Localizer.text("onboarding.wip.body")
        }

        Item { Layout.fillHeight: true }

        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font: Theme.caption
            color: Theme.palette.text
            text: Localizer.text("onboarding.footer")
        }

        FlatButton {
            objectName: "welcomeButton"
            Layout.fillWidth: true
            prominent: true
            controlSize: ControlSize.Large
            enabled: !root.sheet.loadingNew
            text: root.sheet.welcomeButtonLabel === "" ? "" : Localizer.text(root.sheet.welcomeButtonLabel)
            onClicked: root.buttonPressed()

            BusyIndicator {
                objectName: "welcomeSpinner"
                anchors.centerIn: parent
                width: 20
                height: 20
                padding: 0
                palette.text: Theme.palette.secondaryText
                palette.disabled.text: Theme.palette.secondaryText
                visible: root.sheet.loadingNew
                running: visible
            }
        }
    }
}
