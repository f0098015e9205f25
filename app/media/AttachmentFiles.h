#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

class QNetworkAccessManager;

namespace tarnwick {

// The local copies of attachments, one object for the process. Previews, playback and downloads
// put their copies in the application's private temporary folder (never the shared /tmp), in a
// folder of the day ("MMddyyyy", which the launch clean-up removes once it is old enough) and one
// folder per attachment: `<private>/<MMddyyyy>/<key>/<name>`, the key being the attachment's id, so
// that two attachments of one name never share a copy. Names are made safe (safeFileName).
// Downloads then go into the user's Downloads folder (made when it is missing), replacing a file of
// the same name; a download runs to its end whatever becomes of the row that started it, and where
// it stands is kept by attachment for the run, so that a row made again shows it. Transfers run
// through the media loader's network manager (no header of the chat service, never its token);
// nothing copied is ever opened or run by itself, and no copy is executable. Main thread only.
class AttachmentFiles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The attachment files are made once by the application")

 public:
  enum class DownloadState { notStarted, inProgress, success, error };
  Q_ENUM(DownloadState)

  // Where the download of one attachment into the Downloads folder stands.
  struct DownloadStatus {
    DownloadState state = DownloadState::notStarted;
    double progress = 0;
    // Why it failed, as a text key; empty unless the state is `error`.
    QString failure;
    bool operator==(const DownloadStatus&) const = default;
  };

  // A download reaches `success` this long after its file is in place.
  static constexpr int successDelayMs = 500;

  struct CopyResult {
    QString path;   // the local copy, on success
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
  };

  // `privateFolder` is the application's private temporary folder ("" when there is none: then every
  // copy fails); `downloadsFolder` the user's Downloads folder ("" when the desktop names none).
  AttachmentFiles(QNetworkAccessManager& network, QString privateFolder, QString downloadsFolder,
                  std::function<QDate()> today = &QDate::currentDate, QObject* parent = nullptr);

  static AttachmentFiles* of(QQmlEngine* engine) { return providedInstance<AttachmentFiles>(engine); }

  // The day folder's name: month, day and four-digit year without separators.
  static QString dayFolderName(QDate day);
  // The key of the copies made to play `url` (the play queue knows no attachment id): a digest of it.
  static QString playbackKey(const QUrl& url);

  // Where today's copy of `url` for `key` is: "" without a private folder.
  QString copyPath(const QString& key, const QUrl& url) const;

  // Today's copy of `url`: the one already there, else a transfer into it. Waiters for one copy share
  // its transfer. `done` runs later on the main thread, only while `context` exists.
  void localCopy(const QString& key, const QUrl& url, QObject* context, std::function<void(const CopyResult&)> done);

  // Transfers `url` again into today's copy for `key`, then copies it into the Downloads folder under
  // the same name, replacing what is there. Every call starts a transfer of its own; only the last
  // one started moves the progress, and every one's end sets the state (`downloadChanged`).
  void download(const QString& key, const QUrl& url);
  DownloadStatus downloadStatus(const QString& key) const;

 Q_SIGNALS:
  void downloadChanged(const QString& key);

 private:
  struct Waiter {
    QPointer<QObject> context;
    std::function<void(const CopyResult&)> done;
  };

  struct Download {
    DownloadStatus status;
    int latest = 0;
  };

  // Makes the folder of a copy; the error, or "".
  static QString makeFolderOf(const QString& path);
  void copyIntoDownloads(const QString& key, const QString& copy);
  // The Downloads folder, made when it is missing; "" when it cannot be had.
  QString downloadsFolder();
  void setDownloadStatus(const QString& key, DownloadStatus status);
  void downloadFailed(const QString& key, const QString& error, const char* failure);

  QNetworkAccessManager& network_;
  QString privateFolder_;
  QString downloadsFolder_;
  std::function<QDate()> today_;
  QHash<QString, std::vector<Waiter>> copying_;
  QHash<QString, Download> downloads_;
};

}  // namespace tarnwick
