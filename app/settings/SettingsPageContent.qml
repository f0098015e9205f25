import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The page view of one page of the sidebar layout, chosen by `view` (a ModernSettingsModel.View);
// a page without a view shows "Unimplemented view: " and its name. Every page starts from its own
// state and reads its own preferences: nothing but the account is passed to it.
Loader {
    id: content
    property int view: ModernSettingsModel.AccountOverview
    // The page's raw value.
    property string pageName
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    // A page's action row wants its sub-page shown (a Component).
    signal subPageRequested(var page)

    sourceComponent: {
        switch (view) {
        case ModernSettingsModel.AccountOverview: return accountOverview
        case ModernSettingsModel.UserProfile: return userProfile
        case ModernSettingsModel.Privacy: return privacy
        case ModernSettingsModel.Appearance: return appearance
        case ModernSettingsModel.Accessibility: return accessibility
        case ModernSettingsModel.About: return about
        case ModernSettingsModel.Credits: return credits
        case ModernSettingsModel.Advanced: return advanced
        case ModernSettingsModel.Diagnostics: return diagnostics
        default: return unimplemented
        }
    }

    Component {
        id: accountOverview
        AccountOverview {
            user: content.user
            onSubPageRequested: function(page) { content.subPageRequested(page) }
        }
    }
    Component { id: userProfile; UserSettingsProfileView { user: content.user } }
    Component { id: privacy; UserSettingsPrivacySafetyView {} }
    Component { id: appearance; AppSettingsAppearanceView {} }
    Component { id: accessibility; AppSettingsAccessibilityView {} }
    Component { id: about; AboutTarnwickView {} }
    Component { id: credits; CreditsView {} }
    Component { id: advanced; AppSettingsAdvancedView {} }
    Component { id: diagnostics; DebugSettingsView {} }
    Component {
        id: unimplemented
        Label {
            objectName: "unimplementedView"
            text: Localizer.text("Unimplemented view: ") + Localizer.text(content.pageName)
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
            wrapMode: Text.Wrap
        }
    }
}
