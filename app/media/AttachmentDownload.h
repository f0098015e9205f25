#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/media/AttachmentFiles.h"

namespace tarnwick {

// Where the download of one attachment into the Downloads folder stands, for its file row: pressing
// download moves it to `inProgress`; it reaches `success` 500 ms after the file is in place, or
// `error` at once when anything failed, with the progress back at 0 either way. Every press starts a
// new transfer (the buttons stay active); only the last one started moves the progress, every one's
// end sets the state. The download itself belongs to the attachment files: it goes on when the row
// is gone, and a row made again for the attachment shows where it stands.
class AttachmentDownload : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString attachmentId READ attachmentId WRITE setAttachmentId NOTIFY attachmentIdChanged)
  // The file's address; an empty one makes `download` do nothing.
  Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
  Q_PROPERTY(tarnwick::AttachmentFiles::DownloadState downloadState READ downloadState NOTIFY downloadStateChanged)
  Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
  // What the row shows for the state: the download button's symbol, whether the ring shows, and
  // after a failure what failed (a text key; empty otherwise).
  Q_PROPERTY(QString symbol READ symbol NOTIFY downloadStateChanged)
  Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY downloadStateChanged)
  Q_PROPERTY(QString failure READ failure NOTIFY downloadStateChanged)

 public:
  using DownloadState = AttachmentFiles::DownloadState;

  static constexpr int successDelayMs = AttachmentFiles::successDelayMs;

  explicit AttachmentDownload(QObject* parent = nullptr) : QObject(parent) {}
  // For C++ users (tests): the files object is otherwise the one provided to the item's engine.
  AttachmentDownload(AttachmentFiles& files, QObject* parent = nullptr);

  static QString symbol(DownloadState state);

  QString attachmentId() const { return attachmentId_; }
  void setAttachmentId(const QString& id);
  QUrl url() const { return url_; }
  void setUrl(const QUrl& url);
  DownloadState downloadState() const { return status_.state; }
  double downloadProgress() const { return status_.progress; }
  QString symbol() const { return symbol(status_.state); }
  bool showsProgress() const { return status_.state == DownloadState::inProgress; }
  QString failure() const { return status_.failure; }

  Q_INVOKABLE void download();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void attachmentIdChanged();
  void urlChanged();
  void downloadStateChanged();
  void downloadProgressChanged();

 private:
  // The attachment's id; its address for one without an id.
  QString key() const { return attachmentId_.isEmpty() ? url_.toString() : attachmentId_; }
  void follow(AttachmentFiles* files);
  void refresh();

  AttachmentFiles* files_ = nullptr;
  QString attachmentId_;
  QUrl url_;
  AttachmentFiles::DownloadStatus status_;
};

}  // namespace tarnwick
