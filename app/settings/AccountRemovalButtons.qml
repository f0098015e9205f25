import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// "Disable Account" and "Delete Account": present, but they do nothing (no request leaves the client).
RowLayout {
    FlatButton {
        objectName: "disableAccountButton"
        text: Localizer.text("Disable Account")
        prominent: true
        destructive: true
        controlSize: ControlSize.Small
    }
    FlatButton {
        objectName: "deleteAccountButton"
        text: Localizer.text("Delete Account")
        prominent: true
        outlined: true
        destructive: true
        controlSize: ControlSize.Small
    }
}
