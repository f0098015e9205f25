/*
 * Applies what the web view reports to the bound WebViewModel. A load begins in loadStarted and
 * ends in finished or loadFailed, each navigation on the way is put to allow, and a token travels
 * from the handler's postMessage through tokenMessage into the model. The model may be unset at
 * any time: the reports then change nothing and allow refuses.
 */
#include "app/accounts/WebViewCoordinator.h"

#include <QQmlEngine>

#include "app/accounts/LoginOrigin.h"
#include "app/accounts/LoginPageScript.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("WebViewCoordinator");

}  // namespace

WebViewCoordinator::WebViewCoordinator(QObject* parent) : QObject(parent), evtHandler_(new WebViewEvtHandler(*this)) {
  // Explicit C++ ownership keeps the QML engine's garbage collector from deleting the handler
  // while the page can still post to it.
  QQmlEngine::setObjectOwnership(evtHandler_, QQmlEngine::CppOwnership);
}

void WebViewCoordinator::setModel(WebViewModel* model) {
  if (model == model_) return;
  model_ = model;
  Q_EMIT modelChanged();
}

bool WebViewCoordinator::allow(const QUrl& url, bool isMainFrame) const {
  // The model is tested first because its link is an input to the decision; without a model every
  // navigation is cancelled.
  const bool allowed = model_ && navigationAllowed(url, isMainFrame, model_->link(), captchaHosts_);
  const std::string address = url.isEmpty() ? std::string("[unknown URL]") : addressText(url).toStdString();
  log.debug("Navigation to " + address + (allowed ? " allowed" : " cancelled"));
  return allowed;
}

void WebViewCoordinator::finished(const QUrl& url, const QString& title) {
  if (!model_) return;
  model_->setPageTitle(title);
  // Only the login site's own pages become the address the view may load again.
  if (isOnLoginOrigin(url, loginAddress_)) model_->setLink(addressText(url));
  model_->setLoadFailed(false);
  // From here on loadFailed returns early, so a later failed load no longer raises the flag
  // cleared just above.
  model_->setDidFinishLoading();
  log.info("didFinishNavigation");
}

void WebViewCoordinator::loadStarted() {
  if (model_) model_->setLoadFailed(false);
}

void WebViewCoordinator::loadFailed(const QUrl& url, int errorCode) {
  if (!model_ || model_->didFinishLoading()) return;
  log.warning("The login page did not load", {{"address", addressText(url).toStdString()}, {"error", errorCode}});
  model_->setLoadFailed(true);
}

QString WebViewCoordinator::pageScript(bool shrink) const {
  // Built on the first call and then shared by every coordinator in the process.
  static const QString background = loginBackgroundBase64();
  return composeLoginPageScript(background, shrink);
}

void WebViewCoordinator::tokenMessage(const QVariant& body) {
  if (!model_) return;
  // Judged by the address shown now, not by the model's link, which keeps the last login page even
  // after the view has moved elsewhere.
  TokenReport report = readTokenMessage(body, pageURL_, loginAddress_);
  if (!report.believed) {
    log.warning("A token message from a page outside the login site was ignored");
    return;
  }
  model_->setToken(std::move(report.token));
}

WebViewEvtHandler::WebViewEvtHandler(WebViewCoordinator& coordinator) : QObject(&coordinator), coordinator_(coordinator) {}

void WebViewEvtHandler::postMessage(const QVariant& body) {
  coordinator_.tokenMessage(body);
}

}  // namespace tarnwick
