/*
 * Builds the record for one send from the composer's text, files and reply. The reply and
 * attachment parts stay unset unless there is a reply or a file. A description's id is its file's
 * position, so ids match files only while the list keeps its order.
 */
#include "app/history/OutgoingMessageBody.h"

#include <QFileInfo>
#include <QUuid>

#include "AmbrellCore/models/PreloadedGuild.h"

namespace tarnwick {

namespace {

// A URL that is not a local file yields an empty path, so it also gets a UUID name, a new one at
// each call.
std::string fileName(const QUrl& file) {
  QString name = QFileInfo(file.toLocalFile()).fileName();
  if (name.isEmpty()) name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  return name.toStdString();
}

}  // namespace

ambrell::NewMessage outgoingMessageBody(const QString& text, const std::vector<QUrl>& files,
                                        const std::optional<ReplyRef>& replying) {
  ambrell::NewMessage body;
  body.content = text.toStdString();
  body.tts = false;
  if (replying) {
    using ambrell::AllowedMentionTypes;
    body.allowed_mentions = ambrell::AllowedMentions{
        .parse = std::vector{AllowedMentionTypes::user, AllowedMentionTypes::role, AllowedMentionTypes::everyone},
        .replied_user = replying->ping};
    ambrell::MessageReference reference{.message_id = replying->messageID.toStdString()};
    if (replying->guildID.toStdString() != ambrell::PreloadedGuild::directMessagesID) reference.guild_id = replying->guildID.toStdString();
    body.message_reference = reference;
  }
  if (!files.empty()) {
    std::vector<ambrell::NewAttachment> descriptions;
    for (std::size_t position = 0; position < files.size(); ++position) {
      descriptions.push_back({std::to_string(position), fileName(files[position])});
    }
    body.attachments = std::move(descriptions);
  }
  return body;
}

}  // namespace tarnwick
