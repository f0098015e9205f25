import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The onboarding and what's-new sheet's content, 450 by 550: the welcome page, or the release notes of
// the running version. Its owner (the main window, with its WhatsNewCheck) builds it afresh each time
// the sheet opens, with `skipOnboarding` taken once from the stored seen flag and the other inputs
// bound, and closes the sheet on `closeRequested`.
Item {
    id: root
    property bool skipOnboarding: false
    property bool skipWhatsNew: false
    property bool hasNewMarkdown: false
    // The release notes, in Markdown; meaningful while `hasNewMarkdown`.
    property string newMarkdown: ""
    // "Done" was pressed: the owner sets its presenting flag false.
    signal closeRequested()

    implicitWidth: 450
    implicitHeight: 550
    width: 450
    height: 550
    clip: true

    OnboardingSheetState {
        id: sheetState
        skipOnboarding: root.skipOnboarding
        skipWhatsNew: root.skipWhatsNew
        hasNewMarkdown: root.hasNewMarkdown
        onCloseRequested: root.closeRequested()
    }

    // Only the change made by "action.continue" slides; notes that arrive switch the page at once.
    property bool slideToNextPage: false
    readonly property bool showsReleaseNotes: sheetState.showsReleaseNotes
    onShowsReleaseNotesChanged: pages.replace(null, showsReleaseNotes ? notesPage : welcomePage, {},
                                             slideToNextPage ? StackView.Transition : StackView.Immediate)

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        initialItem: root.showsReleaseNotes ? notesPage : welcomePage

        // A page that comes moves in from the trailing edge, a page that goes moves out towards the
        // leading edge.
        replaceEnter: Transition {
            XAnimator { from: pages.width; to: 0; duration: 350; easing.type: Easing.InOutQuad }
        }
        replaceExit: Transition {
            XAnimator { from: 0; to: -pages.width; duration: 350; easing.type: Easing.InOutQuad }
        }
    }

    Component {
        id: welcomePage
        OnboardingWelcomeView {
            objectName: "welcomePage"
            sheet: sheetState
            onButtonPressed: {
                root.slideToNextPage = true
                sheetState.pressWelcomeButton()
                root.slideToNextPage = false
            }
        }
    }

    Component {
        id: notesPage
        Item {
            objectName: "notesPage"
            width: 450
            height: 550

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 0

                Text {
                    Layout.fillWidth: true
                    font: Theme.title
                    color: Theme.palette.text
                    text: Localizer.text("What's New")
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    implicitHeight: 1
                    color: Theme.palette.separator
                }
                ScrollView {
                    id: scroller
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: availableWidth
                    ScrollBar.vertical.policy: ScrollBar.AsNeeded

                    ColumnLayout {
                        width: scroller.availableWidth
                        spacing: 0
                        Item { Layout.preferredHeight: 16 }
                        MarkdownText {
                            objectName: "releaseNotes"
                            Layout.fillWidth: true
                            markdown: root.newMarkdown
                            syntax: Markdown.InlineOnly
                        }
                        Item { Layout.preferredHeight: 16 }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    implicitHeight: 1
                    color: Theme.palette.separator
                }
                FlatButton {
                    objectName: "notesDoneButton"
                    Layout.fillWidth: true
                    prominent: true
                    controlSize: ControlSize.Large
                    text: Localizer.text("Done")
                    onClicked: root.closeRequested()
                }
            }
        }
    }
}
