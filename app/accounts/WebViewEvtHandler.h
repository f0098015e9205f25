#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class WebViewCoordinator;

// The object the login page's script posts the stored token to ("tkEvt" on the page's web channel).
// The page can reach every property and method of this object, so it has nothing but `postMessage`:
// what it may believe is decided by its coordinator.
class WebViewEvtHandler : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by its coordinator")

 public:
  explicit WebViewEvtHandler(WebViewCoordinator& coordinator) : QObject(nullptr), coordinator_(coordinator) {}

  // A text body is the token; any other body stands for none.
  Q_INVOKABLE void postMessage(const QVariant& body);

 private:
  WebViewCoordinator& coordinator_;
};

}  // namespace tarnwick
