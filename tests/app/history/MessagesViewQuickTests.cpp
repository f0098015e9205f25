// The history's views in an offscreen window, signed in to the service double: the composer's keys
// and files, the history's rows and dividers, and what a change of channel carries along.
#include <cmath>
#include <memory>

#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "tests/app/history/HistoryWorld.h"
#include "tests/fakeservice/model/Snowflake.h"
#include "tests/fakeservice/rest/MultipartForm.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/WindowFrames.h"

namespace tarnwick {
namespace {

using test::waitUntil;
namespace json = boost::json;

constexpr const char* general = "838747973222531086";
constexpr const char* backend = "838748224880771087";

// The items named `objectName` among `item`'s visual descendants (delegates and repeated items are
// visual children only).
QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& objectName) {
  QList<QQuickItem*> found;
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == objectName) found.append(child);
    found.append(itemsNamed(child, objectName));
  }
  return found;
}

// MessagesView in a window of its own, its view model on the world's session.
class MessagesViewScene {
 public:
  explicit MessagesViewScene(test::HistoryWorld& world) {
    services_.provide(engine_);
    world.provide(engine_);
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/history/MessagesView.qml")));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) {
      ADD_FAILURE() << component.errorString().toStdString();
      return;
    }
    window_.resize(800, 700);
    root_->setParentItem(window_.contentItem());
    root_->setSize(QSizeF(800, 700));
    window_.show();
    window_.requestActivate();
    if (!waitUntil([&] { return window_.isActive(); })) ADD_FAILURE() << "the window was not shown";
  }
  ~MessagesViewScene() { window_.hide(); }

  MessagesViewModel& viewModel() const { return *root_->property("viewModel").value<MessagesViewModel*>(); }
  QQuickWindow& window() { return window_; }
  template <class T = QQuickItem>
  T* find(const QString& name) const {
    return root_->findChild<T*>(name);
  }
  QQuickItem* editor() const { return find(QStringLiteral("composerText")); }

 private:
  test::AppTestServices services_;
  QQmlEngine engine_;
  QQuickWindow window_;
  std::unique_ptr<QQuickItem> root_;
};

class MessagesViewQuickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.selectChannel(general);
    scene = std::make_unique<MessagesViewScene>(world);
    ASSERT_TRUE(waitUntil([&] { return !viewModel().fetching() && !viewModel().messageList().empty(); }));
    world.service.rest().clearRequests();
  }

  MessagesViewModel& viewModel() { return scene->viewModel(); }

  const fakeservice::RecordedRequest* waitForPost(const std::string& channelID) {
    const QString path = QString::fromStdString("channels/" + channelID + "/messages");
    const fakeservice::RecordedRequest* found = nullptr;
    waitUntil([&] {
      for (const auto& request : world.service.rest().requests())
        if (request.method == "POST" && request.decodedApiPath() == path) found = &request;
      return found != nullptr;
    });
    return found;
  }

  void type(const QString& text) {
    scene->editor()->forceActiveFocus();
    for (const QChar character : text) QTest::keyClick(&scene->window(), character.toLatin1());
  }

  test::HistoryWorld world;
  std::unique_ptr<MessagesViewScene> scene;
};

TEST_F(MessagesViewQuickTest, TheComposerShowsEmptyAndReturnSendsTheTextAsTyped) {
  EXPECT_EQ(viewModel().newMessage(), "") << "the composer empties the initial text when it shows";
  type(QStringLiteral("  two"));
  QTest::keyClick(&scene->window(), Qt::Key_Return, Qt::ShiftModifier);
  type(QStringLiteral("lines  "));
  EXPECT_EQ(viewModel().newMessage(), "  two\nlines  ") << "Shift+Return breaks the line";
  QTest::keyClick(&scene->window(), Qt::Key_Return);
  EXPECT_EQ(viewModel().newMessage(), "");
  EXPECT_EQ(scene->editor()->property("text").toString(), "");
  const auto* post = waitForPost(general);
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->json(), json::value(json::object{{"content", "  two\nlines  "}, {"tts", false}}));

  ASSERT_TRUE(waitUntil([&] { return viewModel().messageList().at(0)->content() == "  two\nlines  "; }));
  world.service.rest().clearRequests();
  type(QStringLiteral("   "));
  QTest::keyClick(&scene->window(), Qt::Key_Return);
  EXPECT_EQ(viewModel().newMessage(), "   ") << "white space alone is not sent";
  type(QStringLiteral("x"));
  QTest::keyClick(&scene->window(), Qt::Key_Return);
  const auto* next = waitForPost(general);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->json().value().at("content"), "   x") << "the first request after the white space is the next message";
}

TEST_F(MessagesViewQuickTest, FilesShowAsTilesAndGoWithTheNextSend) {
  QTemporaryDir folder;
  QList<QUrl> files;
  for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b.pdf")}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8());
    files.append(QUrl::fromLocalFile(file.fileName()));
  }
  viewModel().attachChosenFiles(files);
  auto* pending = scene->find(QStringLiteral("pendingFiles"));
  ASSERT_NE(pending, nullptr);
  EXPECT_TRUE(pending->isVisible());
  EXPECT_EQ(itemsNamed(pending, QStringLiteral("removeAttachment")).size(), 2);

  scene->editor()->forceActiveFocus();
  QTest::keyClick(&scene->window(), Qt::Key_Return);
  EXPECT_FALSE(viewModel().composerSend()) << "nothing left after the send";
  EXPECT_TRUE(viewModel().attachments().isEmpty());
  EXPECT_FALSE(pending->isVisible());
  const auto* post = waitForPost(general);
  ASSERT_NE(post, nullptr);
  const auto form = fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->part("files[1]")->data, "b.pdf");
}

// The text and the files go along to the channel the user moves to; the reply answers a message of
// the channel it was started in, so it waits there and is neither shown nor sent elsewhere.
TEST_F(MessagesViewQuickTest, AChangeOfChannelCarriesTheUnsentTextAndFilesAlongAndTheReplyWaitsInItsChannel) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("kept.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("kept");
  file.close();
  type(QStringLiteral("half a thought"));
  viewModel().attachChosenFiles({QUrl::fromLocalFile(file.fileName())});
  viewModel().replyTo(QString::fromStdString(viewModel().messageList().at(0)->id()));
  auto* replyBar = scene->find(QStringLiteral("replyBar"));
  ASSERT_NE(replyBar, nullptr);
  EXPECT_TRUE(replyBar->isVisible());

  scene->find(QStringLiteral("attachButton"))->forceActiveFocus();
  world.selectChannel(backend);
  EXPECT_TRUE(scene->editor()->hasActiveFocus()) << "the text box takes the focus in the new channel";
  ASSERT_TRUE(waitUntil([&] { return !viewModel().fetching(); }));
  EXPECT_EQ(scene->editor()->property("text").toString(), "half a thought");
  EXPECT_EQ(viewModel().attachments().size(), 1);
  EXPECT_FALSE(replyBar->isVisible()) << "the reply belongs to #general";

  QTest::keyClick(&scene->window(), Qt::Key_Return);
  const auto* post = waitForPost(backend);
  ASSERT_NE(post, nullptr);
  const auto form = fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  ASSERT_TRUE(form);
  const auto payload = fakeservice::parseJSON(form->part("payload_json")->data);
  ASSERT_TRUE(payload && payload->is_object());
  EXPECT_EQ(payload->at("content"), "half a thought");
  EXPECT_FALSE(payload->as_object().contains("message_reference"));
  EXPECT_FALSE(payload->as_object().contains("allowed_mentions"));

  world.selectChannel(general);
  ASSERT_TRUE(waitUntil([&] { return !viewModel().fetching(); }));
  EXPECT_TRUE(replyBar->isVisible()) << "back in its channel the reply waits to be sent";
}

// Each new message fades in while the rows before it move up: a burst of them cut those fades short,
// and the rows stayed faded, some nearly invisible.
TEST_F(MessagesViewQuickTest, ABurstOfNewMessagesEndsWithEveryRowFullyShown) {
  constexpr const char* jonas = "382138004275331075";
  const std::size_t before = viewModel().messageList().size();
  int frames = 0;
  QObject::connect(&scene->window(), &QQuickWindow::frameSwapped, &scene->window(), [&] { ++frames; });
  // One message a frame, each arriving while the rows still move for the one before.
  for (std::size_t i = 1; i <= 24; ++i) {
    world.service.world().postMessage({.channel_id = general, .author_id = jonas, .content = "burst " + std::to_string(i)});
    ASSERT_TRUE(waitUntil([&] { return viewModel().messageList().size() == before + i; }));
    const int shown = frames;
    ASSERT_TRUE(waitUntil([&] { return frames > shown; }));
  }
  auto* history = scene->find(QStringLiteral("history"));
  // The rows in view that are not fully shown.
  const auto faded = [&] {
    QStringList rows;
    for (QQuickItem* row : itemsNamed(history, QStringLiteral("messageRow"))) {
      QQuickItem* delegate = row->parentItem();
      const QRectF shown = delegate->mapRectToItem(history, QRectF(0, 0, delegate->width(), delegate->height()));
      const bool inView = shown.bottom() > 0 && shown.top() < history->height();
      if (inView && delegate->isVisible() && delegate->opacity() < 1)
        rows << delegate->property("messageID").toString() + " at " + QString::number(delegate->opacity());
    }
    return rows;
  };
  EXPECT_TRUE(waitUntil([&] { return faded().isEmpty(); })) << "rows left faded: " << faded().join(u' ').toStdString();
}

TEST_F(MessagesViewQuickTest, TheReplyBarTogglesTheMentionAndCancels) {
  viewModel().replyTo(QString::fromStdString(viewModel().messageList().at(0)->id()));
  auto* toggle = scene->find(QStringLiteral("pingToggle"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isVisible());
  QMetaObject::invokeMethod(toggle, "clicked");
  EXPECT_FALSE(viewModel().replying()->ping);
  QMetaObject::invokeMethod(scene->find(QStringLiteral("cancelReply")), "clicked");
  EXPECT_FALSE(viewModel().replying());
  EXPECT_FALSE(scene->find(QStringLiteral("replyBar"))->isVisible());
}

TEST_F(MessagesViewQuickTest, TheHistoryShowsItsDividersAndTheChannelsStart) {
  ASSERT_TRUE(viewModel().reachedTop());
  auto* history = scene->find(QStringLiteral("history"));
  ASSERT_NE(history, nullptr);
  // A page's rows come a share at a time.
  EXPECT_TRUE(waitUntil([&] { return history->property("count").toInt() == int(viewModel().messageList().size()); }));
  ASSERT_TRUE(waitUntil([&] { return scene->find(QStringLiteral("channelHeader")) != nullptr; }));
  EXPECT_EQ(scene->find(QStringLiteral("headerTitle"))->property("text").toString(), "Welcome to #general");
  // The demo's read state stops at "Build #412 passed.": the divider stands above the next message.
  const auto shown = [&](const QString& name) {
    int count = 0;
    for (auto* divider : itemsNamed(history, name)) count += divider->isVisible();
    return count;
  };
  EXPECT_TRUE(waitUntil([&] { return shown(QStringLiteral("unreadDivider")) == 1; })) << shown(QStringLiteral("unreadDivider"));
  // All on one day: only the oldest message shows its day, below the header. Rows are made only in
  // view: the view goes to the start, as when the user has scrolled there.
  history->setProperty("followsNewest", false);
  QMetaObject::invokeMethod(history, "positionViewAtEnd");
  test::drainEvents();
  EXPECT_EQ(shown(QStringLiteral("dayDivider")), 1);
}

TEST_F(MessagesViewQuickTest, AChannelNamedLikeMarkupShowsAsWrittenAndFetchesNothing) {
  const std::string probe = world.service.baseURL().toString().toStdString() + "probe.png";
  ambrell::Channel renamed = *world.state.serverCtx()->channel();
  renamed.name = "<img src=\"" + probe + "\">";
  world.state.serverCtx()->setChannel(renamed);
  ASSERT_TRUE(waitUntil([&] { return !viewModel().fetching() && viewModel().reachedTop(); }));
  // The header the history shows now (the one of the former name may linger until it is deleted).
  QObject* title = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    auto* top = scene->find(QStringLiteral("historyTop"))->property("item").value<QQuickItem*>();
    title = top ? top->findChild<QObject*>(QStringLiteral("headerTitle")) : nullptr;
    return title != nullptr;
  }));
  scene->window().grabWindow();
  test::drainEvents();
  const QString name = QString::fromStdString(*renamed.name);
  EXPECT_EQ(scene->find(QStringLiteral("composerPrompt"))->property("text").toString(), "Message #" + name);
  EXPECT_EQ(title->property("text").toString(), "Welcome to #" + name);
  for (const auto& request : world.service.rest().requests()) EXPECT_NE(request.path(), "/probe.png");
}


// One update of a touchpad gesture at the middle of the window, as the window receives it.
void sendWheel(QQuickWindow& window, Qt::ScrollPhase phase, int pixels) {
  static quint64 timestamp = 0;
  timestamp += 16;
  const QPointF at(window.width() / 2.0, window.height() / 2.0);
  QWheelEvent event(at, window.mapToGlobal(at), QPoint(0, pixels), QPoint(0, pixels * 8 / 5), Qt::NoButton,
                    Qt::NoModifier, phase, false, Qt::MouseEventSynthesizedBySystem);
  event.setTimestamp(timestamp);
  QCoreApplication::sendEvent(&window, &event);
}

TEST(MessagesViewScroll, ScrollingAwayFromTheNewestIsNotUndoneAndANewMessageLeavesTheViewWhereItIs) {
  constexpr const char* jonas = "382138004275331075";
  test::HistoryWorld world;
  // Rows of different heights, so that the list's height changes as rows are made in view.
  const int64_t end = fakeservice::nowUnixMillis() - 60'000;
  for (int i = 0; i < 60; ++i) {
    const uint64_t id = fakeservice::snowflake::fromUnixMillis(end - int64_t(60 - i) * 1000);
    world.service.model().ids().observe(id);
    const std::string lines = i % 3 == 0 ? "a longer note\nover\nfour\nlines " : "a line ";
    world.service.model().addMessage(boost::json::object{
        {"id", std::to_string(id)}, {"channel_id", backend}, {"author_id", jonas}, {"content", lines + std::to_string(i)}});
  }
  world.selectChannel(backend);
  MessagesViewScene scene(world);
  MessagesViewModel& viewModel = scene.viewModel();
  ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching() && !viewModel.messageList().empty(); }));
  auto* history = scene.find(QStringLiteral("history"));
  ASSERT_NE(history, nullptr);
  const auto contentY = [&] { return history->property("contentY").toReal(); };
  const auto atNewest = [&] { return history->property("atYEnd").toBool(); };
  test::drainEvents();
  ASSERT_TRUE(atNewest());
  const qreal newest = contentY();

  // One gesture up, an update a frame: what changes the list meanwhile (rows laid out as they come
  // into view, a message that arrives) does not pull the view back to the newest message.
  sendWheel(scene.window(), Qt::ScrollBegin, 0);
  for (int update = 0; update < 10; ++update) {
    sendWheel(scene.window(), Qt::ScrollUpdate, 80);
    ASSERT_TRUE(test::nextFrame(&scene.window())) << "the window drew no frame after update " << update;
  }
  const std::size_t beforeTheirs = viewModel.messageList().size();
  world.service.world().postMessage({.channel_id = backend, .author_id = jonas, .content = "while you scroll"});
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().size() == beforeTheirs + 1; }));
  test::drainEvents();
  EXPECT_TRUE(history->property("moving").toBool()) << "the gesture has not ended";
  EXPECT_GT(std::abs(contentY() - newest), 400) << "the scroll was undone";
  sendWheel(scene.window(), Qt::ScrollEnd, 0);
  ASSERT_TRUE(waitUntil([&] { return !history->property("moving").toBool(); }));
  test::drainEvents();
  EXPECT_FALSE(atNewest());
  EXPECT_FALSE(history->property("followsNewest").toBool());

  // Someone writes meanwhile: the older messages the user reads stay in view.
  const std::size_t before = viewModel.messageList().size();
  world.service.world().postMessage({.channel_id = backend, .author_id = jonas, .content = "while you read"});
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().size() == before + 1; }));
  test::drainEvents();
  EXPECT_FALSE(atNewest());
  EXPECT_GT(std::abs(contentY() - newest), 400);

  // Another channel opens at its newest message, and follows it.
  world.selectChannel(general);
  EXPECT_TRUE(history->property("followsNewest").toBool());
  ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching() && !viewModel.messageList().empty(); }));
  test::drainEvents();
  EXPECT_TRUE(atNewest());
}

}  // namespace
}  // namespace tarnwick
