import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// "View Backup Codes" and "Remove 2FA", shown whether two-factor authentication is on or off; they
// do nothing.
RowLayout {
    FlatButton {
        text: Localizer.text("View Backup Codes")
        prominent: true
        controlSize: ControlSize.Small
    }
    FlatButton {
        text: Localizer.text("Remove 2FA")
        prominent: true
        outlined: true
        destructive: true
        controlSize: ControlSize.Small
    }
}
