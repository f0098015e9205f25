import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The billing tab of the tabbed settings layout: five placeholders. Nothing is selected at first and
// nothing is reported.
LegacySidebarTab {
    entries: [
        { rawValue: "Discord Nitro", label: "Discord Nitro" },
        { rawValue: "Server Boost", label: "Server Boost" },
        { rawValue: "Subscriptions", label: "Subscriptions" },
        { rawValue: "Gift Inventory", label: "Gift Inventory" },
        { rawValue: "Billing", label: "Billing" }
    ]
    pageFor: function(rawValue) {
        switch (rawValue) {
        case "Discord Nitro": return nitroPage
        case "Billing": return billingPage
        default: return blankPage
        }
    }

    Component { id: blankPage; LegacyTextPage {} }
    Component { id: nitroPage; LegacyTextPage { text: "Don't get nitro, nitro bad" } }
    Component { id: billingPage; LegacyTextPage { text: "$$$ 💸" } }
}
