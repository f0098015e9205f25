import QtQuick
import Tarnwick

// The tabbed settings layout for the session's account, on tab number `tab`.
LegacySettings {
    property int tab: 0
    user: SettingsServices.user
    Component.onCompleted: children[0].currentIndex = tab
}
