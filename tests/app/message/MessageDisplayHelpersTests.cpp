/*
 * Table tests for three small display decisions that need no window: whether a text is made of
 * emoji alone, what label a channel gets, and what a non-user badge says. Each test feeds plain
 * values to one function and compares the result, so a new rule is covered by adding a row.
 */
#include <QString>

#include <gtest/gtest.h>

#include "app/message/ChannelLabel.h"
#include "app/message/EmojiText.h"
#include "app/message/NonUserBadgeContent.h"

namespace tarnwick {
namespace {

TEST(ContainsOnlyEmoji, ByCharacterWithTheEmojiPropertyAndTheU238DBound) {
  struct Case {
    const char16_t* text;
    bool emojiOnly;
  };
  // A character below U+238D, such as 1, # or ©, counts when U+FE0F follows it and not when it
  // stands alone. Sequences joined by U+200D, skin tones and flag pairs count as emoji too. One
  // letter or space anywhere makes the answer false, and so does an empty text.
  const Case cases[] = {
      {u"", false},
      {u"1", false},
      {u"#", false},
      {u"*", false},
      {u"1\uFE0F\u20E3", true},       // keycap one
      {u"#\uFE0F\u20E3*\uFE0F\u20E3", true},
      {u"\u00A9", false},             // © alone is below U+238D
      {u"\u00A9\uFE0F", true},
      {u"\u231A", false},             // ⌚ alone too
      {u"\u231A\uFE0F", true},
      {u"\u2122", false},
      {u"\U0001F600", true},
      {u"\U0001F600\U0001F600\U0001F600", true},
      {u"\U0001F44D\U0001F3FD", true},                    // thumbs up with a skin tone
      {u"\U0001F1E9\U0001F1EA", true},                    // a flag
      {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},  // a family
      {u"\u2764\uFE0F", true},
      {u"\U0001F600a", false},
      {u"a\U0001F600", false},
      {u"\U0001F600 \U0001F600", false},
      {u"\u3042", false},
  };
  for (const Case& c : cases) {
    // fromUtf16 without a length reads up to the terminating null, so the first row gives an empty
    // string.
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(containsOnlyEmoji(text), c.emojiOnly) << text.toStdString();
  }
}

ambrell::User user(std::string id, std::string username) {
  ambrell::User u;
  u.id = std::move(id);
  u.username = std::move(username);
  return u;
}

TEST(ChannelLabel, NameThenKnownRecipientsThenNothing) {
  // Id 2 is left out on purpose of the lookup: the recipients 3, 2, 1 must give "cy, ann", which
  // follows the order of the recipients, not of the map, and skips the unknown one.
  const ambrell::IDMap<ambrell::User> users = {{"1", user("1", "ann")}, {"3", user("3", "cy")}};
  const auto channel = [](std::optional<std::string> name, std::optional<std::vector<std::string>> recipients) {
    ambrell::Channel c;
    c.id = "9";
    c.name = std::move(name);
    c.recipient_ids = std::move(recipients);
    return c;
  };
  struct Case {
    ambrell::Channel channel;
    std::optional<QString> label;
  };
  // An absent label and an empty one are different results. No label at all is expected when both
  // name and recipients are absent; an empty name, an empty recipient list or recipients that are
  // all unknown give an empty string.
  const Case cases[] = {
      {channel("general", std::vector<std::string>{"1"}), QStringLiteral("general")},
      {channel("", std::nullopt), QString()},
      {channel(std::nullopt, std::vector<std::string>{"3", "2", "1"}), QStringLiteral("cy, ann")},
      {channel(std::nullopt, std::vector<std::string>{"7", "8"}), QString()},
      {channel(std::nullopt, std::vector<std::string>{}), QString()},
      {channel(std::nullopt, std::nullopt), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto label = channelLabel(c.channel, users);
    // Comparing presence first, with an assertion that stops the test, keeps the dereference of
    // c.label below valid.
    ASSERT_EQ(label.has_value(), c.label.has_value());
    if (label) {
      EXPECT_EQ(*label, *c.label);
    }
  }
}

TEST(NonUserBadge, CheckmarkForVerifiedBotsAndWebhookWhateverTheFlags) {
  using ambrell::UserFlags;
  struct Case {
    std::optional<UserFlags> flags;
    bool isWebhook;
    bool checkmark;
    const char* text;
  };
  // The verifiedBot bit decides the checkmark, also when other bits are set beside it, and absent
  // flags behave like empty ones. The text depends on isWebhook alone, so a webhook with that bit
  // has both the checkmark and "Webhook".
  const Case cases[] = {
      {std::nullopt, false, false, "Bot"},
      {UserFlags{}, false, false, "Bot"},
      {UserFlags::verifiedBot, false, true, "Bot"},
      {UserFlags::verifiedBot | UserFlags::staff, false, true, "Bot"},
      {UserFlags::verifiedDeveloper | UserFlags::botHTTPInteractions, false, false, "Bot"},
      {UserFlags::verifiedBot, true, true, "Webhook"},
      {std::nullopt, true, false, "Webhook"},
  };
  for (const Case& c : cases) {
    const auto content = NonUserBadgeContent::of(c.flags, c.isWebhook);
    EXPECT_EQ(content.checkmark, c.checkmark);
    EXPECT_EQ(content.textKey.toStdString(), c.text);
  }
}

}  // namespace
}  // namespace tarnwick
