// Any bytes as an attachment's file name from the service, read as UTF-8 (as the service's JSON
// gives it) and as UTF-16 units (any text at all), and as the address the file is fetched from. The
// name it is saved under is one file name: not empty, ".", or "..", no "/", no control character (C0,
// DEL, C1), no direction mark or embedding (U+200E/F, U+202A-E, U+2066-9), no leading dot, at most
// 255 bytes of UTF-8, so that joined to a folder it names a file right inside that folder, shown as it
// is and not hidden. It keeps the name: only those characters and the leading dots are dropped, and a
// name too long is cut at the last whole character that fits. Made safe again it stays the same. The
// name of an address is its last path component decoded, so a name sent as that component comes back
// as the name made safe.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <QUrl>

#include "app/media/AttachmentFileNames.h"
#include "tests/fuzz/Require.h"

namespace {

using tarnwick::fuzz::require;

constexpr qsizetype kMaxBytes = 255;
constexpr qsizetype kLongestCharacter = 4;

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }
bool isDirectionControl(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

void checkSafeName(const QString& name, const QString& safe) {
  require(!safe.isEmpty() && safe != QLatin1String(".") && safe != QLatin1String(".."),
          "a safe name is not empty, \".\" or \"..\"");
  require(!safe.contains(u'/') && !safe.contains(QChar(u'\0')), "a safe name holds no \"/\" and no NUL");
  require(std::none_of(safe.begin(), safe.end(), isControl), "a safe name holds no control character");
  require(std::none_of(safe.begin(), safe.end(), isDirectionControl), "a safe name holds no direction control");
  require(!safe.startsWith(u'.'), "a safe name is not hidden");
  const QByteArray bytes = safe.toUtf8();
  require(bytes.size() <= kMaxBytes, "a safe name is at most 255 bytes of UTF-8");
  require(tarnwick::safeFileName(safe) == safe, "a safe name made safe again stays the same");

  const QString folder = QStringLiteral("/var/tmp/attachments/12252026");
  const QString path = folder + u'/' + safe;
  require(QDir::cleanPath(path) == path && QFileInfo(path).fileName() == safe && QFileInfo(path).path() == folder,
          "joined to a folder a safe name is one file right inside it");

  QString kept;
  for (const QChar c : name) {
    if (c != u'/' && !isControl(c) && !isDirectionControl(c) && !(kept.isEmpty() && c == u'.')) kept.append(c);
  }
  const QByteArray keptBytes = kept.toUtf8();
  if (kept.isEmpty()) {
    require(safe == QLatin1String("attachment"), "a name with nothing usable is saved as \"attachment\"");
  } else if (keptBytes.size() <= kMaxBytes) {
    require(bytes == keptBytes, "a name that fits loses only what it may not hold");
  } else {
    require(keptBytes.startsWith(bytes), "a long name is cut, not changed");
    require((static_cast<unsigned char>(keptBytes[bytes.size()]) & 0xC0) != 0x80, "a cut falls between characters");
    require(bytes.size() > kMaxBytes - kLongestCharacter, "a cut keeps every whole character that fits");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* chars = reinterpret_cast<const char*>(data);
  const QString name = QString::fromUtf8(chars, qsizetype(size));
  checkSafeName(name, tarnwick::safeFileName(name));

  const QString units(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
  checkSafeName(units, tarnwick::safeFileName(units));

  // The name sent as the last component of the address (a "/" in it encoded), and the whole input as
  // an address of its own.
  const QUrl named(QStringLiteral("https://cdn.example/attachments/1/2/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(name)));
  require(tarnwick::safeFileName(named) == tarnwick::safeFileName(name),
          "the name of an address is its last component decoded, made safe");
  const QUrl address(name);
  const QString fromAddress = tarnwick::safeFileName(address);
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  const QString component = decoder(QByteArray::fromPercentEncoding(address.fileName(QUrl::FullyEncoded).toUtf8()));
  checkSafeName(component, fromAddress);
  return 0;
}
