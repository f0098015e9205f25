import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The sidebar layout of the settings window: a searchable sidebar of the page tree, 215 wide, and a
// detail column with the selected page in a scrolling form. A page's action rows push their sub-page
// over the page, with a back button; choosing another page in the sidebar returns to the page itself.
// The selection starts on the account page, and the search never changes it.
Item {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    // The localised name of the selected page: the window's title.
    readonly property string title: Localizer.text(pages.selectedPage)
    readonly property alias pages: pages

    implicitWidth: 715
    implicitHeight: 470

    ModernSettingsModel { id: pages; localizer: Localizer }
    SettingsAccount { id: account; user: root.user }

    Rectangle {
        id: sidebar
        objectName: "settingsSidebar"
        width: 215
        height: parent.height
        color: Theme.palette.sidebar

        TextField {
            id: search
            objectName: "settingsSearch"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            placeholderText: Localizer.text("Search")
            font: Theme.body
            color: Theme.palette.text
            placeholderTextColor: Theme.palette.tertiaryText
            selectByMouse: true
            onTextChanged: pages.filter = text
            background: Rectangle {
                implicitHeight: 28
                radius: 6
                color: Theme.palette.control
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? Theme.palette.accent : Theme.palette.separator
            }
        }

        ScrollView {
            anchors.top: search.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: availableWidth

            Column {
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                bottomPadding: 10
                spacing: 1

                Repeater {
                    model: pages
                    delegate: Loader {
                        id: entry
                        required property string kind
                        required property string name
                        required property bool showsHeader
                        required property bool shown
                        required property string iconName
                        required property bool iconIsAsset
                        required property color iconColor
                        required property bool selected
                        width: parent.width - 16
                        visible: shown
                        sourceComponent: kind === "section" ? sectionHeader : pageRow

                        Component {
                            id: sectionHeader
                            Item {
                                objectName: "sectionRow"
                                height: entry.showsHeader ? 30 : 10
                                Label {
                                    objectName: "sidebarSectionHeader"
                                    visible: entry.showsHeader
                                    anchors.left: parent.left
                                    anchors.leftMargin: 8
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 4
                                    text: Localizer.text(entry.name)
                                    textFormat: Text.PlainText
                                    font: Theme.subheadline
                                    color: Theme.palette.secondaryText
                                }
                            }
                        }
                        Component {
                            id: pageRow
                            SettingsSidebarRow {
                                objectName: "sidebarRow:" + entry.name
                                pageName: entry.name
                                iconName: entry.iconName
                                iconIsAsset: entry.iconIsAsset
                                iconColor: entry.iconColor
                                selected: entry.selected
                                isAccount: entry.name === "My Account"
                                username: account.username
                                avatarURL: account.sidebarAvatarURL
                                onClicked: pages.select(entry.name)
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.left: sidebar.right
        width: 1
        height: parent.height
        color: Theme.palette.separator
    }

    Rectangle {
        id: detail
        anchors.left: sidebar.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        height: parent.height
        color: Theme.palette.window

        StackView {
            id: stack
            objectName: "settingsDetailStack"
            anchors.fill: parent
            initialItem: pageForm
        }
    }

    Connections {
        target: pages
        function onSelectedPageChanged() { stack.pop(null, StackView.Immediate) }
    }

    Component {
        id: pageForm
        SettingsForm {
            objectName: "settingsPageForm"
            SettingsPageContent {
                Layout.fillWidth: true
                view: pages.selectedView
                pageName: pages.selectedPage
                user: root.user
                onSubPageRequested: function(page) { stack.push(subPage, { content: page }) }
            }
        }
    }

    Component {
        id: subPage
        ActionRowContent {
            onBackRequested: stack.pop()
        }
    }
}
