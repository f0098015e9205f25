#include "app/media/AttachmentFileNames.h"

#include <QByteArray>
#include <QStringDecoder>

namespace tarnwick {

namespace {

constexpr qsizetype maxNameBytes = 255;

// UTF-8 read whole: QString::fromUtf8 drops a byte-order mark at the start, and a name that begins
// with one (after a removed "/", say) would lose that character.
QString decodeWhole(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder(bytes);
}

}  // namespace

QString safeFileName(const QString& name) {
  QString safe = name;
  safe.remove(u'/');
  safe.remove(QChar(u'\0'));
  const QByteArray bytes = safe.toUtf8();
  if (bytes.size() > maxNameBytes) {
    // Cut before the character that would not fit whole (continuation bytes are 10xxxxxx).
    qsizetype cut = maxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    safe = decodeWhole(bytes.left(cut));
  }
  if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..")) return QStringLiteral("attachment");
  return safe;
}

// The component is cut from the encoded path first: a "%2F" inside it is part of the name.
QString safeFileName(const QUrl& url) {
  return safeFileName(decodeWhole(QByteArray::fromPercentEncoding(url.fileName(QUrl::FullyEncoded).toUtf8())));
}

QString pathExtension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QString spacedFileName(const QString& fileName) { return QString(fileName).replace(u'_', u' '); }

}  // namespace tarnwick
