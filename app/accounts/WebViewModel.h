#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/util/Secret.h"

namespace tarnwick {

// What the login web view reports: the address and title of the last page that finished loading,
// whether any page has, whether the last load before that failed or timed out, and the token the
// page stored. The token never reaches QML: only whether one is held.
class WebViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by the login screen")
  Q_PROPERTY(QString link READ link NOTIFY linkChanged)
  Q_PROPERTY(bool didFinishLoading READ didFinishLoading NOTIFY didFinishLoadingChanged)
  Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageTitleChanged)
  Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)

 public:
  explicit WebViewModel(QString link, QObject* parent = nullptr) : QObject(parent), link_(std::move(link)) {}

  const QString& link() const { return link_; }
  void setLink(const QString& link);
  bool didFinishLoading() const { return didFinishLoading_; }
  void setDidFinishLoading();
  const QString& pageTitle() const { return pageTitle_; }
  void setPageTitle(const QString& title);
  bool loadFailed() const { return loadFailed_; }
  void setLoadFailed(bool failed);

  const std::optional<ambrell::Secret>& token() const { return token_; }
  // Every report is stored; `tokenChanged` follows only when the value differs from the one held.
  void setToken(std::optional<ambrell::Secret> token);

 Q_SIGNALS:
  void linkChanged();
  void didFinishLoadingChanged();
  void pageTitleChanged();
  void loadFailedChanged();
  void tokenWritten();
  void tokenChanged();

 private:
  QString link_;
  bool didFinishLoading_ = false;
  QString pageTitle_;
  bool loadFailed_ = false;
  std::optional<ambrell::Secret> token_;
};

}  // namespace tarnwick
