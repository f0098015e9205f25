#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QUrl>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/JSONValue.h"
#include "AmbrellCore/models/CurrentUser.h"

namespace tarnwick {

// The display record of one stored account. Stored as a JSON object with the one-letter keys "d",
// "n", "a", "i" (written in that order, read in any), every key required and "a" a valid address.
// Two records are the same account when their ids are equal; the other fields are what the account
// looked like when it last signed in.
struct AccountMeta {
  std::string id;
  std::string discrim;
  std::string name;
  QUrl avatar;  // the avatar at 80 pixels

  // The record of the signed-in user as it is now.
  static AccountMeta forUser(const ambrell::CurrentUser& user);

  bool operator==(const AccountMeta& other) const { return id == other.id; }
  // Whether every field, not only the id, is the same.
  bool sameDisplay(const AccountMeta& other) const {
    return id == other.id && discrim == other.discrim && name == other.name && avatar == other.avatar;
  }

  static AccountMeta fromJSON(const ambrell::JSONValue& value);
  boost::json::value toJSON() const;
};

// The stored list: a JSON array of records. A record that does not read is left out on its own (and
// logged with its position); no data gives nothing, and so does (with an error logged) a value that
// is not an array at all.
std::vector<AccountMeta> decodeAccountList(const QByteArray& json);
QByteArray encodeAccountList(const std::vector<AccountMeta>& accounts);

}  // namespace tarnwick
