import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The footer's presence menu: labelled with the status shown, offering online (then a divider),
// idle, do not disturb and invisible; choosing one runs the footer's presence update.
FlatButton {
    id: root
    required property CurrentUserFooterModel footer
    readonly property alias menu: menu

    outlined: true
    controlSize: ControlSize.Large
    text: Localizer.text(footer.statusLabel)
    onClicked: menu.open()

    AccountMenu {
        id: menu
        objectName: "presenceMenuItems"
        y: root.height

        PresenceMenuItem { entry: root.footer.presences[0]; onChosen: (status) => root.footer.choosePresence(status) }
        MenuSeparator {}
        PresenceMenuItem { entry: root.footer.presences[1]; onChosen: (status) => root.footer.choosePresence(status) }
        PresenceMenuItem { entry: root.footer.presences[2]; onChosen: (status) => root.footer.choosePresence(status) }
        PresenceMenuItem { entry: root.footer.presences[3]; onChosen: (status) => root.footer.choosePresence(status) }
    }
}
