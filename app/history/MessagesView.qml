import QtQuick
import QtQuick.Controls
import Tarnwick

// The message area of a pane: the history of the pane's selected channel, newest at the bottom and
// older messages upwards, with placeholder rows above the oldest loaded one (which ask for the next
// page while in view) or, once the start of the channel is loaded, its header; the composer at its
// foot; files dropped on it become attachments, and a refused one is reported in an alert.
Item {
    id: root
    readonly property alias viewModel: viewModel
    readonly property alias history: history

    implicitWidth: 525
    implicitHeight: 500

    MessagesViewModel { id: viewModel }

    Component.onCompleted: viewModel.appear()
    // The window's frames pace how fast a page's rows are shown.
    Binding {
        target: viewModel.shownMessages
        property: "window"
        value: root.Window.window
    }
    Component.onDestruction: viewModel.disappear()

    ListView {
        id: history
        objectName: "history"
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: 31
        verticalLayoutDirection: ListView.BottomToTop
        clip: true
        model: viewModel.shownMessages
        boundsBehavior: Flickable.StopAtBounds
        // Rows are made as they come into view, a few each frame: a buffer of rows made ahead is
        // refilled in bursts (when a movement ends, when a page comes), and those frames stall.
        cacheBuffer: 0
        ScrollBar.vertical: ScrollBar {
            objectName: "historyScrollBar"
            // Dragging the bar or pressing its track moves no flick: while it is held the list goes
            // where the bar takes it, and where it is let go decides whether it follows again.
            onPressedChanged: history.followsNewest = !pressed && history.atYEnd
        }

        // The newest message stays in view while the user has not scrolled away from it: new
        // messages, a taller composer and the info bar push the older ones up instead. While the user
        // moves the list it goes where they take it; where it stops decides whether it follows again.
        // Each channel starts at its newest message.
        property bool followsNewest: true
        onMovementEnded: followsNewest = atYEnd
        Connections {
            target: viewModel
            function onChannelShown() { history.followsNewest = true }
        }
        function keepNewestInView() { if (followsNewest && !moving) positionViewAtBeginning() }
        onCountChanged: Qt.callLater(keepNewestInView)
        onHeightChanged: Qt.callLater(keepNewestInView)

        // The placeholder rows are in view (or near enough to show): they ask for the next page.
        // Rows still to be shown stand between the view and the placeholders.
        readonly property bool placeholderInView: !viewModel.reachedTop && viewModel.shownMessages.allShown
            && footerItem !== null
            && footerItem.y + footerItem.height > contentY && footerItem.y < contentY + height
        onPlaceholderInViewChanged: viewModel.setPlaceholderInView(placeholderInView)
        onContentHeightChanged: {
            Qt.callLater(keepNewestInView)
            // The list may be gone by then (the window's content replaced right after it was made).
            Qt.callLater(() => { if (history && history.placeholderInView) viewModel.placeholderStillInView() })
        }

        // Under the newest message: room for a composer taller than its usual height and the info bar.
        header: Item {
            width: history.width
            height: HistoryViewRules.bottomSpacer(input.composerHeight, viewModel.showingInfoBar)
        }

        delegate: HistoryRow {
            id: historyRow
            width: history.width
            // A row the model inserted fades in by itself. The list's own add transition would hold
            // the row at the place it had when it came: a row whose parts are still being made (as
            // while the window's content is still read in the background) grows after that, and the
            // rows then stay drawn over each other.
            // Made only then: most rows are made by scrolling, and never fade in.
            ListView.onAdd: rowFadeIn.createObject(historyRow, { target: historyRow }).start()
            highlightedID: viewModel.highlightMsg
            currentUserID: viewModel.currentUserID
            onReplyRequested: viewModel.replyTo(messageID)
            onQuoteClicked: (quotedID) => viewModel.highlightQuoted(quotedID)
        }

        // Above the oldest loaded message: the header once the start is loaded, else the placeholder rows.
        footer: Column {
            width: history.width
            Item { width: 1; height: 52 }
            Loader {
                objectName: "historyTop"
                width: parent.width
                sourceComponent: viewModel.reachedTop ? channelHeader : loadingSkeleton
            }
        }

        remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 200 } }
        // A row whose fade-in is cut short by the next message moving it would stay faded: moved, it
        // ends fully shown.
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutQuad }
            NumberAnimation { property: "opacity"; to: 1; duration: 200 }
        }
    }

    Component {
        id: rowFadeIn
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            onStopped: destroy()
        }
    }

    Component {
        id: channelHeader
        MessagesViewHeader {
            objectName: "channelHeader"
            leftPadding: 16
            rightPadding: 16
            width: history.width
            header: viewModel.header
        }
    }
    Component {
        id: loadingSkeleton
        Column {
            objectName: "loadingSkeleton"
            width: history.width
            // Hidden while out of view: hundreds of bars that every frame's input delivery and drawing
            // would otherwise walk through as the user scrolls the rows below them.
            visible: history.placeholderInView
            Repeater {
                model: 10
                LoFiMessageView {
                    x: 16
                    width: history.width - 16
                    topPadding: 8
                    bottomPadding: 8
                }
            }
        }
    }

    // The line under the pane's title bar.
    HorizontalDividerView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
    }

    MessageInputContainer {
        id: input
        objectName: "inputContainer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        viewModel: viewModel
    }

    HistoryDropZone {
        objectName: "dropZone"
        anchors.fill: parent
        opacity: viewModel.dropOver ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }

    DropArea {
        anchors.fill: parent
        // Only files of this machine: a link or a picture dragged from a web page shows nothing.
        onEntered: (drag) => {
            if (!drag.hasUrls || !HistoryViewRules.carriesDroppableFile(drag.urls)) {
                drag.accepted = false
                return
            }
            viewModel.dropOver = true
        }
        onExited: viewModel.dropOver = false
        onDropped: (drop) => {
            viewModel.dropOver = false
            viewModel.dropFiles(drop.urls)
            drop.accept()
        }
    }

    Dialog {
        id: attachmentRefusal
        objectName: "attachmentRefusal"
        anchors.centerIn: parent
        modal: true
        BlocksWindow { popup: attachmentRefusal }
        visible: viewModel.newAttachmentErr !== undefined
        title: viewModel.newAttachmentErr !== undefined ? viewModel.newAttachmentErr.title : ""
        closePolicy: Popup.CloseOnEscape
        onClosed: viewModel.clearNewAttachmentErr()

        Label {
            text: viewModel.newAttachmentErr !== undefined ? viewModel.newAttachmentErr.message : ""
            textFormat: Text.PlainText
        }
        footer: DialogButtonBox {
            Button {
                text: Localizer.text("Got It!")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }
}
