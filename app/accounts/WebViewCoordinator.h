#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/accounts/WebViewEvtHandler.h"
#include "app/accounts/WebViewModel.h"

namespace tarnwick {

// The login web view's decisions, one per shown view: which navigations load, what a finished page
// changes in the model, and whether a token message is believed. Only the login page's own site
// (`loginAddress`'s origin) is believed: a message while the view shows anything else, or a finished
// page elsewhere, changes nothing.
class WebViewCoordinator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tarnwick::WebViewModel* model READ model WRITE setModel NOTIFY modelChanged)
  Q_PROPERTY(QUrl loginAddress MEMBER loginAddress_)
  Q_PROPERTY(QStringList captchaHosts MEMBER captchaHosts_)
  // The address the view shows now.
  Q_PROPERTY(QUrl pageURL MEMBER pageURL_)
  Q_PROPERTY(tarnwick::WebViewEvtHandler* evtHandler READ evtHandler CONSTANT)

 public:
  explicit WebViewCoordinator(QObject* parent = nullptr);

  WebViewModel* model() const { return model_; }
  void setModel(WebViewModel* model);
  WebViewEvtHandler* evtHandler() const { return evtHandler_; }
  void setLoginAddress(const QUrl& address) { loginAddress_ = address; }
  void setCaptchaHosts(const QStringList& hosts) { captchaHosts_ = hosts; }
  void setPageURL(const QUrl& url) { pageURL_ = url; }

  Q_INVOKABLE bool allow(const QUrl& url, bool isMainFrame) const;
  Q_INVOKABLE void finished(const QUrl& url, const QString& title);
  // A load of the page started, or failed (also by its time-out): until a first page has finished,
  // the model says whether the last attempt failed.
  Q_INVOKABLE void loadStarted();
  Q_INVOKABLE void loadFailed(const QUrl& url, int errorCode);
  // The script each page of this view gets (see composeLoginPageScript).
  Q_INVOKABLE QString pageScript(bool shrink) const;
  void tokenMessage(const QVariant& body);

 Q_SIGNALS:
  void modelChanged();

 private:
  QPointer<WebViewModel> model_;
  QUrl loginAddress_;
  QStringList captchaHosts_;
  QUrl pageURL_;
  QPointer<WebViewEvtHandler> evtHandler_;
};

}  // namespace tarnwick
