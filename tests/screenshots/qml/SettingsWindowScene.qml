import QtQuick
import Tarnwick

// The settings window's content on the page named `page` (a raw value).
SettingsView {
    id: view
    property string page: "My Account"

    function showPage() {
        const layout = view.children[0].item
        if (layout)
            layout.pages.select(view.page)
    }
    Component.onCompleted: showPage()
    onShowsPagesChanged: showPage()
}
