import QtQuick
import QtQuick.Layouts
import Tarnwick

// The roles block of the profile popover: its heading, then one pill per role (a dot of the role's
// colour and its name) wrapping into rows.
ColumnLayout {
    id: root
    // The heading's text key ("user.roles.loading", "user.roles.none", "user.roles.one", "user.roles.many").
    property string headingKey
    // A ProfileRolesModel.
    property ProfileRolesModel roles

    spacing: 6

    ProfileHeading {
        topPadding: 6
        key: root.headingKey
    }
    Item {
        visible: root.roles ? root.roles.count > 0 : false
        Layout.fillWidth: true
        implicitHeight: Math.max(0, cloud.implicitHeight - 4)
        TagCloudView {
            id: cloud
            x: -2
            y: -2
            width: parent.width + 4
            Repeater {
                model: root.roles
                delegate: Rectangle {
                    id: pill
                    required property string name
                    required property color roleColor
                    objectName: "rolePill"
                    width: pillRow.implicitWidth
                    height: 24
                    radius: 7
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                    Row {
                        id: pillRow
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        leftPadding: 6
                        rightPadding: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            radius: 7
                            color: pill.roleColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pill.name
                            textFormat: Text.PlainText
                            font.family: Theme.body.family
                            font.pixelSize: 12
                            color: Theme.palette.text
                        }
                    }
                }
            }
        }
    }
}
