/*
 * Works out the parts of a recorded request on demand, from the stored target, headers or body,
 * and keeps no parsed copy. The API accessors share one prefix pattern, and a path that does not
 * match it has no version and an empty API path.
 */
#include "tests/fakeservice/rest/RecordedRequest.h"

#include <QRegularExpression>

#include <boost/json.hpp>

namespace fakeservice {

namespace {

const QRegularExpression& apiPrefix() {
  // At most three digits, so the version fits an int.
  static const QRegularExpression prefix(QStringLiteral("^/api/v([0-9]{1,3})/"));
  return prefix;
}

QString formDecoded(QByteArray text) {
  // Plus signs are replaced before decoding, so an escaped one survives: "a%2Bb+c" becomes "a+b
  // c".
  text.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

}  // namespace

QByteArray RecordedRequest::path() const {
  const qsizetype mark = target.indexOf('?');
  return mark < 0 ? target : target.left(mark);
}

bool RecordedRequest::hasQuery() const {
  return target.contains('?');
}

QByteArray RecordedRequest::rawQuery() const {
  const qsizetype mark = target.indexOf('?');
  return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

std::vector<std::pair<QString, QString>> RecordedRequest::queryItems() const {
  std::vector<std::pair<QString, QString>> items;
  const QByteArray query = rawQuery();
  if (query.isEmpty()) return items;
  for (const QByteArray& item : query.split('&')) {
    const qsizetype equals = item.indexOf('=');
    if (equals < 0) items.emplace_back(formDecoded(item), QString());
    else items.emplace_back(formDecoded(item.left(equals)), formDecoded(item.mid(equals + 1)));
  }
  return items;
}

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const {
  for (const auto& [headerName, value] : headers)
    if (headerName.compare(name, Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

std::optional<int> RecordedRequest::apiVersion() const {
  const auto match = apiPrefix().match(QString::fromLatin1(path()));
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt();
}

QByteArray RecordedRequest::apiPath() const {
  const auto match = apiPrefix().match(QString::fromLatin1(path()));
  // Latin-1 maps each byte to one character, so the matched length is also a byte offset:
  // "/api/v9/users" loses 8 bytes and leaves "users".
  return match.hasMatch() ? path().mid(match.capturedLength()) : QByteArray();
}

QString RecordedRequest::decodedApiPath() const {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(apiPath()));
}

std::optional<boost::json::value> RecordedRequest::json() const {
  return parseJSON(body);
}

std::optional<boost::json::value> parseJSON(QByteArrayView text) {
  boost::json::error_code error;
  // The overload with an error code reports bad text instead of throwing; text left over after the
  // value is an error too.
  auto value = boost::json::parse(std::string_view(text.data(), std::size_t(text.size())), error);
  if (error) return std::nullopt;
  return value;
}

}  // namespace fakeservice
