import QtQuick
import QtQuick.Controls
import Tarnwick

// The page behind "Name, Phone, Email" and "Payment & Shipping", which has nothing yet.
Label {
    objectName: "userInfoPage"
    text: Localizer.text("Hello, World!")
    textFormat: Text.PlainText
    font: Theme.body
    color: Theme.palette.text
}
