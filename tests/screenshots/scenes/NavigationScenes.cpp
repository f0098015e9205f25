// The guild pane with its channel list and banner, the server rail's tiles and folders, and the
// server-join dialog.
#include <QBuffer>
#include <QImage>
#include <QTextStream>

#include "app/core/ServerContext.h"
#include "app/navigation/ServerFolderModel.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace {

using tarnwick::screenshots::SceneContext;

const QUrl kServerView(QStringLiteral("qrc:/qt/qml/Tarnwick/navigation/ServerView.qml"));

// A picture of two colours, as a guild icon or an avatar.
QByteArray picture(QColor top, QColor bottom) {
  QImage image(96, 96, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    // Runs from 0 in the first row to 95 / 95 = 1 in the last, so the edges have exactly the two
    // given colours. The divisor is the height less one and has to follow a change of the image
    // size.
    const double t = y / 95.0;
    const QColor row = QColor::fromRgbF(float(top.redF() * (1 - t) + bottom.redF() * t),
                                        float(top.greenF() * (1 - t) + bottom.greenF() * t),
                                        float(top.blueF() * (1 - t) + bottom.blueF() * t));
    for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, row);
  }
  QByteArray bytes;
  // The buffer writes straight into bytes, so the array holds the whole PNG once save() returns.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The double's file host stands in for the CDN: an address "<cdn>/<kind>/<id>/<file>" serves the
// file stored under <id>, so every default avatar ("embed/avatars/n.png") is the file "avatars" and
// a guild's icon the file of its id.
void serveDefaultAvatars(fakeservice::FakeService& service) {
  service.model().files()["avatars"] = {"image/png", picture(QColor(0x7a, 0x8c, 0xf0), QColor(0x4a, 0x5f, 0xd6))};
}
// Plain joining of text, which relies on the base address ending in a slash. The result ends in
// one as well.
std::string cdnBase(const fakeservice::FakeService& service) { return service.baseURL().toString().toStdString() + "attachments/"; }

// The scene's session signed in to a world of the service double, past READY.
class SignedInWorld {
 public:
  // The steps depend on their order: the double must be running before its addresses go into the
  // configuration, and the configuration must be in place before the gateway connects. If the
  // start fails, the constructor returns early without signing in, but the name lookups still
  // work, as they read only the model.
  SignedInWorld(SceneContext& context, fakeservice::ServiceModel world) : service_(std::move(world)) {
    auto& services = context.services();
    if (!service_.start()) {
      QTextStream(stderr) << "the service double did not start: " << service_.errorString() << "\n";
      return;
    }
    config_.emplace([&](ambrell::AmbrellConfig& config) {
      config.gatewayEndpoint = service_.gatewayURL().toString().toStdString();
      config.baseURL = service_.baseURL();
      config.cdnURL = cdnBase(service_);
    });
    serveDefaultAvatars(service_);
    services.restAPI.setToken(ambrell::Secret("scene-token"));
    services.gateway.connect(ambrell::Secret("scene-token"));
    // A wait that runs out is reported and not fatal: the loading state is set all the same and
    // the scene goes on to its shots.
    if (!tarnwick::test::waitUntil([&] { return services.gateway.connected(); }))
      QTextStream(stderr) << "the session did not reach READY\n";
    services.state.setLoadingState(tarnwick::UIState::LoadingState::gatewayConn);
  }

  // Takes the first guild with that name, and gives a null string when there is none.
  QString guildID(const std::string& name) {
    for (const auto& guild : service_.model().guilds())
      if (guild.properties.at("name").as_string() == name) return QString::fromStdString(guild.id());
    return {};
  }
  std::string channelID(const std::string& guild, const std::string& name) {
    for (const auto& g : service_.model().guilds()) {
      if (g.properties.at("name").as_string() != guild) continue;
      // A channel may have no name, and at() throws on a missing key, so contains() is asked
      // first. Without a match the result is an empty string.
      for (const auto& channel : g.channels)
        if (channel.contains("name") && channel.at("name").as_string() == name) return std::string(channel.at("id").as_string());
    }
    return {};
  }
  fakeservice::FakeService& service() { return service_; }

 private:
  fakeservice::FakeService service_;
  // Optional because the override needs addresses that are read after the double has started.
  // Declared after service_, it is destroyed first, while the double still exists.
  std::optional<tarnwick::test::ConfigOverride> config_;
};

}  // namespace

TARNWICK_SCENE(guild_pane) {
  auto world = fakeservice::ServiceModel::demo();
  for (auto& guild : world.guilds()) {
    if (guild.properties.at("name") != "Board Game Night") continue;
    // All channels of this one guild get the same type, which prepares it for the "empty" shot. It
    // has to happen before the world is moved into the session below.
    for (auto& channel : guild.channels) channel["type"] = 4;
  }
  SignedInWorld signedIn(context, std::move(world));
  auto& services = context.services();
  const QString developers = signedIn.guildID("Tarnwick Developers");
  // The key is "lastCh." followed by the guild's id and the value is a channel id. It is stored
  // before the first shot so that the pane can find it on loading.
  services.preferences.setValue(QStringLiteral("lastCh.") + developers,
                                QString::fromStdString(signedIn.channelID("Tarnwick Developers", "general")));

  context.shoot(QStringLiteral("guild"), kServerView, {900, 560}, {{QStringLiteral("guildID"), developers}}, 600);
  context.shoot(QStringLiteral("dms"), kServerView, {900, 560}, {{QStringLiteral("guildID"), QStringLiteral("@me")}}, 600);
  context.shoot(QStringLiteral("empty"), kServerView, {900, 560},
                {{QStringLiteral("guildID"), signedIn.guildID("Board Game Night")}}, 600);

  // The double goes away: the session keeps its cache and tries to reconnect.
  signedIn.service().gateway().stopListening();
  for (const auto& connection : signedIn.service().gateway().connections()) {
    if (connection->isOpen()) connection->abort();
  }
  // The client notices the cut only when its events run, so the scene waits for it to do so. The
  // shot after it uses the same guild as the first, leaving the connection as the difference
  // between them.
  tarnwick::test::waitUntil([&] { return !services.gateway.connected(); });
  context.shoot(QStringLiteral("reconnecting"), kServerView, {900, 560}, {{QStringLiteral("guildID"), developers}}, 600);
}

TARNWICK_SCENE(server_rail) {
  auto& services = context.services();
  fakeservice::FakeService service;
  if (!service.start()) return;
  tarnwick::test::ConfigOverride cdn([&](ambrell::AmbrellConfig& config) { config.cdnURL = cdnBase(service); });
  // The files are stored under guild ids: "23" and "31" are the two guilds below that are given an
  // icon. The others have none and no file.
  service.model().files()["23"] = {"image/png", picture(QColor(0xf2, 0xa1, 0x3c), QColor(0xd9, 0x4f, 0x2b))};
  service.model().files()["31"] = {"image/png", picture(QColor(0x3c, 0xc4, 0x9a), QColor(0x1f, 0x7a, 0x8c))};
  const auto guild = [](std::string id, std::string name, std::optional<std::string> icon = std::nullopt) {
    ambrell::PreloadedGuild guild;
    // The id is held both by the guild and by its properties; the chained assignment keeps the two
    // equal.
    guild.id = guild.properties.id = std::move(id);
    guild.properties.name = std::move(name);
    guild.properties.icon = std::move(icon);
    return guild;
  };
  auto* closed = new tarnwick::ServerFolderModel(services.preferences, &services.navigation);
  // This folder has a colour and the one after it passes none, so the sheet shows both cases.
  closed->setFolder({QStringLiteral("Hobbies"),
                     {guild("21", "Weekend Hikers"), guild("22", "Board Game Night"), guild("23", "Film Club", "film"),
                      guild("24", "Chess"), guild("25", "Running Group")},
                     QColor(0x9B, 0x59, 0xB6)});
  auto* open = new tarnwick::ServerFolderModel(services.preferences, &services.navigation);
  open->setFolder({QStringLiteral("Work"), {guild("31", "Tarnwick Developers", "tarnwick"), guild("32", "Design Crew")}, std::nullopt});
  // The key holds "31", the id of the first guild in the Work folder. No such key is set here for
  // Hobbies, whose first guild is "21". A change to the order of the guilds has to be followed
  // here.
  services.preferences.setValue(QStringLiteral("folders.31.open"), true);
  context.shoot({}, SceneContext::qml(QStringLiteral("ServerRailSheet.qml")), {240, 600},
                {{QStringLiteral("closedFolder"), QVariant::fromValue<QObject*>(closed)},
                 {QStringLiteral("openFolder"), QVariant::fromValue<QObject*>(open)}},
                500);
}

TARNWICK_SCENE(server_join) {
  context.shoot(QStringLiteral("empty"), SceneContext::qml(QStringLiteral("ServerJoinSheet.qml")), {440, 326});
  // Without a session the lookup cannot find the invite.
  context.shoot(QStringLiteral("not-found"), SceneContext::qml(QStringLiteral("ServerJoinSheet.qml")), {440, 326}, {},
                800, [](QObject* root) {
                  // The controls are found by their object names. If either is missing the
                  // callback does nothing, and the shot would show the dialog untouched.
                  auto* field = root->findChild<QObject*>(QStringLiteral("inviteField"));
                  auto* join = root->findChild<QObject*>(QStringLiteral("joinButton"));
                  if (!field || !join) return;
                  field->setProperty("text", QStringLiteral("https://discord.gg/nope"));
                  // In Qt Quick, setting the text from code does not emit textEdited, which stands
                  // for typing. It is invoked by hand, before the click, so that handlers of typed
                  // input run first.
                  QMetaObject::invokeMethod(field, "textEdited");
                  QMetaObject::invokeMethod(join, "clicked");
                });
}
