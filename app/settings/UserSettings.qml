import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The user tab of the tabbed settings layout: the account, profile and privacy pages, two blank
// pages and a note on where logging out lives. Opens on "My Account"; the sidebar reports where the
// user goes ("settings_pane_viewed", the pane names being the entries' raw values).
LegacySidebarTab {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user

    tracker: PaneTracker {
        objectName: "paneTracker"
        tab: "user"
        current: "My Account"
        analytics: AnalyticsWrapper
    }
    pageFor: function(rawValue) {
        switch (rawValue) {
        case "My Account": return accountPage
        case "User Profile": return profilePage
        case "Privacy & Safety": return privacyPage
        case "Log Out": return logOutPage
        default: return blankPage
        }
    }

    Component { id: accountPage; LegacyScrollPage { UserSettingsAccount { Layout.fillWidth: true; user: root.user } } }
    Component { id: profilePage; LegacyScrollPage { UserSettingsProfileView { Layout.fillWidth: true; user: root.user } } }
    Component { id: privacyPage; LegacyScrollPage { UserSettingsPrivacySafetyView { Layout.fillWidth: true } } }
    Component { id: blankPage; LegacyTextPage {} }
    Component {
        id: logOutPage
        ColumnLayout {
            objectName: "logOutPane"
            spacing: 16
            Item { implicitHeight: 24 }
            Label {
                Layout.leftMargin: 40
                text: Localizer.text("settings.user.logOut")
                textFormat: Text.PlainText
                font: Theme.title
                color: Theme.palette.text
            }
            Label {
                Layout.leftMargin: 40
                Layout.rightMargin: 40
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: Localizer.text("Use the account switcher (found by clicking on your profile at the bottom of the channel list) to log out, switch or add accounts!")
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.text
            }
            Item { Layout.fillHeight: true }
        }
    }
}
