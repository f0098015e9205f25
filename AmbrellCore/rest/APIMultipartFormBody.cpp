#include <QFile>
#include <QFileInfo>

#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/util/MimeType.h"

namespace ambrell {

namespace {

constexpr char kCRLF[] = "\r\n";

// A name goes inside a quoted header value: a quote, CR or LF in it would end the value or the header
// line and let the name write headers of its own. They are escaped as browsers do.
QByteArray dispositionFileName(const QString& name) {
  QByteArray escaped;
  for (const char byte : name.toUtf8()) {
    switch (byte) {
      case '"': escaped += "%22"; break;
      case '\r': escaped += "%0D"; break;
      case '\n': escaped += "%0A"; break;
      default: escaped += byte;
    }
  }
  return escaped;
}

// The whole file, or nothing when it is missing, a folder or unreadable.
std::optional<QByteArray> wholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray contents = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return contents;
}

}  // namespace

QByteArray DiscordREST::createMultipartBody(const std::optional<QByteArray>& json, const QByteArray& boundary,
                                            const std::vector<QUrl>& attachments) {
  QByteArray body;
  for (std::size_t position = 0; position < attachments.size(); ++position) {
    const QString localPath = attachments[position].toLocalFile();
    const QString name = QFileInfo(localPath).fileName();
    if (name.isEmpty()) continue;

    const std::optional<QByteArray> contents = wholeFile(localPath);
    if (!contents) {
      log.error("Could not get data of attachment #" + std::to_string(position));
      continue;
    }

    body += "--" + boundary + kCRLF;
    body += "Content-Disposition: form-data; name=\"files[" + QByteArray::number(qulonglong(position)) +
            "]\"; filename=\"" + dispositionFileName(name) + "\"" + kCRLF;
    body += "Content-Type: " + mimeType(name).toUtf8() + kCRLF + kCRLF;
    body += *contents;
    body += kCRLF;
  }
  if (json) {
    body += "--" + boundary + kCRLF;
    body += "Content-Disposition: form-data; name=\"payload_json\"\r\nContent-Type: application/json\r\n\r\n";
    body += *json;
    body += kCRLF;
  }
  body += "--" + boundary + "--" + kCRLF;
  return body;
}

}  // namespace ambrell
