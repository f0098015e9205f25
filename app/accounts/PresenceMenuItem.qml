import QtQuick
import QtQuick.Controls
import Tarnwick

// One status of the presence menu: its symbol and label.
MenuItem {
    id: root
    // {status, icon, label}
    required property var entry
    signal chosen(string status)

    objectName: "presence." + entry.status
    text: Localizer.text(entry.label)
    icon.source: IconMap.source(entry.icon, Theme.palette.text.toString())
    onTriggered: chosen(entry.status)
}
