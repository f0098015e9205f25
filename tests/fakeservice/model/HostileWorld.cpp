/*
 * Extends the demo world with a guild of extreme content and returns it as a ServiceModel.
 * hostileWorld parses the built-in demo JSON, lets HostileWorldBuilder append users, a guild and
 * messages to that object in place, and serializes the result for the model to read. The texts
 * come from small generators that repeat or cycle units up to a wanted length. Messages with lone
 * surrogates are added last, straight to the finished model, because they cannot pass through the
 * JSON text.
 */
#include "tests/fakeservice/model/HostileWorld.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>

#include <QFile>

#include <boost/json.hpp>

#include "tests/fakeservice/model/Snowflake.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// Also the id of the guild's @everyone role in addGuild.
constexpr const char* kGuildID = "1245000000000000000";
// 2024-06-01 00:00 UTC: the hostile messages are a second apart from here.
constexpr int64_t kFirstMessageMillis = 1'717'200'000'000;

// The index of a name gives both the channel's position and the end of its id, so inserting a name
// in the middle changes the ids of the channels after it.
const std::array<const char*, 12> kChannels = {"flags",         "long-runs",  "nested-markdown", "limits",
                                               "replies",       "names",      "embeds",          "unknown-codes",
                                               "surrogates",    "file-names", "unicode",         "many"};

// Users of the hostile guild besides the demo world's.
constexpr const char* kLineBreakUser = "1245000000000001001";
constexpr const char* kLongNameUser = "1245000000000001002";
constexpr const char* kOverrideUser = "1245000000000001003";
constexpr const char* kStatusUser = "1245000000000001004";

std::string repeated(const std::string& unit, std::size_t count) {
  std::string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// `count` characters (code points) of `units` cycled: each unit one character.
std::string cycled(const std::vector<std::string>& units, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += units[i % units.size()];
  return text;
}

// The UTF-8 of a code point, surrogates included in the three-byte form the double keeps them in.
std::string utf8(char32_t c) {
  // Nothing is rejected here, which is what lets surrogates through: 0xD800 becomes ED A0 80. An
  // ordinary character of the same length, 0x202E, becomes E2 80 AE.
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// A flag is two regional indicator symbols, counted from U+1F1E6 for 'A': "DE" gives U+1F1E9
// U+1F1EA. `country` must start with two capital ASCII letters; nothing checks this.
std::string flag(const char* country) { return utf8(0x1F1E6 + char32_t(country[0] - 'A')) + utf8(0x1F1E6 + char32_t(country[1] - 'A')); }

// Counts flags, not characters. Each is two code points and eight bytes of UTF-8, so 2,000 flags
// are 4,000 code points.
std::string flags(std::size_t count) {
  static const char* countries[] = {"DE", "FR", "JP", "GB", "IT", "ES", "CA", "BR", "IN", "US", "NO", "KE", "MX", "NZ"};
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += flag(countries[i % std::size(countries)]);
  return text;
}

// Words of `length` characters in all, a line break after every twelfth.
std::string words(std::size_t length) {
  static const char* vocabulary[] = {"trail", "river", "summit", "ridge", "meadow", "cairn", "scree", "valley"};
  std::string text;
  for (std::size_t i = 0; text.size() < length; ++i) {
    text += vocabulary[i % std::size(vocabulary)];
    text += i % 12 == 11 ? "\n" : " ";
  }
  // The loop overshoots by up to a word, and the cut may fall inside one. The vocabulary is ASCII,
  // so `length` is both bytes and characters.
  text.resize(length);
  return text;
}

// Markdown that nests every kind of span the converter knows, `length` characters of it.
std::string nestedMarkdown(std::size_t length) {
  // The cut can fall inside a unit and leave its last spans open. All of it is ASCII, so substr
  // cannot split a character.
  const std::string unit = "***__~~`a`~~__*** [**link** _b_](https://example.test/a?b=1) ~~*c*~~ `d` <https://e.test> ";
  return repeated(unit, length / unit.size() + 1).substr(0, length);
}

// The densest markdown per character: every character in a span of its own, each a change of
// format for the layout.
std::string denseMarkdown(std::size_t length) {
  // The unit has 24 characters. For 4,000 the division gives 166, the extra one makes 167 units or
  // 4,008 characters, and substr trims them to 4,000.
  const std::string unit = "*a*_b_**c**~~d~~`e`__f__";
  return repeated(unit, length / unit.size() + 1).substr(0, length);
}

// Edits the caller's world through a reference, so the object must outlive the builder. It expects
// the arrays "users", "presences", "guilds" and "messages" and a "current_user" to be there
// already, as at() throws otherwise. Run build() once per world: a second run would append the
// same users and guild again.
class HostileWorldBuilder {
 public:
  explicit HostileWorldBuilder(json::object& world) : world_(world) {}

  void build() {
    // The order of the channel calls decides the message ids, since one counter runs through all
    // of them: a message added to an early channel shifts the ids of those filed later. The
    // "surrogates" channel gets its messages in hostileWorld instead.
    addUsers();
    addGuild();
    flagsChannel();
    longRunsChannel();
    nestedMarkdownChannel();
    limitsChannel();
    repliesChannel();
    namesChannel();
    embedsChannel();
    unknownCodesChannel();
    fileNamesChannel();
    unicodeChannel();
    manyChannel();
  }

 private:
  std::string currentUserID() const { return std::string(world_.at("current_user").at("id").as_string()); }

  void addUsers() {
    auto& users = world_.at("users").as_array();
    const auto user = [&](const char* id, std::string name) {
      users.push_back(json::object{{"id", id}, {"username", std::move(name)}, {"discriminator", "0"},
                                   {"global_name", nullptr}, {"avatar", nullptr}, {"public_flags", 0}});
    };
    user(kLineBreakUser, "two\nlines\r\nthree");
    user(kLongNameUser, std::string(100'000, 'N'));
    // U+202E turns the display order of what follows, so this name appears as "evilexe.txt" where
    // the override is honoured.
    user(kOverrideUser, "evil" + utf8(0x202E) + "txt.exe");
    user(kStatusUser, "streamer");
    // The last message of the unknown-codes channel is by this user and relies on this presence.
    world_.at("presences").as_array().push_back(
        json::object{{"user_id", kStatusUser}, {"status", "streaming"}, {"client_status", {{"desktop", "streaming"}}}});
  }

  void addGuild() {
    json::array channels;
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
      channels.push_back(json::object{{"id", hostileChannelID(kChannels[i])}, {"type", 0}, {"name", kChannels[i]},
                                      {"position", int(i)}, {"permission_overwrites", json::array()}, {"nsfw", false},
                                      {"flags", 0}, {"rate_limit_per_user", 0}});
    }
    json::array members;
    const auto member = [&](const std::string& id, json::value nick) {
      members.push_back(json::object{{"user_id", id}, {"roles", json::array()}, {"joined_at", "2024-05-01T12:00:00.000000+00:00"},
                                     {"nick", std::move(nick)}, {"avatar", nullptr}, {"pending", false},
                                     {"premium_since", nullptr}, {"flags", 0}});
    };
    // The account's own id comes from the demo world and serves again as owner_id below, so the
    // guild belongs to the current user.
    member(currentUserID(), nullptr);
    member(kLineBreakUser, "nick\nwith\nbreaks");
    member(kLongNameUser, json::string(100'000, 'n'));
    member(kOverrideUser, nullptr);
    member(kStatusUser, nullptr);
    // `channels` and `members` are moved into the guild, so the `member` helper, which appends to
    // `members`, must not be called after this.
    world_.at("guilds").as_array().push_back(json::object{
        {"id", kGuildID},
        {"name", "Hostile content"},
        {"icon", nullptr},
        {"owner_id", currentUserID()},
        {"features", json::array()},
        {"verification_level", 0},
        {"default_message_notifications", 1},
        {"explicit_content_filter", 0},
        {"mfa_level", 0},
        {"nsfw_level", 0},
        {"premium_tier", 0},
        {"premium_subscription_count", 0},
        {"preferred_locale", "en-US"},
        {"system_channel_id", nullptr},
        {"rules_channel_id", nullptr},
        {"roles", json::array{json::object{{"id", kGuildID}, {"name", "@everyone"}, {"color", 0}, {"hoist", false},
                                           {"position", 0}, {"permissions", "1071698660929"}, {"managed", false},
                                           {"mentionable", false}, {"flags", 0}}}},
        {"channels", std::move(channels)},
        {"members", std::move(members)}});
  }

  // Files a message in the channel, a second after the one before; its id.
  std::string message(const char* channel, std::string content, json::object extra = {}, const char* author = nullptr) {
    // Message n lies n seconds after the first, so the one filed with the counter at 60 is from
    // 00:01:00. Ids come from these times and thus follow the order of filing.
    const std::string id = std::to_string(snowflake::fromUnixMillis(kFirstMessageMillis + 1000 * messages_++));
    json::object stored{{"id", id}, {"channel_id", hostileChannelID(channel)},
                        {"author_id", author ? std::string(author) : "452441250201731074"}, {"content", std::move(content)}};
    // Extra fields are written last, so a key that is also set above would replace the default.
    for (auto& field : extra) stored[field.key()] = std::move(field.value());
    world_.at("messages").as_array().push_back(std::move(stored));
    return id;
  }

  json::object attachment(const std::string& name, const std::string& text) {
    // Attachments count separately from messages, starting 500,000 above the first message's id,
    // so the same name can be attached repeatedly under different ids.
    return {{"id", std::to_string(snowflake::fromUnixMillis(kFirstMessageMillis) + 500'000 + attachments_++)},
            {"filename", name}, {"content_type", "text/plain"}, {"text", text}};
  }

  void flagsChannel() {
    message("flags", flags(2000));
    message("flags", flags(1999) + "a");
  }

  void longRunsChannel() {
    // A single word offers no space or line break at which to wrap; the next message has the same
    // length with plenty of both.
    message("long-runs", std::string(100'000, 'w'));
    message("long-runs", words(100'000));
  }

  void nestedMarkdownChannel() {
    for (int i = 0; i < 16; ++i) message("nested-markdown", nestedMarkdown(4000));
  }

  // An embed with every text at its limit, 6,000 characters in all.
  static json::object fullEmbed() {
    // The lengths add up to 6,000: title, author and footer 256 each, two fields of 256 + 1,024,
    // and the 2,672 that remain for the description. A change to one text has to be balanced in
    // another.
    json::array fields;
    for (int i = 0; i < 2; ++i) fields.push_back(json::object{{"name", std::string(256, 'n')}, {"value", std::string(1024, 'v')}, {"inline", true}});
    return {{"type", "rich"},
            {"title", std::string(256, 't')},
            {"description", denseMarkdown(2672)},
            {"color", 3447003},
            {"author", {{"name", std::string(256, 'a')}}},
            {"fields", std::move(fields)},
            {"footer", {{"text", std::string(256, 'f')}}}};
  }

  void limitsChannel() {
    std::string previous;
    for (int i = 0; i < 50; ++i) {
      json::object extra;
      // The messages go in cycles of five: one with an embed, one replying to it, one with an
      // attachment and two with text only. Over 50 messages this makes ten of each special kind.
      if (i % 5 == 0) extra["embeds"] = json::array{fullEmbed()};
      if (i % 5 == 1 && !previous.empty()) extra["reply_to"] = previous;
      if (i % 5 == 2) extra["attachments"] = json::array{attachment("notes-" + std::to_string(i) + ".txt", "notes")};
      previous = message("limits", denseMarkdown(4000), std::move(extra));
    }
  }

  void repliesChannel() {
    std::vector<std::string> quoted;
    // The ids are kept as targets for the replies. With i % 4 choosing among them, each long
    // message is quoted five times.
    for (int i = 0; i < 4; ++i) quoted.push_back(message("replies", words(100'000)));
    for (int i = 0; i < 20; ++i) message("replies", "an answer " + std::to_string(i), {{"reply_to", quoted[std::size_t(i) % quoted.size()]}});
  }

  void namesChannel() {
    message("names", "a name with line breaks, and a nickname with them", {}, kLineBreakUser);
    message("names", "a name and a nickname of 100,000 characters", {}, kLongNameUser);
    message("names", "a name with a direction override", {}, kOverrideUser);
    // The reply brings two hostile names together: its author has the 100,000-character name and
    // the quoted author the one with line breaks.
    const std::string quoted = message("names", "quoted by the next", {}, kLineBreakUser);
    message("names", "a reply to a name with line breaks", {{"reply_to", quoted}}, kLongNameUser);
  }

  void embedsChannel() {
    json::array fields;
    // Fields with even numbers are inline, so both layouts alternate, and each value of 2,000
    // characters contains line breaks from words().
    for (int i = 0; i < 30; ++i) fields.push_back(json::object{{"name", "field " + std::to_string(i)}, {"value", words(2000)}, {"inline", i % 2 == 0}});
    message("embeds", "beyond the limits",
            {{"embeds", json::array{json::object{{"type", "rich"},
                                                 {"title", words(1000)},
                                                 {"description", words(10'000)},
                                                 {"fields", std::move(fields)},
                                                 {"footer", {{"text", std::string(2048, 'F')}}}}}}});
    std::string footer = words(2048);
    // Each line break is replaced by one space, so the footer keeps its 2,048 characters.
    std::replace(footer.begin(), footer.end(), '\n', ' ');
    message("embeds", "a footer at its limit, on one line",
            {{"embeds", json::array{json::object{{"type", "rich"}, {"footer", {{"text", footer}}}, {"timestamp", "2024-06-01T00:00:00.000000+00:00"}}}}});
  }

  void unknownCodesChannel() {
    message("unknown-codes", "a sticker of a format the client does not name",
            {{"sticker_items", json::array{json::object{{"id", "749054660769218631"}, {"name", "gif"}, {"format_type", 4}}}}});
    message("unknown-codes", "a message of a kind the client does not name", {{"type", 99}});
    message("unknown-codes", "an embed of a kind the client does not name",
            {{"embeds", json::array{json::object{{"type", "poll_result"}, {"title", "poll"}}}}});
    message("unknown-codes", "by a member whose status the client does not name", {}, kStatusUser);
  }

  void fileNamesChannel() {
    // The "bell" literal is split in two because a hex escape takes every hex digit after it:
    // unsplit, the d and e of "del" would become part of \x07. U+0085 is a control character too,
    // beyond ASCII.
    message("file-names", "hostile file names",
            {{"attachments", json::array{attachment("line\nfeed\r.txt", "a"), attachment("invoice_" + utf8(0x202E) + "txt.exe", "b"),
                                         attachment(".hidden", "c"), attachment("../../escape.txt", "d"),
                                         attachment(std::string(300, 'x') + ".txt", "e"),
                                         attachment("bell\x07" "del\x7f" + utf8(0x85) + ".txt", "f")}}});
  }

  void unicodeChannel() {
    // All 4,000 acute accents combine with the one "e", so the whole message is a single
    // user-perceived character.
    message("unicode", "e" + repeated(utf8(0x0301), 4000));
    // Woman, zero-width joiner and laptop form one emoji of three code points, 3,000 in all.
    message("unicode", repeated(utf8(0x1F469) + utf8(0x200D) + utf8(0x1F4BB), 1000));
    // Four Hebrew letters and a space, 800 times: 4,000 characters running right to left.
    message("unicode", repeated(utf8(0x05E9) + utf8(0x05DC) + utf8(0x05D5) + utf8(0x05DD) + " ", 800));
    // Neither the override U+202E nor the isolate U+2066 is closed, so the nesting deepens with
    // every repetition.
    message("unicode", repeated(utf8(0x202E) + "abc" + utf8(0x2066), 1000));
    // A thousand of each unit, of which only the "z" is normally visible.
    message("unicode", cycled({utf8(0x200B), "z", utf8(0xFEFF), utf8(0x00AD)}, 4000));
  }

  void manyChannel() {
    // Filed after all other channels, so these messages have the highest ids the builder gives
    // out.
    for (int i = 0; i < 5000; ++i) message("many", "message " + std::to_string(i));
  }

  json::object& world_;
  // Shared by all channels, so no two messages of the builder get the same second.
  int64_t messages_ = 0;
  int attachments_ = 0;
};

json::object demoWorld() {
  QFile file(QStringLiteral(":/fakeservice/demo.json"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the demo world is not compiled in");
  const QByteArray text = file.readAll();
  return json::parse(json::string_view(text.constData(), std::size_t(text.size()))).as_object();
}

}  // namespace

std::string hostileGuildID() { return kGuildID; }

std::string hostileChannelID(const std::string& name) {
  for (std::size_t i = 0; i < kChannels.size(); ++i) {
    // Two digits from 10 up keep the ids equally long: "flags" ends in 10, "surrogates" in 18 and
    // "many" in 21.
    if (name == kChannels[i]) return "12450000000000000" + std::to_string(10 + i);
  }
  throw std::invalid_argument("no hostile channel " + name);
}

ServiceModel hostileWorld() {
  json::object world = demoWorld();
  HostileWorldBuilder(world).build();
  ServiceModel model = ServiceModel::fromJSON(json::serialize(world));
  // Lone surrogates cannot be written in a world file (its reader refuses them, as JSON readers may):
  // they are filed here, in the form the double keeps them in.
  const std::string high = utf8(0xD800), low = utf8(0xDC00);
  const std::string channelID = hostileChannelID("surrogates");
  // 100,000 seconds after the first message, far beyond the 5,111 that the builder files a second
  // apart, so these times cannot collide with its own.
  int64_t millis = kFirstMessageMillis + 100'000'000;
  // In "swapped" the low half comes before the high one, so the two do not form a pair. The last
  // text is ordinary, giving the channel a well-formed message after the broken ones.
  for (const std::string& content : std::vector<std::string>{low, high, "swapped " + low + high, "after an emoji " + utf8(0x1F600) + low,
                                     "and a page of ordinary messages around them"}) {
    const std::string id = std::to_string(snowflake::fromUnixMillis(millis += 1000));
    model.ids().observe(snowflake::parse(id).value_or(0));
    model.addMessage(json::object{{"id", id}, {"channel_id", channelID}, {"author_id", "452441250201731074"}, {"content", content}});
  }
  return model;
}

}  // namespace fakeservice
