#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class AttachmentFiles;

// Where the download of one attachment into the Downloads folder stands, for its file row: pressing
// download moves it to `inProgress`; it reaches `success` 500 ms after the file is in place, or
// `error` at once when anything failed, with the progress back at 0 either way. Every press starts a
// new transfer (the buttons stay active); only the last one started moves the progress, every one's
// end sets the state. Lives as long as its row; nothing is kept.
class AttachmentDownload : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString attachmentId READ attachmentId WRITE setAttachmentId NOTIFY attachmentIdChanged)
  // The file's address; an empty one makes `download` do nothing.
  Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
  Q_PROPERTY(DownloadState downloadState READ downloadState NOTIFY downloadStateChanged)
  Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
  // What the row shows for the state: the download button's symbol, and whether the ring shows.
  Q_PROPERTY(QString symbol READ symbol NOTIFY downloadStateChanged)
  Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY downloadStateChanged)

 public:
  enum class DownloadState { notStarted, inProgress, success, error };
  Q_ENUM(DownloadState)

  static constexpr int successDelayMs = 500;

  explicit AttachmentDownload(QObject* parent = nullptr) : QObject(parent) {}
  // For C++ users (tests): the files object is otherwise the one provided to the item's engine.
  AttachmentDownload(AttachmentFiles& files, QObject* parent = nullptr) : QObject(parent), files_(&files) {}

  static QString symbol(DownloadState state);

  QString attachmentId() const { return attachmentId_; }
  void setAttachmentId(const QString& id);
  QUrl url() const { return url_; }
  void setUrl(const QUrl& url);
  DownloadState downloadState() const { return state_; }
  double downloadProgress() const { return progress_; }
  QString symbol() const { return symbol(state_); }
  bool showsProgress() const { return state_ == DownloadState::inProgress; }

  Q_INVOKABLE void download();

 Q_SIGNALS:
  void attachmentIdChanged();
  void urlChanged();
  void downloadStateChanged();
  void downloadProgressChanged();

 private:
  AttachmentFiles* files();
  void setState(DownloadState state);
  void setProgress(double progress);

  AttachmentFiles* files_ = nullptr;
  QString attachmentId_;
  QUrl url_;
  DownloadState state_ = DownloadState::notStarted;
  double progress_ = 0;
  int latest_ = 0;
};

}  // namespace tarnwick
