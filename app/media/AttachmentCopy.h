#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class AttachmentFiles;

// Today's local copy of one attachment, for the views that show or play a file (the preview window,
// a video): `fetch` finds it or transfers it (AttachmentFiles::localCopy), and `phase` goes from
// Loading to Ready with `localFile` set, or to Failed. Without an address it fails at once.
class AttachmentCopy : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The folder key of the copy: the attachment's id.
  Q_PROPERTY(QString attachmentId READ attachmentId WRITE setAttachmentId NOTIFY sourceChanged)
  Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY sourceChanged)
  Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
  // The copy as a file address, once Ready.
  Q_PROPERTY(QUrl localFile READ localFile NOTIFY phaseChanged)

 public:
  enum Phase { Idle, Loading, Ready, Failed };
  Q_ENUM(Phase)

  explicit AttachmentCopy(QObject* parent = nullptr) : QObject(parent) {}
  AttachmentCopy(AttachmentFiles& files, QObject* parent = nullptr) : QObject(parent), files_(&files) {}

  QString attachmentId() const { return attachmentId_; }
  void setAttachmentId(const QString& id);
  QUrl url() const { return url_; }
  void setUrl(const QUrl& url);
  Phase phase() const { return phase_; }
  QUrl localFile() const { return localFile_; }

  Q_INVOKABLE void fetch();

 Q_SIGNALS:
  void sourceChanged();
  void phaseChanged();

 private:
  void setPhase(Phase phase, const QString& path = {});

  AttachmentFiles* files_ = nullptr;
  QString attachmentId_;
  QUrl url_;
  Phase phase_ = Idle;
  QUrl localFile_;
  int generation_ = 0;
};

}  // namespace tarnwick
