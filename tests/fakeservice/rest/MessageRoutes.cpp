/*
 * Serves a channel's messages over REST, from paging and posting to the download of uploaded
 * files. Handlers read straight from the model, but post, delete, acknowledge and signal typing
 * through the server's world. createMessage builds a draft from a JSON or multipart body; for the
 * latter, storeUploads puts the bytes into the model's file table under a new id, where
 * attachmentFile later finds them. The captures hold the path's placeholders in order, so in the
 * channel routes the channel comes first and the message second.
 */
#include <algorithm>

#include <boost/json.hpp>

#include "tests/fakeservice/WorldEvents.h"
#include "tests/fakeservice/model/DrawnFiles.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/Rendering.h"
#include "tests/fakeservice/rest/Arguments.h"
#include "tests/fakeservice/rest/MultipartForm.h"
#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

constexpr std::size_t contentLimit = 2000;

uint64_t idOf(const json::object& message) {
  return snowflake::parse(textAt(message, "id")).value_or(0);
}

// A page of history, newest first, as the service pages it: before or after a message, around
// one (half older, the rest from it on), or the latest.
HttpReply messagePage(RestCall& call) {
  const QString channelID = call.captures[0];
  requireChannel(call.model, channelID);
  const int limit = numberArgument(call.request, QStringLiteral("limit"), 50, 1, 100);
  const auto around = idArgument(call.request, QStringLiteral("around"));
  const auto before = idArgument(call.request, QStringLiteral("before"));
  const auto after = idArgument(call.request, QStringLiteral("after"));

  const auto& all = call.model.messages(channelID.toStdString());
  std::vector<const json::object*> page;
  // Gives the first message at or past an id, or the end when there is none, so the id itself need
  // not exist. This marks a page boundary only while the list stays in ascending id order.
  const auto firstFrom = [&](uint64_t id) {
    return std::find_if(all.begin(), all.end(), [id](const json::object& message) { return idOf(message) >= id; });
  };
  // around wins over before, and before over after. With limit 50 and 10 messages older than the
  // middle, the page takes those 10 and up to 40 from the middle on; a shortage on the newer side
  // is not made up with older ones.
  if (around) {
    const auto middle = firstFrom(*around);
    const auto olderCount = std::min<std::ptrdiff_t>(limit / 2, middle - all.begin());
    const auto newerCount = std::min<std::ptrdiff_t>(limit - olderCount, all.end() - middle);
    for (auto message = middle - olderCount; message != middle + newerCount; ++message) page.push_back(&*message);
  } else if (before || !after) {
    const auto end = before ? firstFrom(*before) : all.end();
    for (auto message = end - std::min<std::ptrdiff_t>(limit, end - all.begin()); message != end; ++message)
      page.push_back(&*message);
  } else {
    // firstFrom includes the id it is given, so one is added to leave out the message that after
    // names. The page then holds the oldest messages past it, not the latest.
    auto begin = firstFrom(*after + 1);
    for (auto message = begin; message != all.end() && std::ssize(page) < limit; ++message) page.push_back(&*message);
  }
  json::array result;
  // The page was collected oldest first; the reverse walk turns it round.
  for (auto message = page.rbegin(); message != page.rend(); ++message) result.push_back(renderMessage(call.model, **message));
  return HttpReply::json(200, result);
}

HttpReply singleMessage(RestCall& call) {
  requireChannel(call.model, call.captures[0]);
  const auto* message = call.model.message(call.captures[0].toStdString(), call.captures[1].toStdString());
  if (!message) return errors::unknownMessage();
  return HttpReply::json(200, renderMessage(call.model, *message));
}

// The uploaded files of a multipart message become its attachments, named as the payload's
// attachment entries say (their "id" is the file's position), else as the part says. A picture's
// attachment carries its pixel size, as the service's does.
json::array storeUploads(ServiceModel& model, const MultipartForm& form, const json::object& payload) {
  json::array attachments;
  const auto* described = payload.if_contains("attachments");
  for (const auto& part : form.parts) {
    if (!part.name.startsWith("files[") || !part.name.endsWith("]")) continue;
    // Takes the text between the brackets: "files[0]" is 8 long, so 1 character from index 6 is
    // taken, "0".
    const std::string position = part.name.mid(6, part.name.size() - 7).toStdString();
    std::string filename = part.filename.value_or(QByteArray()).toStdString();
    // The loop does not stop at a match, so of several entries with the same id the last non-empty
    // filename wins.
    if (described && described->is_array())
      for (const auto& entry : described->get_array())
        if (entry.is_object() && textAt(entry.get_object(), "id") == position && !textAt(entry.get_object(), "filename").empty())
          filename = textAt(entry.get_object(), "filename");
    const std::string id = model.ids().next();
    QByteArray contentType = part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType;
    model.files()[id] = StoredFile{contentType, part.data};
    json::object attachment{{"id", id}, {"filename", filename}, {"size", part.data.size()},
                            {"content_type", contentType.toStdString()}};
    // Without a readable size the picture is still attached, only with no width and height.
    if (contentType.startsWith("image/")) {
      if (const auto size = imageSize(part.data)) {
        attachment["width"] = size->width;
        attachment["height"] = size->height;
      }
    }
    attachments.push_back(std::move(attachment));
  }
  return attachments;
}

HttpReply createMessage(RestCall& call) {
  requireChannel(call.model, call.captures[0]);
  const std::string channelID = call.captures[0].toStdString();
  const QByteArray contentType = call.request.header("Content-Type").value_or(QByteArray());

  json::object payload;
  json::array uploads;
  if (contentType.toLower().startsWith("multipart/form-data")) {
    const auto form = MultipartForm::parse(contentType, call.request.body);
    if (!form) return errors::invalidField("files", "BASE_TYPE_BAD_FORM", "The form body could not be read.");
    // The uploads take their names from the payload, so it has to be read first. Without a
    // payload_json part it stays an empty object, and files alone still make a message.
    if (const auto* json = form->part("payload_json")) payload = objectBody(json->data);
    uploads = storeUploads(call.model, *form, payload);
  } else {
    payload = objectBody(call.request.body);
  }

  MessageDraft draft;
  draft.channel_id = channelID;
  draft.author_id = call.accountID;
  // A null content counts as absent; any other value that is not a string is refused.
  if (const auto* content = payload.if_contains("content"); content && !content->is_null()) {
    if (!content->is_string()) return errors::invalidField("content", "BASE_TYPE_STRING", "Could not interpret value as string.");
    draft.content = std::string(content->get_string());
  }
  // Counted in UTF-16 units, not in the bytes of the std::string: "é" takes two bytes but counts
  // as 1, and an emoji outside the basic plane counts as 2.
  if (QString::fromStdString(draft.content).size() > qsizetype(contentLimit))
    return errors::invalidField("content", "BASE_TYPE_MAX_LENGTH", "Must be 2000 or fewer in length.");
  if (const auto* embeds = payload.if_contains("embeds"); embeds && embeds->is_array()) draft.embeds = embeds->get_array();
  if (const auto* stickers = payload.if_contains("sticker_ids"); stickers && stickers->is_array())
    for (const auto& id : stickers->get_array())
      draft.sticker_items.push_back(json::object{{"id", id}, {"name", "Sticker"}, {"format_type", 1}});
  if (const auto* tts = payload.if_contains("tts"); tts && tts->is_bool()) draft.tts = tts->get_bool();
  if (const auto* nonce = payload.if_contains("nonce")) draft.nonce = *nonce;
  draft.attachments = std::move(uploads);
  // Checked without regard to the reference, because a reply with nothing else in it is still
  // empty.
  if (draft.content.empty() && draft.attachments.empty() && draft.embeds.empty() && draft.sticker_items.empty())
    return errors::emptyMessage();

  if (const auto* reference = objectAt(payload, "message_reference")) {
    const std::string target = textAt(*reference, "message_id");
    // An absent or non-boolean fail_if_not_exists counts as true. Only an explicit false lets a
    // reply to an unknown message go out, then as an ordinary message without reply_to. The target
    // is looked up in this channel alone.
    const auto* failIfMissing = reference->if_contains("fail_if_not_exists");
    if (call.model.message(channelID, target)) draft.reply_to = target;
    else if (!failIfMissing || !failIfMissing->is_bool() || failIfMissing->get_bool())
      return errors::invalidField("message_reference", "MESSAGE_REFERENCE_UNKNOWN_MESSAGE", "Unknown message");
  }
  return HttpReply::json(200, call.server.world().postMessage(std::move(draft)));
}

// Only the author may delete a message, or the guild's owner.
HttpReply deleteMessage(RestCall& call) {
  const auto channel = requireChannel(call.model, call.captures[0]);
  const std::string channelID = call.captures[0].toStdString(), messageID = call.captures[1].toStdString();
  const auto* message = call.model.message(channelID, messageID);
  if (!message) return errors::unknownMessage();
  const std::string& self = call.accountID;
  // A channel without a guild has no owner here, so only the author passes.
  const bool owner = channel.guild && textAt(channel.guild->properties, "owner_id") == self;
  if (textAt(*message, "author_id") != self && !owner) return errors::missingPermissions();
  call.server.world().deleteMessage(channelID, messageID);
  return HttpReply::noContent();
}

HttpReply ackMessage(RestCall& call) {
  requireChannel(call.model, call.captures[0]);
  // The id must only be well formed; this handler does not look the message up.
  if (!snowflake::parse(call.captures[1].toStdString())) return errors::unknownMessage();
  objectBody(call.request.body);
  call.server.world().ackMessage(call.captures[0].toStdString(), call.captures[1].toStdString());
  return HttpReply::json(200, json::object{{"token", nullptr}});
}

HttpReply startTyping(RestCall& call) {
  requireChannel(call.model, call.captures[0]);
  call.server.world().startTyping(call.captures[0].toStdString(), call.accountID);
  return HttpReply::noContent();
}

// The files of attachments: the stored bytes with their type.
HttpReply attachmentFile(RestCall& call) {
  // The second capture, the file's id, decides alone; the other two path pieces are not compared
  // with anything.
  const auto found = call.model.files().find(call.captures[1].toStdString());
  if (found == call.model.files().end()) return HttpReply::error(404, 0, "404: Not Found");
  return HttpReply::file(found->second.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                             : found->second.contentType,
                         found->second.bytes);
}

}  // namespace

// Attachments go into the files table, whose routes RestServer serves without a token; the others
// sit under the API prefix and need one.
void addMessageRoutes(RouteTable& api, RouteTable& files) {
  api.add("GET", QStringLiteral("channels/{}/messages"), messagePage);
  api.add("POST", QStringLiteral("channels/{}/messages"), createMessage);
  api.add("GET", QStringLiteral("channels/{}/messages/{}"), singleMessage);
  api.add("DELETE", QStringLiteral("channels/{}/messages/{}"), deleteMessage);
  api.add("POST", QStringLiteral("channels/{}/messages/{}/ack"), ackMessage);
  api.add("POST", QStringLiteral("channels/{}/typing"), startTyping);
  files.add("GET", QStringLiteral("attachments/{}/{}/{}"), attachmentFile);
}

}  // namespace fakeservice
