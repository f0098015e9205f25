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

// Characters a name may not keep: "/" and NUL, which would name another file; the other control
// characters (C0, DEL, C1), which break a line or a terminal; and the marks and embeddings that turn
// the direction of text, which let a name show another extension than it has ("…\u202Etxt.exe").
bool isRemovedFromNames(char16_t c) {
  return c == u'/' || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString safeFileName(const QString& name) {
  QString safe = name;
  safe.removeIf([](QChar c) { return isRemovedFromNames(c.unicode()); });
  // A leading dot hides the file.
  qsizetype dots = 0;
  while (dots < safe.size() && safe[dots] == u'.') ++dots;
  safe.remove(0, dots);
  const QByteArray bytes = safe.toUtf8();
  if (bytes.size() > maxNameBytes) {
    // Cut before the character that would not fit whole (continuation bytes are 10xxxxxx).
    qsizetype cut = maxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    safe = decodeWhole(bytes.left(cut));
  }
  if (safe.isEmpty()) return QStringLiteral("attachment");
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
