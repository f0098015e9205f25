import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The others tab of the tabbed settings layout: two placeholders, the About page and the credits.
// Opens on the change log; the sidebar reports where the user goes.
LegacySidebarTab {
    tracker: PaneTracker {
        objectName: "paneTracker"
        tab: "misc"
        current: "What's New"
        analytics: AnalyticsWrapper
    }
    pageFor: function(rawValue) {
        switch (rawValue) {
        case "What's New": return changeLogPage
        case "HypeSquad": return hypePage
        case "About": return aboutPage
        case "Credits": return creditsPage
        default: return null
        }
    }

    Component { id: changeLogPage; LegacyTextPage { text: "Nothing" } }
    Component { id: hypePage; LegacyTextPage { text: "Not hype" } }
    Component { id: aboutPage; SettingsForm { inset: 0; AboutTarnwickView { Layout.fillWidth: true } } }
    Component { id: creditsPage; LegacyScrollPage { CreditsView { Layout.fillWidth: true } } }
}
