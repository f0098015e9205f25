#include "app/media/PreviewDocument.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStringDecoder>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("PreviewDocument");

}  // namespace

PreviewDocument::Kind PreviewDocument::kindOf(const QString& mimeType) {
  // The type without its parameters ("text/plain; charset=utf-8" is plain text).
  const QString name = mimeType.section(u';', 0, 0).trimmed().toLower();
  if (name.startsWith(QLatin1String("image/"))) return Image;
  if (name.startsWith(QLatin1String("video/"))) return Video;
  if (name.startsWith(QLatin1String("audio/"))) return Audio;
  // By the database's own name, which an alias ("application/x-pdf") resolves to.
  const QMimeType type = QMimeDatabase().mimeTypeForName(name);
  if (type.isValid() && type.name() == QLatin1String("application/pdf")) return Pdf;
  if (type.isValid() && type.inherits(QStringLiteral("text/plain"))) return Text;
  return Unsupported;
}

PreviewDocument::TextExcerpt PreviewDocument::readText(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {{}, false, file.errorString()};
  const QByteArray bytes = file.read(maxBytes);
  if (bytes.isEmpty() && file.error() != QFileDevice::NoError) return {{}, false, file.errorString()};
  // A decoder keeps the bytes of a character that is cut short instead of emitting them.
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  return {std::move(text), !file.atEnd(), {}};
}

void PreviewDocument::setMimeType(const QString& type) {
  if (type == mimeType_) return;
  mimeType_ = type;
  Q_EMIT mimeTypeChanged();
}

void PreviewDocument::setLocalFile(const QUrl& file) {
  if (file == localFile_) return;
  localFile_ = file;
  excerpt_ = {};
  if (kind() == Text && file.isLocalFile()) {
    excerpt_ = readText(file.toLocalFile());
    if (!excerpt_.error.isEmpty()) log.warning("A preview copy cannot be read", {{"error", excerpt_.error.toStdString()}});
  }
  Q_EMIT localFileChanged();
}

}  // namespace tarnwick
