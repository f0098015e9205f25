import QtQuick
import QtQuick.Controls
import Tarnwick

// The onboarding and what's-new sheet over the main window, bound to the window's WhatsNewCheck: it
// opens while `presentingOnboarding` is true and builds a fresh OnboardingView each time, whose
// `skipOnboarding` is the seen flag stored when it opened. Any way of closing it ("Done", Escape, a
// click beside it) sets `presentingOnboarding` false, which records the dismissal.
Popup {
    id: sheet
    required property WhatsNewCheck check
    property bool seenWhenOpened: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: false

    background: Rectangle {
        radius: 10
        color: Theme.palette.window
        border.width: 1
        border.color: Theme.palette.separator
    }

    Connections {
        target: sheet.check
        function onPresentingOnboardingChanged() {
            if (sheet.check.presentingOnboarding) sheet.open()
            else sheet.close()
        }
    }
    Component.onCompleted: if (check.presentingOnboarding) open()

    BlocksWindow { popup: sheet }
    onAboutToShow: seenWhenOpened = check.seenOnboarding
    onClosed: check.presentingOnboarding = false

    contentItem: Loader {
        objectName: "onboardingContent"
        active: sheet.visible
        sourceComponent: OnboardingView {
            skipOnboarding: sheet.seenWhenOpened
            skipWhatsNew: sheet.check.skipWhatsNew
            hasNewMarkdown: sheet.check.hasWhatsNewMarkdown
            newMarkdown: sheet.check.whatsNewMarkdown
            onCloseRequested: sheet.check.presentingOnboarding = false
        }
    }
}
