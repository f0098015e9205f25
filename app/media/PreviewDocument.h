#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// What the preview window makes of a file: the kind of view by its type, and for text its first
// `maxTextBytes` as plain text. Nothing is ever run or handed to another program; a file of any
// other kind shows its name alone.
class PreviewDocument : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString mimeType READ mimeType WRITE setMimeType NOTIFY mimeTypeChanged)
  Q_PROPERTY(Kind kind READ kind NOTIFY mimeTypeChanged)
  // The local copy; for a text, setting it reads the text.
  Q_PROPERTY(QUrl localFile READ localFile WRITE setLocalFile NOTIFY localFileChanged)
  Q_PROPERTY(QString text READ text NOTIFY localFileChanged)
  // Whether the text goes on beyond what is shown.
  Q_PROPERTY(bool textCut READ textCut NOTIFY localFileChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY localFileChanged)

 public:
  enum Kind { Image, Video, Audio, Text, Pdf, Unsupported };
  Q_ENUM(Kind)

  static constexpr qint64 maxTextBytes = 256 * 1024;

  struct TextExcerpt {
    QString text;
    bool cut = false;
    QString error;  // empty when the file could be read
  };

  explicit PreviewDocument(QObject* parent = nullptr) : QObject(parent) {}

  // By the type's name, its parameters left aside: "image", "video" and "audio" types by their
  // prefix; every type that is a kind of plain text in the system's MIME database (text/*, JSON,
  // XML, scripts, …) as text; "application/pdf" as the pages of a PDF document; anything else is
  // unsupported.
  static Kind kindOf(const QString& mimeType);
  // The first `maxBytes` of the file as UTF-8 (a character cut at the end is dropped, invalid bytes
  // read as replacement characters).
  static TextExcerpt readText(const QString& path, qint64 maxBytes = maxTextBytes);

  QString mimeType() const { return mimeType_; }
  void setMimeType(const QString& type);
  Kind kind() const { return kindOf(mimeType_); }
  QUrl localFile() const { return localFile_; }
  void setLocalFile(const QUrl& file);
  QString text() const { return excerpt_.text; }
  bool textCut() const { return excerpt_.cut; }
  bool failed() const { return !excerpt_.error.isEmpty(); }

 Q_SIGNALS:
  void mimeTypeChanged();
  void localFileChanged();

 private:
  QString mimeType_;
  QUrl localFile_;
  TextExcerpt excerpt_;
};

}  // namespace tarnwick
