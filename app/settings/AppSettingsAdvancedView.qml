import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The advanced page: opting out of usage analytics ("local.analytics") and a note on crash reports.
// After one change the switch stays locked until the page is opened again; each change is reported
// before the analytics client is switched (AnalyticsOptOut).
ColumnLayout {
    spacing: 18

    AnalyticsOptOut {
        id: optOut
        objectName: "analyticsOptOut"
        services: SettingsServices
    }

    SettingsSection {
        header: "settings.app.advanced.analytics"

        SettingsCheckBox {
            objectName: "analyticsToggle"
            label: "settings.app.advanced.analytics.option"
            checked: Preferences.analyticsEnabled
            enabled: !optOut.hasToggledAnalytics
            onToggled: Preferences.analyticsEnabled = checked
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("settings.app.advanced.analytics.caption")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.palette.secondaryText
        }
    }

    SettingsSection {
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("settings.app.advanced.crashes")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
        }
    }
}
