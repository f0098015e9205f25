/*
 * Draws one index from 0 to 61 per character from the system generator and appends that letter or
 * digit, so a count of zero gives an empty string.
 */
#include "AmbrellCore/util/RandomString.h"

#include <cassert>
#include <string_view>

#include <QRandomGenerator>

namespace ambrell {

std::string randomString(int count) {
  assert(count >= 0);
  static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text;
  text.reserve(static_cast<std::size_t>(count));
  auto* source = QRandomGenerator::system();
  for (int index = 0; index < count; ++index) text += alphabet[source->bounded(int(alphabet.size()))];
  return text;
}

}  // namespace ambrell
