// Message rows of every kind: full and continuation rows with markdown, emoji, an edit, replies,
// system messages, a bot's embed with fields and image, a webhook, and stickers of each format
// served by the double as the CDN.
#include <QFile>

#include "tests/app/message/MessageFixtures.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/TestImages.h"

namespace {

using ambrell::MessageType;
using tarnwick::screenshots::SceneContext;
using tarnwick::test::messageFields;
using tarnwick::test::messageUser;

// Gathers the rows of one screenshot. The two lists grow in step, one entry in both per add(), so
// the flag at an index belongs to the message at the same index; a change that appends to one has
// to append to the other.
struct Sheet {
  QVariantList messages;
  QVariantList shrunk;

  std::shared_ptr<ambrell::Message> add(bool continuation, const std::function<void(ambrell::Message::Fields&)>& edit) {
    // The counter is shared by all sheets and is raised before use, so the first row gets "201"
    // and the numbers run on from one sheet to the next without repeating.
    static int next = 200;
    auto message = std::make_shared<ambrell::Message>(messageFields([&](ambrell::Message::Fields& f) {
      // The id goes in before edit runs, so a row could still replace it with one of its own.
      f.id = std::to_string(++next);
      edit(f);
    }));
    // A variant is matched by its exact type, hence the conversion to a pointer to const. The list
    // and the caller share one object, so a change made through the returned pointer still shows
    // in the row.
    messages.append(QVariant::fromValue(std::shared_ptr<const ambrell::Message>(message)));
    shrunk.append(continuation);
    return message;
  }
  // Copies the lists as they stand, so a row added after this call would be absent from the shot.
  // The current user is "10", while the authors named in the scene below have ids from "11" up, so
  // their rows belong to other people.
  QVariantMap properties() const {
    return {{QStringLiteral("messages"), messages}, {QStringLiteral("shrunk"), shrunk},
            {QStringLiteral("currentUserID"), QStringLiteral("10")}};
  }
};

ambrell::Member nicknamed(std::string nick) {
  ambrell::Member member;
  member.nick = std::move(nick);
  return member;
}

fakeservice::HttpReply file(QByteArray type, QByteArray body) {
  fakeservice::HttpReply reply;
  reply.headers.emplace_back("Content-Type", std::move(type));
  reply.body = std::move(body);
  return reply;
}

}  // namespace

TARNWICK_SCENE(message_rows) {
  // Declared before the override that points at it, so it is destroyed after it: the configured
  // address doesn't outlive the server.
  fakeservice::FakeService service;
  // Ends the scene with no shots when the double can't start, rather than shooting rows whose
  // images can't load.
  if (!service.start()) return;
  // Avatars, images and stickers come from the double.
  const tarnwick::test::ConfigOverride cdn(
      [&](ambrell::AmbrellConfig& c) { c.cdnURL = service.baseURL().toString().toStdString(); });
  const QUrl sheet = SceneContext::qml(QStringLiteral("MessageRowsSheet.qml"));
  // Everyone here has the default avatar.
  service.rest().script("GET", QStringLiteral("/embed/avatars/*"),
                        file("image/png", tarnwick::test::pngBytes({80, 80}, QColor(0x58, 0x65, 0xf2))));

  Sheet text;
  // The returned message is kept because the reply further down refers to it.
  const auto first = text.add(false, [](ambrell::Message::Fields& f) {
    f.content = "Morning! The **new build** is out: see `v0.2` and [the notes](https://example.org/notes).";
    f.edited_timestamp = f.timestamp + std::chrono::minutes(3);
  });
  text.add(true, [](ambrell::Message::Fields& f) { f.content = "Also fixed the ~~flaky~~ *reconnect* test.\nTwo lines, kept as typed."; });
  text.add(true, [](ambrell::Message::Fields& f) {
    // Two emoji with only a space between them, so the row has no other text.
    f.content = "\U0001F389 \U0001F680";
    // The edit time is set but equals the sending time, unlike the first row's three minutes,
    // which covers an edit with no time between the two.
    f.edited_timestamp = f.timestamp;
  });
  text.add(false, [&](ambrell::Message::Fields& f) {
    f.type = MessageType::reply;
    f.author = messageUser("11", "bea");
    f.member = nicknamed("Bea the Reviewer");
    f.content = "Looks good to me, merging after lunch.";
    // Points at the first row's own object, so the reply quotes a message that is also on the
    // sheet.
    f.referenced_message = first;
  });
  text.add(false, [](ambrell::Message::Fields& f) {
    // This reply has no referenced_message, which covers a reply whose original can't be quoted.
    f.type = MessageType::reply;
    f.author = messageUser("12", "cy");
    f.content = "What did it say?";
  });
  text.add(false, [](ambrell::Message::Fields& f) {
    f.type = MessageType::guildMemberJoin;
    // The name ends in Markdown's bold marker, so the shot covers syntax characters in a name that
    // a system message puts in its text.
    f.author = messageUser("13", "dana**");
  });
  text.add(false, [](ambrell::Message::Fields& f) {
    f.type = MessageType::userPremiumGuildSubTier2;
    f.author = messageUser("12", "cy");
  });
  auto call = text.add(false, [](ambrell::Message::Fields& f) {
    f.type = MessageType::call;
    f.author = messageUser("11", "bea");
  });
  // The call data is set on the finished message, not through the fields. It reaches the sheet
  // because add() returned the same object that it stored.
  call->set_call(ambrell::CallMessageComponent{{"11"}, std::nullopt});
  text.add(false, [](ambrell::Message::Fields& f) {
    f.type = MessageType::chPinnedMsg;
    f.author = messageUser("11", "bea");
  });
  context.shoot(QStringLiteral("text"), sheet, {760, 720}, text.properties(), 500);

  // Scripted before the shot that asks for it. The picture's 800 by 400 pixels agree with the
  // width and height given in the embed.
  service.rest().script("GET", QStringLiteral("/images/chart.png"),
                        file("image/png", tarnwick::test::pngBytes({800, 400}, QColor(0x4a, 0x90, 0xd9))));
  Sheet embeds;
  embeds.add(false, [&](ambrell::Message::Fields& f) {
    f.author = messageUser("20", "buildbot");
    f.author.bot = true;
    f.author.public_flags = ambrell::UserFlags::verifiedBot;
    f.content = "Nightly report";
    ambrell::Embed embed;
    embed.author = ambrell::EmbedAuthor{.name = "CI", .url = "https://example.org/ci"};
    embed.title = "Build **#412** passed";
    embed.url = "https://example.org/builds/412";
    embed.description = "All 1,204 tests passed in *3 min 12 s*.";
    embed.color = 0x2ECC71;
    // Five inline fields followed by one that is not, so the shot shows both layouts and the
    // change between them.
    embed.fields = std::vector<ambrell::EmbedField>{{"Tests", "1,204", true},   {"Failures", "0", true},
                                                    {"Time", "3:12", true},     {"Branch", "`main`", true},
                                                    {"Runner", "linux-x64", true}, {"Notes", "Nothing to report.", false}};
    // Resolving the relative path against the double's root gives /images/chart.png, the path
    // scripted above. The two have to change together.
    embed.image = ambrell::EmbedMedia{.url = service.baseURL().resolved(QUrl("images/chart.png")).toString().toStdString(),
                                      .height = 400, .width = 800};
    embed.footer = ambrell::EmbedFooter{.text = "Nightly"};
    embed.timestamp = f.timestamp;
    f.embeds.push_back(embed);
  });
  embeds.add(false, [](ambrell::Message::Fields& f) {
    f.author = messageUser("21", "Alerts");
    f.webhook_id = "77";
    f.content = "";
    ambrell::Embed gifv;
    // The embed has a type and nothing else, and the message text is empty, so this row covers an
    // embed with no media or words to show.
    gifv.type = ambrell::EmbedType::gifVid;
    f.embeds.push_back(gifv);
  });
  context.shoot(QStringLiteral("embeds"), sheet, {760, 900}, embeds.properties(), 800);

  QFile lottie(QStringLiteral(":/animations/typing-dots.json"));
  lottie.open(QIODevice::ReadOnly);
  service.rest().script("GET", QStringLiteral("/stickers/301.png"),
                        file("image/png", tarnwick::test::pngBytes({320, 320}, QColor(0xe6, 0x7e, 0x22))));
  // APNG extends PNG, so a still picture is a valid file for the animated format too.
  service.rest().script("GET", QStringLiteral("/stickers/302.png"),
                        file("image/png", tarnwick::test::pngBytes({320, 320}, QColor(0x9b, 0x59, 0xb6))));
  // The Lottie sticker is served as JSON from an animation in the application's resources, so the
  // file must be open before this line reads it.
  service.rest().script("GET", QStringLiteral("/stickers/303.json"), file("application/json", lottie.readAll()));
  Sheet stickers;
  stickers.add(false, [](ambrell::Message::Fields& f) {
    f.content = "";
    // The ids match the file names scripted above, except "404", for which no reply is scripted:
    // it shows a sticker whose image can't be fetched.
    f.sticker_items = std::vector<ambrell::StickerItem>{{"301", "Still", ambrell::StickerFormat::png},
                                                        {"302", "Animated", ambrell::StickerFormat::aPNG},
                                                        {"303", "Vector", ambrell::StickerFormat::lottie},
                                                        {"404", "Missing", ambrell::StickerFormat::png}};
  });
  context.shoot(QStringLiteral("stickers"), sheet, {420, 760}, stickers.properties(), 800);
}
