/*
 * Makes account records from the signed-in user and carries them to and from their stored JSON
 * text. Reading wraps each array element so that a failing record keeps its own error and its
 * neighbours survive, while writing sends each record through toJSON.
 */
#include "app/accounts/AccountMeta.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "app/accounts/CurrentUserAvatar.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AccountSwitcher");

constexpr int kAvatarSize = 80;

}  // namespace

// The values follow the field order of the struct: id, discrim, name, avatar. The first three are
// all strings, so swapping them would still compile.
AccountMeta AccountMeta::forUser(const ambrell::CurrentUser& user) {
  return AccountMeta{user.id, user.discriminator, user.username, avatarURL(user, kAvatarSize)};
}

AccountMeta AccountMeta::fromJSON(const ambrell::JSONValue& value) {
  const auto object = value.object();
  AccountMeta meta;
  meta.discrim = object.required<std::string>("d");
  meta.name = object.required<std::string>("n");
  const auto avatarText = object.required<std::string>("a");
  meta.id = object.required<std::string>("i");
  meta.avatar = QUrl(QString::fromStdString(avatarText), QUrl::StrictMode);
  if (avatarText.empty() || !meta.avatar.isValid()) {
    // The error is raised on the "a" value itself, which is present because it was read as
    // required above.
    object.find("a")->fail(ambrell::DecodingError::Kind::dataCorrupted, "Not a valid address");
  }
  return meta;
}

boost::json::value AccountMeta::toJSON() const {
  boost::json::object object;
  object["d"] = discrim;
  object["n"] = name;
  // The fully encoded form keeps percent-encoding, so the strict parse in fromJSON can read it
  // back.
  object["a"] = avatar.toString(QUrl::FullyEncoded).toStdString();
  object["i"] = id;
  return object;
}

std::vector<AccountMeta> decodeAccountList(const QByteArray& json) {
  // Empty data returns before the decoder sees it and so is not logged as unreadable.
  if (json.isEmpty()) return {};
  std::vector<ambrell::DecodableThrowable<AccountMeta>> elements;
  try {
    elements = ambrell::JSONDecoder{}.decode<std::vector<ambrell::DecodableThrowable<AccountMeta>>>(
        std::string_view(json.constData(), std::size_t(json.size())));
  } catch (const ambrell::DecodingError& error) {
    log.error("The stored account list is unreadable", {{"error", ambrell::DecodingError::kindName(error.kind())}});
    return {};
  }
  // The index counts stored positions, before anything is dropped: with the second of three
  // records bad, 1 is logged and two records return.
  for (std::size_t index = 0; index < elements.size(); ++index) {
    if (const auto* error = elements[index].error()) {
      log.error("Dropping an unreadable account record",
                {{"index", index}, {"error", ambrell::DecodingError::kindName(error->kind())}});
    }
  }
  return ambrell::decodedElements(elements);
}

QByteArray encodeAccountList(const std::vector<AccountMeta>& accounts) {
  boost::json::array array;
  for (const auto& account : accounts) array.push_back(account.toJSON());
  return QByteArray::fromStdString(boost::json::serialize(array));
}

}  // namespace tarnwick
