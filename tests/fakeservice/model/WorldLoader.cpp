/*
 * Builds a ServiceModel from JSON text, with three ways in (text, a file and the built-in demo)
 * that end in the same load. The sections are read in a fixed order, because references are looked
 * up in the model as filled so far: accounts and users come before whatever names them, channels
 * before messages, and replies are checked once all messages are in. Records mostly stay the JSON
 * given, with some absent fields filled in for later readers. A mistake throws and ends the load,
 * so no half-filled model gets out.
 */
#include <set>
#include <stdexcept>

#include <QFile>

#include <boost/json.hpp>

#include "tests/fakeservice/model/DrawnFiles.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/ServiceModel.h"
#include "tests/fakeservice/model/UserSettingsProto.h"

namespace fakeservice {

namespace json = boost::json;

// Reads a world file into a ServiceModel and checks that everything it refers to exists, so that
// a mistake in a world file shows at start-up and not as a puzzling answer later.
class WorldLoader {
 public:
  static ServiceModel load(std::string_view text) {
    json::error_code error;
    const json::value root = json::parse(text, error);
    if (error) fail("not valid JSON: " + error.message());
    WorldLoader loader;
    loader.read(objectOf(root, "the world"));
    // A member is not moved by a plain return, so without std::move this would ask for a copy of
    // the whole model.
    return std::move(loader.model_);
  }

 private:
  [[noreturn]] static void fail(const std::string& what) {
    throw std::invalid_argument("world: " + what);
  }

  static const json::object& objectOf(const json::value& value, const std::string& where) {
    if (!value.is_object()) fail(where + " must be an object");
    return value.get_object();
  }

  // An absent key reads as an empty array, so callers loop without asking first; null or another
  // kind fails. The result refers into `object`, or to the static `none`, so `object` must outlive
  // its use.
  static const json::array& arrayAt(const json::object& object, std::string_view key, const std::string& where) {
    static const json::array none;
    const auto* value = object.if_contains(key);
    if (!value) return none;
    if (!value->is_array()) fail(where + ": \"" + std::string(key) + "\" must be an array");
    return value->get_array();
  }

  static std::string requiredText(const json::object& object, std::string_view key, const std::string& where) {
    const auto* value = object.if_contains(key);
    if (!value || !value->is_string() || value->get_string().empty())
      fail(where + " needs the text \"" + std::string(key) + "\"");
    return std::string(value->get_string());
  }

  // Ids stay texts and the parse is only a check. The id must be a JSON text: a bare 42 fails in
  // requiredText.
  static std::string requiredID(const json::object& object, std::string_view key, const std::string& where) {
    std::string id = requiredText(object, key, where);
    if (!snowflake::parse(id)) fail(where + ": \"" + std::string(key) + "\" is not a decimal id");
    return id;
  }

  void requireUser(const std::string& id, const std::string& where) const {
    if (!model_.user(id)) fail(where + " names the unknown user " + id);
  }

  void read(const json::object& root) {
    static const std::set<std::string_view> keys = {"current_user", "accounts", "users", "friends", "presences",
                                                    "guilds", "private_channels", "messages", "read_state",
                                                    "invites", "settings"};
    // A misspelt key, say "friend", would otherwise count as an absent section and quietly leave
    // the world without friends.
    for (const auto& member : root)
      if (!keys.contains(member.key())) fail("unknown key \"" + std::string(member.key()) + "\"");

    const auto* current = root.if_contains("current_user");
    if (!current) fail("needs \"current_user\"");
    readUser(objectOf(*current, "current_user"), "current_user");
    // readUser only checks. The record must be stored before the sections below, which compare ids
    // with currentUserID() and look for this account among each guild's members.
    model_.currentUser_ = current->get_object();

    // Accounts go first because readAccount also enters its user in users_; the same id under
    // "users" is then caught as listed twice.
    for (const auto& account : arrayAt(root, "accounts", "the world")) readAccount(objectOf(account, "an account"));
    for (const auto& user : arrayAt(root, "users", "the world")) {
      const auto& record = objectOf(user, "a user");
      const std::string id = readUser(record, "a user");
      if (id == model_.currentUserID() || model_.users_.contains(id)) fail("user " + id + " is listed twice");
      model_.users_[id] = record;
    }
    for (const auto& id : arrayAt(root, "friends", "the world")) {
      if (!id.is_string()) fail("friends must be user ids");
      const std::string friendID(id.get_string());
      requireUser(friendID, "friends");
      model_.friends_.push_back(friendID);
    }
    for (const auto& presence : arrayAt(root, "presences", "the world")) readPresence(objectOf(presence, "a presence"));
    for (const auto& guild : arrayAt(root, "guilds", "the world")) readGuild(objectOf(guild, "a guild"));
    for (const auto& channel : arrayAt(root, "private_channels", "the world"))
      readPrivateChannel(objectOf(channel, "a private channel"));
    for (const auto& message : arrayAt(root, "messages", "the world")) readMessage(objectOf(message, "a message"));
    checkReplies();
    for (const auto& entry : arrayAt(root, "read_state", "the world")) readReadState(objectOf(entry, "a read state"));
    for (const auto& invite : arrayAt(root, "invites", "the world")) readInvite(objectOf(invite, "an invite"));
    if (const auto* settings = root.if_contains("settings")) {
      try {
        // Kept as encoded bytes under the settings type, 1. The encoder's own exception is caught
        // so that fail can put "world: " before its text.
        model_.settings_[1] = encodeUserSettings(objectOf(*settings, "settings"));
      } catch (const std::invalid_argument& error) {
        fail(error.what());
      }
    }
  }

  // Checks the record and hands back its id, but stores nothing: the caller decides where it goes.
  // The discriminator must be a text too, so "0" passes and the number 0 fails.
  static std::string readUser(const json::object& user, const std::string& where) {
    const std::string id = requiredID(user, "id", where);
    requiredText(user, "username", where + " " + id);
    requiredText(user, "discriminator", where + " " + id);
    return id;
  }

  // A further account: {"token", "user"}, the user being a whole account record. Others know it as
  // one of the world's users.
  void readAccount(const json::object& account) {
    const std::string token = requiredText(account, "token", "an account");
    const auto* user = account.if_contains("user");
    if (!user) fail("the account with the token " + token + " needs \"user\"");
    const std::string id = readUser(objectOf(*user, "an account's user"), "an account");
    // Both id and token must be new: users_ is keyed by id, so assigning would overwrite the
    // earlier record, and a token has to lead to one account.
    if (id == model_.currentUserID() || model_.users_.contains(id)) fail("account " + id + " is listed twice");
    for (const auto& other : model_.furtherAccounts_)
      if (other.token == token) fail("two accounts have the token " + token);
    // The whole record stays with its token, while users_ gets the form publicUserOf makes, so
    // friends, members and authors may name this account like any other user.
    model_.furtherAccounts_.push_back({token, user->get_object()});
    model_.users_[id] = publicUserOf(user->get_object());
  }

  // Takes a copy to edit. The user id becomes the key and leaves the record, and the gaps are
  // filled: {"user_id": "5", "status": "idle"} is stored under "5" with status "idle",
  // client_status {"desktop": "idle"} and an empty activities list. A second presence of the same
  // user replaces the first.
  void readPresence(json::object presence) {
    const std::string userID = requiredID(presence, "user_id", "a presence");
    requireUser(userID, "a presence");
    const std::string status = requiredText(presence, "status", "the presence of " + userID);
    presence.erase("user_id");
    if (!presence.contains("client_status")) presence["client_status"] = json::object{{"desktop", status}};
    if (!presence.contains("activities")) presence["activities"] = json::array();
    model_.presences_[userID] = std::move(presence);
  }

  // Fills the gaps in a copy of the record. user_id stays in it, since the invite route reads it
  // to find each member's presence.
  json::object readMember(json::object member, const std::string& guildID) {
    const std::string userID = requiredID(member, "user_id", "a member of guild " + guildID);
    requireUser(userID, "a member of guild " + guildID);
    requiredText(member, "joined_at", "the member " + userID + " of guild " + guildID);
    if (!member.contains("roles")) member["roles"] = json::array();
    if (!member.contains("deaf")) member["deaf"] = false;
    if (!member.contains("mute")) member["mute"] = false;
    return member;
  }

  void readGuild(const json::object& record) {
    Guild guild;
    const std::string id = requiredID(record, "id", "a guild");
    requiredText(record, "name", "guild " + id);
    requiredID(record, "owner_id", "guild " + id);
    // Roles, channels and members get fields of their own; every other key, id and name included,
    // goes into properties as given, so a further guild field needs no code here.
    for (const auto& member : record) {
      if (member.key() == "roles" || member.key() == "channels" || member.key() == "members") continue;
      guild.properties[member.key()] = member.value();
    }
    // The invite route reads features without asking whether it is there, so it must be present.
    if (!guild.properties.contains("features")) guild.properties["features"] = json::array();
    guild.roles = arrayAt(record, "roles", "guild " + id);
    for (const auto& channel : arrayAt(record, "channels", "guild " + id)) {
      json::object entry = objectOf(channel, "a channel of guild " + id);
      requiredID(entry, "id", "a channel of guild " + id);
      if (!entry.contains("type")) fail("a channel of guild " + id + " needs \"type\"");
      // Set from the enclosing guild whatever the entry says, so a channel cannot point to another
      // guild.
      entry["guild_id"] = id;
      guild.channels.push_back(std::move(entry));
    }
    for (const auto& member : arrayAt(record, "members", "guild " + id))
      guild.members.push_back(readMember(objectOf(member, "a member of guild " + id), id));
    if (!guild.member(model_.currentUserID())) fail("the signed-in account is no member of guild " + id);
    model_.guilds_.push_back(std::move(guild));
  }

  void readPrivateChannel(const json::object& channel) {
    const std::string id = requiredID(channel, "id", "a private channel");
    if (!channel.contains("type")) fail("private channel " + id + " needs \"type\"");
    for (const auto& recipient : arrayAt(channel, "recipient_ids", "private channel " + id)) {
      if (!recipient.is_string()) fail("private channel " + id + ": recipient_ids must be user ids");
      requireUser(std::string(recipient.get_string()), "private channel " + id);
    }
    model_.privateChannels_.push_back(channel);
  }

  // Attachment files may be given inline ("text" or Base64 "data") or made here: a "picture" of a
  // subject at the attachment's width and height, or a PDF document of the "document" lines. They are
  // kept apart from the message and served at the attachment's address.
  json::array readAttachments(const json::array& attachments, const std::string& messageID) {
    json::array result;
    for (const auto& value : attachments) {
      json::object attachment = objectOf(value, "an attachment of message " + messageID);
      const std::string id = requiredID(attachment, "id", "an attachment of message " + messageID);
      requiredText(attachment, "filename", "attachment " + id);
      const std::string contentType = textAt(attachment, "content_type");
      // Without a value no file was given, which differs from an empty file: an empty "text"
      // yields 0 bytes and size 0. When several sources are present the last one tried wins, in
      // the order text, data, picture, document.
      std::optional<QByteArray> bytes;
      if (const auto* text = attachment.if_contains("text"); text && text->is_string())
        bytes = QByteArray(text->get_string().data(), qsizetype(text->get_string().size()));
      if (const auto* data = attachment.if_contains("data"); data && data->is_string()) {
        // With this option a stray character makes the result false; by default Qt would skip it
        // and decode the rest.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray(data->get_string().data(), qsizetype(data->get_string().size())),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) fail("attachment " + id + ": \"data\" is not Base64");
        bytes = *decoded;
      }
      if (const auto* picture = attachment.if_contains("picture"); picture && picture->is_string()) {
        const auto* width = attachment.if_contains("width");
        const auto* height = attachment.if_contains("height");
        if (!width || !height || !width->is_int64() || !height->is_int64())
          fail("attachment " + id + ": a picture needs \"width\" and \"height\"");
        try {
          bytes = drawnPicture(picture->get_string(), int(width->get_int64()), int(height->get_int64()));
        } catch (const std::invalid_argument& error) {
          fail("attachment " + id + ": " + error.what());
        }
      }
      if (attachment.contains("document")) {
        std::vector<std::string> lines;
        for (const auto& line : arrayAt(attachment, "document", "attachment " + id)) {
          if (!line.is_string()) fail("attachment " + id + ": \"document\" must be lines of text");
          lines.emplace_back(line.get_string());
        }
        bytes = documentWithText(lines);
      }
      // The sources are for the loader; left in, they would stay in the message record.
      for (const char* key : {"text", "data", "picture", "document"}) attachment.erase(key);
      if (bytes) {
        // The real byte count replaces a stated size: the text "hello" gives 5. Without a file the
        // size must be stated, as there is nothing to count.
        attachment["size"] = bytes->size();
        model_.files_[id] = StoredFile{QByteArray::fromStdString(contentType), *bytes};
      } else if (!attachment.contains("size")) {
        fail("attachment " + id + " needs \"size\", \"text\" or \"data\"");
      }
      result.push_back(std::move(attachment));
    }
    return result;
  }

  // The channel and author are looked up, so guilds, private channels and users must be loaded by
  // now. Content and attachments are present afterwards even if the world leaves them out. An id
  // may occur once within a channel.
  void readMessage(json::object message) {
    const std::string id = requiredID(message, "id", "a message");
    const std::string channelID = requiredID(message, "channel_id", "message " + id);
    if (!model_.channel(channelID)) fail("message " + id + " is in the unknown channel " + channelID);
    requireUser(requiredID(message, "author_id", "message " + id), "message " + id);
    if (!message.contains("content")) message["content"] = "";
    message["attachments"] = readAttachments(arrayAt(message, "attachments", "message " + id), id);
    if (model_.message(channelID, id)) fail("message " + id + " is listed twice");
    model_.addMessage(std::move(message));
  }

  // Looks for the target in the channel of the reply, so an id that exists only in another channel
  // fails. An empty reply_to counts as no reply.
  void checkReplies() {
    for (const auto& [channelID, messages] : model_.messages_) {
      for (const auto& message : messages) {
        const std::string target = textAt(message, "reply_to");
        if (!target.empty() && !model_.message(channelID, target))
          fail("message " + textAt(message, "id") + " replies to " + target + ", which is not in its channel");
      }
    }
  }

  void readReadState(const json::object& entry) {
    const std::string channelID = requiredID(entry, "id", "a read state");
    if (!model_.channel(channelID)) fail("a read state names the unknown channel " + channelID);
    model_.readState_[channelID] = entry;
  }

  // The invite route dereferences the guild and the channel without a test and relies on the
  // checks here. The inviter is optional, but if named must be a known user.
  void readInvite(const json::object& invite) {
    const std::string code = requiredText(invite, "code", "an invite");
    const std::string guildID = requiredID(invite, "guild_id", "invite " + code);
    if (!model_.guild(guildID)) fail("invite " + code + " is for the unknown guild " + guildID);
    if (!model_.channel(requiredID(invite, "channel_id", "invite " + code))) fail("invite " + code + " names an unknown channel");
    if (invite.contains("inviter_id")) requireUser(requiredID(invite, "inviter_id", "invite " + code), "invite " + code);
    model_.invites_[code] = invite;
  }

  ServiceModel model_;
};

ServiceModel ServiceModel::fromJSON(std::string_view text) {
  return WorldLoader::load(text);
}

ServiceModel ServiceModel::fromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::invalid_argument("world: cannot read " + path.toStdString());
  return fromJSON(file.readAll().toStdString());
}

// The ":/" path is a Qt resource, compiled into the program, so the demo needs no file on disk.
ServiceModel ServiceModel::demo() {
  return fromFile(QStringLiteral(":/fakeservice/demo.json"));
}

}  // namespace fakeservice
