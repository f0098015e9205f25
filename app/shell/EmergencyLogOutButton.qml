import QtQuick
import QtQuick.Controls
import Tarnwick

// The loading overlay's emergency log-out, read only once the overlay offers it.
Button {
    objectName: "emergencyLogOut"
    padding: 20
    text: Localizer.text("loader.panic.logout")
}
