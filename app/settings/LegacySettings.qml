import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The tabbed layout of the settings window, 900 x 600: the user, billing, app, activity and others
// tabs, the user tab first. Each tab keeps its own sidebar. This system always shows the sidebar layout
// (SettingsView); this layout stays for parity and is shown by the tests.
Rectangle {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    readonly property alias currentTab: tabs.currentIndex

    width: 900
    height: 600
    implicitWidth: 900
    implicitHeight: 600
    color: Theme.palette.window

    TabBar {
        id: tabs
        objectName: "legacyTabs"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        currentIndex: 0
        background: null

        Repeater {
            model: [
                { title: "User", symbol: "person.crop.circle" },
                { title: "Billing", symbol: "dollarsign.circle" },
                { title: "settings.app", symbol: "macwindow" },
                { title: "Activity", symbol: "hammer" },
                { title: "Others", symbol: "ellipsis" }
            ]
            delegate: TabButton {
                id: tabButton
                required property var modelData
                required property int index
                width: 96
                height: 52
                hoverEnabled: true
                background: Rectangle {
                    radius: 6
                    color: tabs.currentIndex === tabButton.index ? Theme.palette.selection
                                                                 : (tabButton.hovered ? Theme.palette.hover : "transparent")
                }
                contentItem: Column {
                    spacing: 3
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tabButton.modelData.symbol
                        size: 20
                        color: tabs.currentIndex === tabButton.index ? Theme.palette.accent : Theme.palette.secondaryText
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Localizer.text(tabButton.modelData.title)
                        textFormat: Text.PlainText
                        font: Theme.subheadline
                        color: Theme.palette.text
                    }
                }
            }
        }
    }
    Rectangle {
        id: divider
        anchors.top: tabs.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 1
        color: Theme.palette.separator
    }
    StackLayout {
        objectName: "legacyTabPages"
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabs.currentIndex

        UserSettings { user: root.user }
        BillingSettingsView {}
        AppSettingsView {}
        ActivitySettingsView {}
        MiscSettingsView {}
    }
}
