import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The frame of the sheet dialogs: a title (with an optional description) at the top, the dialog's
// own content in the middle and a tinted row of actions at the bottom, in a column 440 wide.
// Children go into the content; `actionRowContent` takes the buttons of the bottom row. A dialog
// that names both an analytics type and a location reports "open_modal" each time it comes on screen.
Item {
    id: dialog

    // Localisation keys.
    property string title
    property string description
    property string analyticsType
    property string analyticsFrom
    default property alias content: body.data
    property alias actionRowContent: actionRow.data

    implicitWidth: 440
    implicitHeight: column.implicitHeight

    function reportIfShown() {
        if (visible)
            AnalyticsWrapper.reportModalOpened(analyticsType, analyticsFrom)
    }
    Component.onCompleted: reportIfShown()
    onVisibleChanged: reportIfShown()

    ColumnLayout {
        id: column
        width: dialog.implicitWidth
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            spacing: 8

            Label {
                objectName: "dialogTitle"
                Layout.fillWidth: true
                text: Localizer.text(dialog.title)
                textFormat: Text.PlainText
                font: Theme.title
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: dialog.description.length > 0 ? Text.AlignHCenter : Text.AlignLeft
            }
            Label {
                objectName: "dialogDescription"
                Layout.fillWidth: true
                visible: dialog.description.length > 0
                text: Localizer.text(dialog.description)
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: actionRow.implicitHeight + 32
            color: Qt.rgba(0, 0, 0, 0.1)

            RowLayout {
                id: actionRow
                anchors.fill: parent
                anchors.margins: 16
            }
        }
    }
}
