import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A page of the tabbed layout in a scrolling area, inset 40 on every side.
SettingsForm {
    inset: 40
}
