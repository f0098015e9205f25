import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The app tab of the tabbed settings layout: the appearance, accessibility and advanced pages, and
// six blank pages for areas without a page yet. Opens on the appearance page; the sidebar reports
// where the user goes.
LegacySidebarTab {
    tracker: PaneTracker {
        objectName: "paneTracker"
        tab: "app"
        current: "Appearance"
        analytics: AnalyticsWrapper
    }
    pageFor: function(rawValue) {
        switch (rawValue) {
        case "Appearance": return appearancePage
        case "Accessibility": return accessibilityPage
        case "Advanced": return advancedPage
        default: return blankPage
        }
    }

    Component { id: appearancePage; LegacyScrollPage { AppSettingsAppearanceView { Layout.fillWidth: true } } }
    Component { id: accessibilityPage; LegacyScrollPage { AppSettingsAccessibilityView { Layout.fillWidth: true } } }
    Component { id: advancedPage; LegacyScrollPage { AppSettingsAdvancedView { Layout.fillWidth: true } } }
    Component { id: blankPage; LegacyTextPage {} }
}
