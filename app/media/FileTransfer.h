#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "app/media/ReplacingFile.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tarnwick {

// One transfer of an http or https address into a file. The body is written, as it arrives, into a
// temporary file of this transfer's own beside `destination`, which replaces the destination once
// the whole body is there (ReplacingFile). Nothing is taken from the URL cache or put into it: a
// transfer always fetches anew, and large files stay out of the cache. The request carries no
// header of the chat service. It deletes itself after `finished`.
//
// An answer outside 200 to 299 is also reported on standard output: "Bad Response Code: " and the
// status, as one line.
class FileTransfer : public QObject {
  Q_OBJECT

 public:
  FileTransfer(QNetworkAccessManager& network, QUrl url, QString destination, QObject* parent = nullptr);
  ~FileTransfer() override;

  void start();

 Q_SIGNALS:
  // The fraction of the body received, when its length is known.
  void progressed(double fraction);
  // `error` is empty on success, when the file is in place.
  void finished(const QString& error);

 private:
  void receive();
  void finish();
  void fail(const QString& error);

  QNetworkAccessManager& network_;
  QUrl url_;
  ReplacingFile file_;
  QPointer<QNetworkReply> reply_;
  bool opened_ = false;
  QString writeError_;
};

}  // namespace tarnwick
