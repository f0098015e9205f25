#include "AmbrellCore/util/Base64.h"

#include <QByteArray>

namespace ambrell {

namespace {

QByteArray viewOf(std::string_view bytes) {
  return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  return viewOf(bytes).toBase64().toStdString();
}

std::optional<std::string> decodeBase64(std::string_view text) {
  // Qt also takes text without its padding; the strict form requires it.
  if (text.size() % 4 != 0) return std::nullopt;
  auto result = QByteArray::fromBase64Encoding(viewOf(text), QByteArray::AbortOnBase64DecodingErrors);
  if (!result) return std::nullopt;
  return result.decoded.toStdString();
}

}  // namespace ambrell
