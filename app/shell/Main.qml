import QtQuick
import QtQuick.Controls
import Tarnwick

ApplicationWindow {
    id: window
    width: 1100
    height: 720
    minimumWidth: 800
    minimumHeight: 500
    visible: true
    title: Localizer.text("Tarnwick")
    color: Theme.palette.window
}
