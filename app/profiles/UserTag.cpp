#include "app/profiles/UserTag.h"

namespace tarnwick {

namespace {

// The service's discriminator of an account that has moved to a unique name.
constexpr std::string_view kNoDiscriminator = "0";

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QString shownTag(std::string_view discriminator) {
  if (discriminator.empty() || discriminator == kNoDiscriminator) return {};
  return u'#' + fromUtf8(discriminator);
}

QString copiedTag(std::string_view username, std::string_view discriminator) {
  return fromUtf8(username) + shownTag(discriminator);
}

}  // namespace tarnwick
