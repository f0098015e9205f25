#include "app/profiles/ProfileKey.h"

#include <QByteArrayView>
#include <QHashFunctions>

namespace tarnwick {

namespace {

QByteArrayView bytes(const std::string& text) { return QByteArrayView(text.data(), qsizetype(text.size())); }

}  // namespace

std::size_t qHash(const ProfileKey& key, std::size_t seed) noexcept {
  if (key.guildID) return qHashMulti(seed, 1, bytes(*key.guildID), bytes(key.userID));
  return qHashMulti(seed, 0, bytes(key.userID));
}

}  // namespace tarnwick
