// The message row in an offscreen window: what each kind of message draws, the highlight, the
// context menu with its copies and the deletion it asks of the service double.
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "tests/app/message/MessageFixtures.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/VisualItems.h"
#include "tests/support/TestImages.h"

namespace tarnwick {
namespace {

using ambrell::MessageType;
using test::itemsNamed;
using test::waitUntil;

// Reads the characters the text item displays, from 0 to its length, without the HTML that carries
// the formatting.
QString shownText(QObject* edit) {
  QString text;
  QMetaObject::invokeMethod(edit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                            Q_ARG(int, edit->property("length").toInt()));
  return text;
}

// Accepts null, which item() returns for a missing name, and counts it as not shown. isVisible
// already includes hidden parents; opacity is the item's own, so a transparent parent goes
// unnoticed.
bool shown(QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }

// One message row in a window 700 wide and 300 high, with the steps a user would take. The outer
// QML item holds the properties and the row binds to them; it has no height of its own, so the
// space below it belongs to no row. The signed-in user is "10" by default, the author of the
// fixture's message.
class MessageRow {
 public:
  // Nothing listens on port 1 of the loopback address: by default avatars and stickers reach no host.
  explicit MessageRow(std::shared_ptr<const ambrell::Message> message, bool shrunk = false,
                      const QString& currentUserID = QStringLiteral("10"), std::string cdn = "http://127.0.0.1:1/")
      : cdn_([&](ambrell::AmbrellConfig& c) { c.cdnURL = cdn; }),
        scene_("import QtQuick\nimport Tarnwick\n"
               "Item {\n"
               "    property var message\n"
               "    property bool shrunk\n"
               "    property string currentUserID\n"
               "    MessageView {\n"
               "        objectName: \"row\"\n"
               "        width: parent.width\n"
               "        message: parent.message\n"
               "        shrunk: parent.shrunk\n"
               "        currentUserID: parent.currentUserID\n"
               "    }\n"
               "}\n",
               {700, 300},
               {{QStringLiteral("message"), QVariant::fromValue(std::move(message))},
                {QStringLiteral("shrunk"), shrunk},
                {QStringLiteral("currentUserID"), currentUserID}}) {}

  // The first item named `name` in the row's visual tree (the items of loaders, repeaters and
  // controls' content are visual children only).
  QQuickItem* item(const QString& name) const {
    // Null for an unknown name lets tests check that a part was not created at all.
    const QList<QQuickItem*> found = items(name);
    return found.isEmpty() ? nullptr : found.front();
  }
  QList<QQuickItem*> items(const QString& name) const { return itemsNamed(qobject_cast<QQuickItem*>(scene_.root()), name); }
  QObject* root() const { return scene_.find(QStringLiteral("row")); }

  // A click of the left button in the middle of `item`, as the platform would deliver it.
  void click(QQuickItem* item) {
    // The event goes straight to the window, so the middle of the item is converted to scene
    // coordinates, and the global position is given as well.
    const QPointF position = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // On release the set of held buttons is already empty, while the button that caused the event
    // is still the left one. Both events are needed for a click.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, position, scene_.window().mapToGlobal(position), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&scene_.window(), &event);
    }
  }

  // Moves the pointer to `position` in the window, as the platform would.
  void movePointer(QPointF position) {
    // No button is held, which makes this a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, position, scene_.window().mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&scene_.window(), &move);
  }
  test::AppQuickScene& scene() { return scene_; }

  // The menu as it opens: its entries' texts ("—" for a divider) and the entries themselves.
  std::vector<std::pair<QString, QObject*>> openMenu() {
    // Opens through the row's own function at point 10, 10; the menu property is read afterwards.
    QMetaObject::invokeMethod(root(), "openMenu", Q_ARG(QVariant, 10), Q_ARG(QVariant, 10));
    QObject* menu = root()->property("menu").value<QObject*>();
    std::vector<std::pair<QString, QObject*>> entries;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
      // itemAt fills this in through the meta-object call. Entries are recognised by the object
      // name "menuItem"; whatever has another name counts as a divider.
      QQuickItem* entry = nullptr;
      QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
      const bool divider = entry->objectName() != QStringLiteral("menuItem");
      entries.emplace_back(divider ? QStringLiteral("—") : entry->property("text").toString(), entry);
    }
    return entries;
  }

  // Opens the menu anew for each choice and sends the entry's triggered signal directly. A text
  // that is not found fails the test but does not stop it.
  void choose(const QString& text) {
    for (const auto& [label, entry] : openMenu()) {
      if (label == text) {
        QMetaObject::invokeMethod(entry, "triggered");
        return;
      }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
  }

 private:
  // Declared before the scene, so the CDN address is replaced before the row is created and
  // restored after the row is gone.
  test::ConfigOverride cdn_;
  test::AppQuickScene scene_;
};

TEST(MessageView, AFullRowShowsAvatarNameBadgeAndTimesAContinuationOnlyItsHoverTime) {
  // The same edited bot message is drawn twice, as a full row and as a continuation, so every
  // difference below comes from shrunk alone.
  const auto message = test::sharedMessage([](ambrell::Message::Fields& f) {
    f.author.bot = true;
    f.author.public_flags = ambrell::UserFlags::verifiedBot;
    f.edited_timestamp = test::messageMorning() + std::chrono::minutes(5);
    f.content = "**bold** and `code`";
  });
  {
    MessageRow row(message);
    EXPECT_TRUE(shown(row.item(QStringLiteral("avatar"))));
    EXPECT_TRUE(shown(row.item(QStringLiteral("header"))));
    EXPECT_EQ(row.item(QStringLiteral("authorName"))->property("text"), QStringLiteral("ada"));
    EXPECT_TRUE(shown(row.item(QStringLiteral("authorBadge"))));
    // Looks at the direct children of the header in their order. Three are expected, the middle
    // one being "(edited)" between the two times.
    QStringList times;
    for (QQuickItem* time : row.item(QStringLiteral("header"))->childItems())
      if (time->objectName() == QStringLiteral("headerTime")) times << time->property("text").toString();
    // Stops the test on another count, since times[1] would then be out of range or mean something
    // else.
    ASSERT_EQ(times.size(), 3) << times.join(u'|').toStdString();
    EXPECT_EQ(times[1], QStringLiteral("(edited)"));
    QQuickItem* text = row.item(QStringLiteral("messageText"));
    EXPECT_EQ(shownText(text), QStringLiteral("bold and code")) << "no marker in a full row";
    EXPECT_TRUE(text->property("convertedHtml").toString().contains(QStringLiteral("<b>bold</b>")));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 15);
  }
  {
    MessageRow row(message, true);
    EXPECT_FALSE(shown(row.item(QStringLiteral("avatar"))));
    EXPECT_FALSE(shown(row.item(QStringLiteral("header"))));
    QQuickItem* hoverTime = row.item(QStringLiteral("hoverTime"));
    EXPECT_TRUE(hoverTime->isVisible());
    // The window is 300 high and the row sits at its top, so y = 290 is below the row and y = 10
    // is on it. Starting outside puts the pointer in a known place before the first check.
    row.movePointer({350, 290});
    EXPECT_EQ(hoverTime->opacity(), 0) << "until the pointer is over the row";
    row.movePointer({350, 10});
    // The hover time stays visible throughout and changes its opacity instead, from 0 to 0.5 and
    // back.
    EXPECT_EQ(hoverTime->opacity(), 0.5);
    row.movePointer({350, 290});
    EXPECT_EQ(hoverTime->opacity(), 0);
    // Without a header the edit is told at the end of the text.
    EXPECT_EQ(shownText(row.item(QStringLiteral("messageText"))), QStringLiteral("bold and code (edited)"));
  }
}

TEST(MessageView, AttachmentsFollowTheTextWithoutATextElementWhenThereIsNone) {
  MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) {
    f.content.clear();
    for (const char* name : {"notes.txt", "route.pdf"}) {
      ambrell::Attachment& attachment = f.attachments.emplace_back();
      // The new element is already counted, so the ids become "1" and "2". The reference is good
      // until the next emplace_back, and each turn takes a new one.
      attachment.id = std::to_string(f.attachments.size());
      attachment.filename = name;
      attachment.size = 1200;
      attachment.url = "http://127.0.0.1:1/attachments/2/1/" + attachment.filename;
      attachment.proxy_url = attachment.url;
    }
  }));
  // The text item is found but hidden, so it may be dereferenced here; an empty message must not
  // leave a blank line above its files.
  EXPECT_FALSE(row.item(QStringLiteral("messageText"))->isVisible());
  EXPECT_EQ(row.items(QStringLiteral("attachment")).size(), 2);
}

TEST(MessageView, EmojiAloneIsDrawnLarge) {
  MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) { f.content = "\U0001F600 \U0001F389"; }));
  QQuickItem* text = row.item(QStringLiteral("messageText"));
  // 48 pixels in place of the 15 of ordinary text. The space of the content is displayed as a hair
  // space.
  EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 48);
  EXPECT_EQ(shownText(text), QString::fromUtf16(u"\U0001F600\u200A\U0001F389"));
}

TEST(MessageView, ASystemMessageIsItsLineAlone) {
  MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) {
    f.type = MessageType::guildMemberJoin;
    // The name contains Markdown, and the asterisks must still be there in the line: a name is a
    // value of the sentence, not part of its formatting.
    f.author.username = "**bea**";
  }));
  // Null means that these parts are not created for an action row, whereas a continuation was only
  // checked for not showing them.
  EXPECT_EQ(row.item(QStringLiteral("avatar")), nullptr);
  EXPECT_EQ(row.item(QStringLiteral("header")), nullptr);
  ASSERT_TRUE(shown(row.item(QStringLiteral("actionLine"))));
  EXPECT_EQ(row.item(QStringLiteral("actionSymbol"))->property("name"), QStringLiteral("arrow.right"));
  // The beginning alone is compared, up to the end of the first sentence.
  EXPECT_TRUE(shownText(row.item(QStringLiteral("actionText"))).startsWith(QStringLiteral("**bea** joined this server. ")));
  EXPECT_EQ(row.openMenu().size(), 11u) << "the full menu all the same, Edit included on one's own";
}

TEST(MessageView, AReplyShowsItsQuoteOrThatItIsGone) {
  // The author differs from that of the reply, so a quote that showed the wrong message's name
  // would say "ada". Nickname and webhook id are set because neither may replace the username
  // "bea".
  auto quoted = std::make_shared<ambrell::Message>(test::messageFields([](ambrell::Message::Fields& f) {
    f.id = "99";
    f.author = test::messageUser("11", "bea");
    f.member.emplace();
    f.member->nick = "Bea the Great";
    f.content = "line one\nline two";
    f.webhook_id = "5";
  }));
  {
    MessageRow row(test::sharedMessage([&](ambrell::Message::Fields& f) {
      f.type = MessageType::reply;
      f.referenced_message = quoted;
    }));
    ASSERT_TRUE(shown(row.item(QStringLiteral("reference"))));
    EXPECT_EQ(row.item(QStringLiteral("quotedName"))->property("text"), QStringLiteral("bea"));
    EXPECT_EQ(shownText(row.item(QStringLiteral("quotedText"))), QStringLiteral("line one line two"));
    EXPECT_FALSE(row.item(QStringLiteral("attachmentNote"))->isVisible());
    // The signal is declared in QML and has no C++ member to point to, so the spy is given its
    // signature as text.
    QSignalSpy quotes(row.root(), SIGNAL(quoteClicked(QString)));
    // A click on the name inside the quote must make the row send quoteClicked once, with the id
    // of the answered message, "99", and not the reply's own "100".
    row.click(row.item(QStringLiteral("quotedName")));
    ASSERT_EQ(quotes.count(), 1);
    EXPECT_EQ(quotes.front().front().toString(), QStringLiteral("99"));
  }
  {
    // A reply without a referenced message is how a deleted original looks to the row.
    MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) { f.type = MessageType::reply; }));
    QQuickItem* gone = row.item(QStringLiteral("messageGone"));
    ASSERT_TRUE(shown(gone));
    EXPECT_EQ(gone->property("text"), QStringLiteral("Original message was deleted"));
    EXPECT_EQ(row.item(QStringLiteral("quotedName")), nullptr);
    // A new spy for the new row; the click lands on the notice itself and must send nothing.
    QSignalSpy quotes(row.root(), SIGNAL(quoteClicked(QString)));
    row.click(gone);
    EXPECT_EQ(quotes.count(), 0) << "nothing to go to";
  }
}

TEST(MessageView, TheHighlightFollowsAnExactIdMatch) {
  MessageRow row(test::sharedMessage());
  QQuickItem* highlight = row.item(QStringLiteral("highlight"));
  // "1000" starts with the message's id "100", so a comparison by prefix would light up the row
  // here.
  row.root()->setProperty("highlightedID", QStringLiteral("1000"));
  // Lets pending events run first, so that a highlight that starts late would have a chance to
  // appear before the check.
  test::drainEvents();
  EXPECT_EQ(highlight->opacity(), 0);
  row.root()->setProperty("highlightedID", QStringLiteral("100"));
  // The opacity is waited for, since it may take several frames to arrive. 0.2 is compared with a
  // tolerance because floating-point steps may not end on it exactly.
  EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(highlight->opacity(), 0.2); }));
  row.root()->setProperty("highlightedID", QString());
  EXPECT_TRUE(waitUntil([&] { return highlight->opacity() == 0; }));
}

TEST(MessageView, TheMenuOffersEditOnlyOnOwnMessages) {
  const QStringList others = {"Reply", "—", "Add Reaction", "Create Thread", "Pin Message", "—",
                              "Delete Message", "—", "Copy Link", "Copy ID"};
  QStringList own = others;
  // Edit goes to index 6, between the second divider and "Delete Message".
  own.insert(6, QStringLiteral("Edit"));
  const auto labels = [](const std::vector<std::pair<QString, QObject*>>& entries) {
    QStringList texts;
    for (const auto& entry : entries) texts << entry.first;
    return texts;
  };
  // Each temporary row lives until the end of its statement, so the entries that openMenu points
  // to still exist while labels() reads the list.
  EXPECT_EQ(labels(MessageRow(test::sharedMessage(), false, QStringLiteral("10")).openMenu()), own);
  EXPECT_EQ(labels(MessageRow(test::sharedMessage(), false, QStringLiteral("11")).openMenu()), others);
  // An empty id means that no user is known, and the menu is then the one for other people's
  // messages.
  EXPECT_EQ(labels(MessageRow(test::sharedMessage(), false, QString()).openMenu()), others);
}

TEST(MessageView, TheMenuCopiesTheLinkAndIdAndReplyGoesToTheHistory) {
  MessageRow row(test::sharedMessage());
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A known text in the clipboard makes it possible to see that the next choice writes nothing.
  clipboard->setText(QStringLiteral("before"));
  row.choose(QStringLiteral("Copy Link"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "no guild and channel in the pane";

  ambrell::Guild properties;
  properties.id = "81";
  ambrell::Channel channel;
  channel.id = "2";
  ambrell::PreloadedGuild guild({channel}, properties);
  // The link is put together from the guild and channel that the server context has selected, not
  // from the message alone, so both are set before the second try.
  guild.id = properties.id;
  row.scene().services().state.serverCtx()->setGuild(guild);
  row.scene().services().state.serverCtx()->setChannel(channel);
  row.choose(QStringLiteral("Copy Link"));
  const QString base = ambrell::AmbrellConfig::default_().baseURL.toString();
  // The configured base may or may not end in a slash; one is added when it is missing. With guild
  // 81, channel 2 and message 100 the rest is channels/81/2/100.
  EXPECT_EQ(clipboard->text(), base + (base.endsWith(u'/') ? "" : "/") + QStringLiteral("channels/81/2/100"));
  row.choose(QStringLiteral("Copy ID"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("100"));


  QSignalSpy replies(row.root(), SIGNAL(replyRequested()));
  row.choose(QStringLiteral("Reply"));
  // Reply is passed on as a signal for the history to act on, and the clipboard must keep the
  // copied id.
  EXPECT_EQ(replies.count(), 1);
  EXPECT_EQ(clipboard->text(), QStringLiteral("100"));
}

TEST(MessageView, StickersOfEachFormatLoadFromTheCdnAndABadIdShowsTheErrorWithoutARequest) {
  // Declared before the row and so destroyed after it: the service can answer for as long as the
  // stickers load.
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start());
  const auto file = [](QByteArray type, QByteArray body) {
    fakeservice::HttpReply reply;
    reply.headers.emplace_back("Content-Type", std::move(type));
    reply.body = std::move(body);
    return reply;
  };
  // An animation from the application's own resources serves as the body, so the player gets a
  // file it can really load.
  QFile lottie(QStringLiteral(":/animations/typing-dots.json"));
  ASSERT_TRUE(lottie.open(QIODevice::ReadOnly));
  // The path is made of the sticker's id and an extension chosen by its format: png for 31, json
  // for 33.
  service.rest().script("GET", QStringLiteral("/stickers/31.png"), file("image/png", test::pngBytes({64, 64}, Qt::red)));
  service.rest().script("GET", QStringLiteral("/stickers/33.json"), file("application/json", lottie.readAll()));
  MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) {
                   f.content.clear();
                   // The third id contains slashes and dots, so it would change the path it is put
                   // into. It must show the error and cause no request.
                   f.sticker_items = std::vector<ambrell::StickerItem>{{"31", "still", ambrell::StickerFormat::png},
                                                                       {"33", "vector", ambrell::StickerFormat::lottie},
                                                                       {"3/../4", "odd", ambrell::StickerFormat::png}};
                 }),
                 false, QStringLiteral("10"), service.baseURL().toString().toStdString());
  EXPECT_FALSE(row.item(QStringLiteral("messageText"))->isVisible());
  QQuickItem* still = row.item(QStringLiteral("stickerImage"));
  ASSERT_NE(still, nullptr);
  // Waits because the image comes over HTTP; a phase of 1 means it has loaded.
  EXPECT_TRUE(waitUntil([&] { return still->property("phase").toInt() == 1; })) << "loaded";
  QQuickItem* vector = row.item(QStringLiteral("stickerAnimation"));
  ASSERT_NE(vector, nullptr);
  // Both conditions are needed: the animation may be loaded before it is fully faded in.
  EXPECT_TRUE(waitUntil([&] { return vector->property("loaded").toBool() && vector->opacity() == 1; }));
  EXPECT_TRUE(vector->property("play").toBool()) << "the setting animates stickers by default";
  int errors = 0;
  // Hidden error items are not counted; exactly one sticker, the one with the odd id, may show its
  // error.
  for (QQuickItem* error : row.items(QStringLiteral("stickerError"))) errors += error->isVisible();
  EXPECT_EQ(errors, 1);
  QStringList stickerRequests;
  // The avatar is fetched from the same service, so its requests are left out before the list is
  // compared. The comparison covers order and number, which rules out a request for the third
  // sticker.
  for (const auto& request : service.rest().requests())
    if (!request.path().startsWith("/embed/avatars/")) stickerRequests << QString::fromUtf8(request.path());
  EXPECT_EQ(stickerRequests, (QStringList{"/stickers/31.png", "/stickers/33.json"}));
}

TEST(MessageView, DeleteMessageAsksTheServiceAndChangesNothingItself) {
  fakeservice::FakeService service;
  ASSERT_TRUE(service.start());
  // Points the REST calls at the local service, and stands before the row so that it stays in
  // force for the row's whole life.
  const test::ConfigOverride config([&](ambrell::AmbrellConfig& c) { c.baseURL = service.baseURL(); });
  MessageRow row(test::sharedMessage([](ambrell::Message::Fields& f) {
    f.id = "1236951084564611107";
    f.channel_id = "838747973222531086";
  }));
  row.scene().services().restAPI.setToken(ambrell::Secret("message-row-token-Wd81"));
  row.choose(QStringLiteral("Delete Message"));
  // The request is sent asynchronously, so it has to be waited for; back() would have nothing to
  // return before it arrives.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  const auto& request = service.rest().requests().back();
  EXPECT_EQ(request.method, "DELETE");
  EXPECT_EQ(request.decodedApiPath(), QStringLiteral("channels/838747973222531086/messages/1236951084564611107"));
  // The row asks for the deletion and keeps showing its message; taking it out of the list is not
  // the row's job.
  EXPECT_TRUE(row.item(QStringLiteral("messageText"))->isVisible());
}

}  // namespace
}  // namespace tarnwick
