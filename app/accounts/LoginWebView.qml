import QtQuick
import QtWebEngine
import QtWebChannel
import Tarnwick

// The service's login page in the browser engine, made anew each time the login screen shows it:
// a private profile that keeps nothing after the view goes, the token script in the main frame, and
// the page kept on the login address (with the captcha provider's frames). The page gets no new
// windows, downloads, permissions, dialogs for credentials or certificate exceptions, and its console
// stays in the page. A load that fails or times out is reported to the model; `reload` tries again.
Item {
    id: root
    property WebViewModel model
    property bool shrink: false
    property bool shrunkShowingQR: false
    // A page that has not loaded after this long is stopped.
    property int loadTimeoutMs: 60000
    readonly property alias view: view
    readonly property alias coordinator: coordinator

    function reload() {
        view.reload()
    }

    function applyQRClass() {
        view.runJavaScript(root.shrunkShowingQR ? "document.body.classList.add('qr-only')"
                                                : "document.body.classList.remove('qr-only')")
    }

    WebViewCoordinator {
        id: coordinator
        model: root.model
        loginAddress: AccountServices.loginAddress
        captchaHosts: AccountServices.captchaHosts()
        pageURL: view.url
    }

    WebChannel {
        id: channel
    }

    WebEngineProfile {
        id: profile
        offTheRecord: true
        onDownloadRequested: (download) => download.cancel()
    }

    WebEngineView {
        id: view
        anchors.fill: parent
        profile: profile
        webChannel: channel
        settings.javascriptCanOpenWindows: false
        settings.pluginsEnabled: false
        // A failed load leaves the login screen's cover up, which says so; no error page of the engine.
        settings.errorPageEnabled: false

        onNavigationRequested: (request) => {
            request.action = coordinator.allow(request.url, request.isMainFrame)
                    ? WebEngineNavigationRequest.AcceptRequest : WebEngineNavigationRequest.IgnoreRequest
        }
        onLoadingChanged: (loading) => {
            if (loading.status === WebEngineView.LoadStartedStatus) {
                coordinator.loadStarted()
                timeout.restart()
                return
            }
            timeout.stop()
            if (loading.status === WebEngineView.LoadSucceededStatus) {
                coordinator.finished(view.url, view.title)
                root.applyQRClass()
            } else if (loading.status === WebEngineView.LoadFailedStatus) {
                coordinator.loadFailed(loading.url, loading.errorCode)
            }
        }
        // Whatever the page writes to its console may carry what it stores: it is not logged.
        onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) => {}
        onCertificateError: (error) => error.rejectCertificate()
        onAuthenticationDialogRequested: (request) => {
            request.accepted = true
            request.dialogReject()
        }
        onFeaturePermissionRequested: (securityOrigin, feature) => view.grantFeaturePermission(securityOrigin, feature, false)
        onNewWindowRequested: (request) => {}
        onFileDialogRequested: (request) => {
            request.accepted = true
            request.dialogReject()
        }
        onContextMenuRequested: (request) => request.accepted = true
    }

    Timer {
        id: timeout
        interval: root.loadTimeoutMs
        onTriggered: {
            coordinator.loadFailed(view.url, 0)
            view.stop()
        }
    }

    onShrunkShowingQRChanged: applyQRClass()
    Connections {
        target: root.model
        function onLinkChanged() { root.applyQRClass() }
        function onPageTitleChanged() { root.applyQRClass() }
        function onDidFinishLoadingChanged() { root.applyQRClass() }
    }

    Component.onCompleted: {
        const channelScript = WebEngine.script()
        channelScript.name = "webchannel"
        channelScript.sourceUrl = "qrc:///qtwebchannel/qwebchannel.js"
        channelScript.injectionPoint = WebEngineScript.DocumentCreation
        channelScript.worldId = WebEngineScript.MainWorld
        channelScript.runsOnSubFrames = false
        const tokenScript = WebEngine.script()
        tokenScript.name = "token"
        tokenScript.sourceCode = coordinator.pageScript(root.shrink)
        tokenScript.injectionPoint = WebEngineScript.DocumentCreation
        tokenScript.worldId = WebEngineScript.MainWorld
        tokenScript.runsOnSubFrames = false
        profile.userScripts.insert(channelScript)
        profile.userScripts.insert(tokenScript)
        channel.registerObject("tkEvt", coordinator.evtHandler)
        if (root.model)
            view.url = root.model.link
    }
}
