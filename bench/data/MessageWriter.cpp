/*
 * Makes the JSON of one chat message at a time, with its optional parts decided by chance.
 * messageObject calls messageWithReplies, which picks an author for the place, gathers text,
 * mentions, attachments and embeds into one object, and then adds the keys that only some messages
 * have. A reply calls the same method once more for the message it answers, with replying switched
 * off, so the nesting ends after one level. A null guild in the place means a direct message,
 * which gets no role mentions, custom emoji or member record.
 */
#include "bench/data/MessageWriter.h"

#include <boost/json/array.hpp>

#include "bench/data/People.h"

namespace tarnwick::bench {

namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// Both hosts end in .invalid, a domain reserved so that it does not resolve; a client that follows
// these addresses reaches no real server.
const std::string kCDN = "https://cdn.example.invalid";
const std::string kMediaProxy = "https://media.example.invalid";

// An image as embeds carry it, with the blur placeholder the service adds.
object embedImage(RandomSource& r, const std::string& url) {
  return object{{"url", url},
                {"proxy_url", kMediaProxy + "/external/" + r.hex(40) + "/" + url.substr(8)},
                {"width", r.between(200, 1920)},
                {"height", r.between(200, 1080)},
                {"placeholder", r.hex(24)},
                {"placeholder_version", 1},
                {"content_scan_version", 1},
                {"flags", 0}};
}

std::string pageAddress(RandomSource& r) { return "https://" + name(r, '-') + ".example.com/" + name(r, '/') + "/" + r.hex(8); }

object botEmbed(RandomSource& r) {
  array fields;
  for (int64_t field = r.skewed(0, 6); field > 0; --field) {
    fields.push_back(object{{"name", words(r, 2)}, {"value", words(r, static_cast<int>(r.between(1, 12)))}, {"inline", r.chance(0.5)}});
  }
  // Footer and author share this icon address, yet each gets a proxy address of its own.
  const std::string icon = pageAddress(r) + ".png";
  object embed{{"type", "rich"},
               {"title", words(r, static_cast<int>(r.between(2, 8)))},
               {"description", words(r, static_cast<int>(r.between(5, 60)))},
               {"color", r.between(0, 0xFFFFFF)},
               {"timestamp", randomDate(r)},
               {"footer", object{{"text", words(r, 3)}, {"icon_url", icon}, {"proxy_icon_url", kMediaProxy + "/" + r.hex(32)}}},
               {"author", object{{"name", name(r, ' ')}, {"icon_url", icon}, {"proxy_icon_url", kMediaProxy + "/" + r.hex(32)}}},
               {"fields", std::move(fields)},
               {"content_scan_version", 1}};
  if (r.chance(0.3)) embed["image"] = embedImage(r, pageAddress(r) + ".jpg");
  return embed;
}

object attachmentObject(RandomSource& r, Snowflakes& ids, const std::string& channelID) {
  // The id is drawn ahead of the object because the download path contains it too. The same path
  // goes under both hosts, so url and proxy_url differ in the host alone.
  const std::string id = ids.random(r);
  const bool image = r.chance(0.7);
  const std::string filename = name(r, '_') + (image ? ".png" : ".pdf");
  const std::string path = "/attachments/" + channelID + "/" + id + "/" + filename + "?ex=" + r.hex(8) + "&is=" +
                           r.hex(8) + "&hm=" + r.hex(64) + "&";
  object attachment{{"id", id},
                    {"filename", filename},
                    {"size", r.skewed(1000, 25000000)},
                    {"url", kCDN + path},
                    {"proxy_url", kMediaProxy + path},
                    {"content_type", image ? "image/png" : "application/pdf"},
                    {"content_scan_version", 1},
                    {"flags", 0}};
  // Only pictures have dimensions and a placeholder; for a PDF these keys are absent, not null.
  if (image) {
    attachment["width"] = r.between(100, 4000);
    attachment["height"] = r.between(100, 4000);
    attachment["placeholder"] = r.hex(24);
    attachment["placeholder_version"] = 1;
  }
  return attachment;
}

// Returns a reference into world, which must outlive its use. In a guild the author is one of its
// members; in a direct message it is the account or the recipient with equal chance.
const Person& authorOf(RandomSource& r, const World& world, const MessagePlace& place) {
  if (place.guild) return world.people[r.pick(place.guild->members)];
  return r.chance(0.5) ? world.account : world.people[place.recipient];
}

// Declared ahead because messageObject calls it before its definition further down.
object messageWithReplies(RandomSource& r, Snowflakes& ids, const World& world, const MessagePlace& place,
                          MessageForm form, int64_t unixMs, bool mayReply);

}  // namespace

object linkEmbed(RandomSource& r) {
  const std::string url = pageAddress(r);
  object embed{{"type", r.chance(0.7) ? "article" : "link"},
               {"url", url},
               {"title", words(r, static_cast<int>(r.between(3, 12)))},
               {"description", words(r, static_cast<int>(r.between(10, 50)))},
               {"provider", object{{"name", name(r, ' ')}, {"url", "https://example.com"}}},
               {"thumbnail", embedImage(r, url + ".jpg")},
               {"content_scan_version", 1}};
  if (r.chance(0.3)) embed["color"] = r.between(0, 0xFFFFFF);
  return embed;
}

object messageObject(RandomSource& r, Snowflakes& ids, const World& world, const MessagePlace& place, MessageForm form,
                     int64_t unixMs) {
  return messageWithReplies(r, ids, world, place, form, unixMs, true);
}

namespace {

object messageWithReplies(RandomSource& r, Snowflakes& ids, const World& world, const MessagePlace& place,
                          MessageForm form, int64_t unixMs, bool mayReply) {
  const Person& author = authorOf(r, world, place);
  std::string content = words(r, static_cast<int>(r.skewed(0, 60)));
  array mentions;
  if (r.chance(0.1)) {
    // Each mention goes in front of the text but at the end of the list. Drawing A and then B
    // gives a text that starts with B, then A, while mentions holds A, B. In a direct message each
    // round names the recipient.
    for (int64_t mention = r.between(1, 3); mention > 0; --mention) {
      const Person& mentioned = place.guild ? world.people[r.pick(place.guild->members)] : world.people[place.recipient];
      content = "<@" + mentioned.id + "> " + content;
      mentions.push_back(messageUser(mentioned));
    }
  }
  array mentionRoles;
  // Index 0 is the @everyone role, so the first role to mention is at 1 and the guild needs more
  // than one. The chance is tested last, so a place without such a role uses up no draw.
  if (place.guild && place.guild->roleIDs.size() > 1 && r.chance(0.05)) mentionRoles.push_back(value(place.guild->roleIDs[1]));
  array attachments;
  if (r.chance(0.2)) {
    for (int64_t attachment = r.skewed(1, 4); attachment > 0; --attachment) {
      attachments.push_back(attachmentObject(r, ids, place.channelID));
    }
  }
  array embeds;
  // A bot that misses the first draw still takes the second: 80% of bot messages get a rich embed
  // and 0.2 × 0.15 = 3% a link embed.
  if (author.bot && r.chance(0.8)) embeds.push_back(botEmbed(r));
  else if (r.chance(0.15)) embeds.push_back(linkEmbed(r));

  // Settled before the object is built because the type depends on it: 19 marks a reply, 0 an
  // ordinary message.
  const bool reply = mayReply && r.chance(0.15);
  // The id and the timestamp come from the same unixMs. The timestamp adds at most 999
  // microseconds, so both stay within one millisecond.
  object message{{"type", reply ? 19 : 0},
                 {"content", std::move(content)},
                 {"mentions", std::move(mentions)},
                 {"mention_roles", std::move(mentionRoles)},
                 {"attachments", std::move(attachments)},
                 {"embeds", std::move(embeds)},
                 {"timestamp", serviceDate(unixMs * 1000 + r.between(0, 999))},
                 {"edited_timestamp", nullptr},
                 {"flags", 0},
                 {"components", array{}},
                 {"id", ids.at(unixMs)},
                 {"channel_id", place.channelID},
                 {"author", messageUser(author)},
                 {"pinned", false},
                 {"mention_everyone", false},
                 {"tts", false}};
  if (author.bot && r.chance(0.3)) {
    // A button, type 2, has to sit inside an action row, type 1, hence the two levels of
    // components.
    message["components"] = array{object{
        {"type", 1},
        {"id", 1},
        {"components", array{object{{"type", 2}, {"id", 2}, {"style", 1}, {"label", words(r, 2)}, {"custom_id", r.hex(16)}}}}}};
  }
  if (r.chance(0.1)) {
    array reactions;
    for (int64_t reaction = r.skewed(1, 6); reaction > 0; --reaction) {
      // Kept in a variable so that count and the normal part of count_details agree; the burst
      // part is zero.
      const int64_t count = r.skewed(1, 40);
      const bool custom = place.guild && r.chance(0.3);
      reactions.push_back(object{
          {"emoji", custom ? object{{"id", ids.random(r)}, {"name", name(r, '_')}} : object{{"id", nullptr}, {"name", "👍"}}},
          {"count", count},
          {"count_details", object{{"burst", 0}, {"normal", count}}},
          {"burst_colors", array{}},
          {"me_burst", false},
          {"burst_me", false},
          {"me", r.chance(0.3)},
          {"burst_count", 0}});
    }
    message["reactions"] = std::move(reactions);
  }
  if (r.chance(0.03)) {
    message["sticker_items"] = array{object{{"id", ids.random(r)}, {"name", name(r, ' ')}, {"format_type", 1}}};
  }
  // The history form keeps the nonce, guild id and member record out of the answered message even
  // when the reply itself is in gateway form.
  if (reply) {
    // The answered message is an older one of the same channel, carried without what it answered.
    object answered =
        messageWithReplies(r, ids, world, place, MessageForm::history, unixMs - r.between(1000, 86400000), false);
    // The answered message's id is read here, before the object is moved into the reply.
    object reference{{"type", 0}, {"channel_id", place.channelID}, {"message_id", answered.at("id")}};
    if (place.guild) reference["guild_id"] = place.guild->id;
    message["message_reference"] = std::move(reference);
    message["referenced_message"] = std::move(answered);
  }
  // The member record is made without a user, since the author key already carries the same
  // person.
  if (form == MessageForm::gateway) {
    message["nonce"] = ids.at(unixMs);
    if (place.guild) {
      message["guild_id"] = place.guild->id;
      message["member"] = memberObject(r, place.guild->roleIDs, author, MemberUser::none);
    }
  }
  return message;
}

}  // namespace

}  // namespace tarnwick::bench
