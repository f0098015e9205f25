#pragma once

#include <functional>
#include <vector>

#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>

namespace tarnwick::test {

// Takes the desktop's opening of links of every scheme a test uses, for as long as it lives, so that
// nothing reaches a real browser; `opened` lists what was asked to open, in order. `onOpen`, when set,
// runs at each opening (to record it among other events).
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* schemes[] = {"http", "https", "mailto", "file", "javascript"};
  LinkCatcher() {
    for (const char* scheme : schemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~LinkCatcher() override {
    for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  std::vector<QUrl> opened;
  std::function<void(const QUrl&)> onOpen;

 public Q_SLOTS:
  void open(const QUrl& url) {
    opened.push_back(url);
    if (onOpen) onOpen(url);
  }
};

}  // namespace tarnwick::test
