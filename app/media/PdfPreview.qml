import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Tarnwick

// The pages of a PDF file for the preview window, one under the other at the window's width, drawn
// as pictures: nothing in the document is followed or run (its links are not links here). The
// window loads this view by its address the first time a PDF is previewed, so that the PDF library
// stays out of every run that previews none.
Item {
    id: root
    // The local copy.
    property url source
    // By the status's own enumeration: the document has an enumeration of errors named Error too.
    readonly property bool ready: pdf.status === PdfDocument.Status.Ready
    readonly property bool failed: pdf.status === PdfDocument.Status.Error
    readonly property int pageCount: pdf.pageCount

    PdfDocument {
        id: pdf
        source: root.source
    }

    ListView {
        id: pages
        objectName: "pdfPages"
        anchors.fill: parent
        visible: root.ready
        clip: true
        spacing: 12
        // Pages are made once the view has its width: made at none, each would start with no height,
        // and the list would keep its place by a page further down as they grew.
        model: root.ready && width > 0 ? pdf.pageCount : 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: page
            required property int index
            readonly property size pointSize: pdf.pagePointSize(index)
            width: pages.width
            height: pointSize.width > 0 && pointSize.height > 0 ? width * pointSize.height / pointSize.width : width * Math.SQRT2
            color: "white"
            border.width: 1
            border.color: Theme.palette.separator

            PdfPageImage {
                objectName: "pdfPage"
                anchors.fill: parent
                document: pdf
                currentFrame: page.index
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: Math.ceil(page.width * Screen.devicePixelRatio)
            }
        }
    }
}
