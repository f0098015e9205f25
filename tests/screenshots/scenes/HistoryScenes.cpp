// The message history on the service double's demo world, signed in through the scene's own
// gateway session and REST client.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <boost/json.hpp>

#include "app/history/MessagesViewModel.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::screenshots {

namespace {

constexpr const char* token = "history-scene-token-Vb19";
// The demo world's "general" channel of the developers' guild, and a group direct message.
constexpr const char* general = "838747973222531086";
constexpr const char* groupDM = "1109450450534531104";

const QUrl messagesView(QStringLiteral("qrc:/qt/qml/Tarnwick/history/MessagesView.qml"));

// The double with a few older messages in "general", a day and two days before its history, so that
// day dividers show; the scene's session signed in to it.
class DemoHistory {
 public:
  explicit DemoHistory(SceneContext& context) : services_(context.services()) {
    service_.start();
    fileOlderMessages();
    config_.emplace([this](ambrell::AmbrellConfig& c) {
      c.baseURL = service_.baseURL();
      c.gatewayEndpoint = service_.gatewayURL().toString().toStdString();
      c.cdnURL = service_.baseURL().toString().toStdString() + "cdn/";
    });
    services_.restAPI.setToken(ambrell::Secret(token));
    services_.gateway.connect(ambrell::Secret(token));
    test::waitUntil([this] { return services_.gateway.cache().user.has_value(); }, std::chrono::seconds(10));
  }
  ~DemoHistory() {
    services_.gateway.disconnect();
    test::drainEvents();
  }

  fakeservice::FakeService& service() { return service_; }

  void show(const std::string& channelID) {
    for (const auto& [guildID, guild] : services_.gateway.cache().guilds) {
      for (const ambrell::Channel& channel : guild.channels) {
        if (channel.id != channelID) continue;
        services_.state.serverCtx()->setGuild(guild);
        services_.state.serverCtx()->setChannel(channel);
        return;
      }
    }
    for (const ambrell::Channel& channel : services_.gateway.cache().dms) {
      if (channel.id != channelID) continue;
      ambrell::Guild properties;
      properties.id = std::string(ambrell::PreloadedGuild::directMessagesID);
      properties.name = "DMs";
      services_.state.serverCtx()->setGuild(ambrell::PreloadedGuild(services_.gateway.cache().dms, properties));
      services_.state.serverCtx()->setChannel(channel);
    }
  }

 private:
  void fileOlderMessages() {
    struct Older {
      const char* when;
      const char* author;
      const char* content;
    } const older[] = {
        {"2024-05-04T16:10:00Z", "452441250201731074", "Release candidate is tagged."},
        {"2024-05-04T16:11:30Z", "452441250201731074", "Notes are in the usual place."},
        {"2024-05-05T09:20:00Z", "382138004275331075", "Anyone around this Sunday?"},
    };
    for (const Older& message : older) {
      const auto when = QDateTime::fromString(QString::fromLatin1(message.when), Qt::ISODate);
      const std::string id = std::to_string(fakeservice::snowflake::fromUnixMillis(when.toMSecsSinceEpoch()));
      service_.model().addMessage(boost::json::object{
          {"id", id}, {"channel_id", general}, {"author_id", message.author}, {"content", message.content}});
    }
  }

  test::AppTestServices& services_;
  fakeservice::FakeService service_;
  std::optional<test::ConfigOverride> config_;
};

MessagesViewModel* viewModelOf(QObject* root) { return root->property("viewModel").value<MessagesViewModel*>(); }

QUrl writeImage(const QTemporaryDir& folder) {
  QImage image(320, 200, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 + x / 3, 90 + y / 3, 170));
  const QString path = folder.filePath(QStringLiteral("sidebar-mockup.png"));
  image.save(path);
  return QUrl::fromLocalFile(path);
}

QUrl writeFile(const QTemporaryDir& folder, const QString& name) {
  QFile file(folder.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write("%PDF-1.4\n");
  return QUrl::fromLocalFile(file.fileName());
}

}  // namespace

// A channel's whole history: its header at the top, day dividers, the unread divider after the last
// read message, a mention of the signed-in user tinted.
TARNWICK_SCENE(message_history) {
  DemoHistory demo(context);
  demo.show(general);
  context.shoot({}, messagesView, {900, 900}, {}, 1200);
}

// The composer while replying, with two files waiting, someone typing, and the bar of a failed send.
TARNWICK_SCENE(message_composer) {
  DemoHistory demo(context);
  demo.show(general);
  QTemporaryDir folder;
  const QList<QUrl> files{writeImage(folder), writeFile(folder, QStringLiteral("gateway-back-off-notes.pdf"))};
  demo.service().rest().script("POST", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"));
  context.services().state.serverCtx()->setTypingStarted(
      general, {ambrell::TypingStart{.user_id = "382138004275331075", .channel_id = general, .timestamp = 0,
                                     .member = ambrell::Member{.nick = std::string("Jonas")}}});
  context.shoot({}, messagesView, {900, 700}, {}, 1200, [&](QObject* root) {
    MessagesViewModel* viewModel = viewModelOf(root);
    test::waitUntil([&] { return !viewModel->fetching(); });
    viewModel->sendMessage(QStringLiteral("This one will not go out"), {});
    test::waitUntil([&] { return viewModel->showingInfoBar(); });
    viewModel->replyTo(QString::fromStdString(viewModel->messageList().at(1)->id()));
    viewModel->setAttachments(files);
    viewModel->setNewMessage(QStringLiteral("Here are the notes and the mock-up"));
  });
}

// Before the first page arrives: placeholder rows above the composer; then the bar of a page that
// failed to load.
TARNWICK_SCENE(message_loading) {
  DemoHistory demo(context);
  demo.service().rest().script("GET", QStringLiteral("channels/*/messages"),
                               fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::stalled));
  demo.show(general);
  context.shoot({}, messagesView, {900, 700}, {}, 600);
  demo.service().rest().script("GET", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"));
  context.shoot(QStringLiteral("failed"), messagesView, {900, 700}, {}, 900);
}

// The start of a group direct message.
TARNWICK_SCENE(message_group_start) {
  DemoHistory demo(context);
  demo.show(groupDM);
  context.shoot({}, messagesView, {900, 600}, {}, 1200);
}

}  // namespace tarnwick::screenshots
