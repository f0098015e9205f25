/*
 * Adapts the emoji and badge rules to argument types that QML can pass, keeping no state between
 * calls.
 */
#include "app/message/MessageDisplay.h"

#include "app/message/EmojiText.h"
#include "app/message/NonUserBadgeContent.h"

namespace tarnwick {

namespace {

std::optional<ambrell::UserFlags> flagsOf(const QVariant& flags) {
  bool isNumber = false;
  const qlonglong raw = flags.toLongLong(&isNumber);
  // Undefined, null and text that is no number all count as absent flags, while 0 stays a present
  // value with no flag set.
  if (!flags.isValid() || flags.isNull() || !isNumber) return std::nullopt;
  return ambrell::UserFlags{int64_t(raw)};
}

}  // namespace

bool MessageDisplay::containsOnlyEmoji(const QString& text) const { return tarnwick::containsOnlyEmoji(text); }

bool MessageDisplay::nonUserBadgeShowsCheckmark(const QVariant& flags) const {
  return NonUserBadgeContent::of(flagsOf(flags), false).checkmark;
}

QString MessageDisplay::nonUserBadgeTextKey(bool isWebhook) const { return NonUserBadgeContent::of(std::nullopt, isWebhook).textKey; }

}  // namespace tarnwick
