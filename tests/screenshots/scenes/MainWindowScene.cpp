// The main window signed in to the service double's demo world, past the loading, and the loading
// overlay on its own: without a network, and stuck long enough to offer the emergency log-out.
#include <optional>

#include <QTextStream>

#include "app/core/AppBuildInfo.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace {

using tarnwick::screenshots::SceneContext;

const QUrl kMainWindow(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml"));
const QUrl kLoadingView(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/LoadingView.qml"));

// The double's demo world, and the scene's session pointed at it.
struct DemoWorld {
  DemoWorld() {
    if (!service.start()) {
      QTextStream(stderr) << "the service double did not start: " << service.errorString() << "\n";
      return;
    }
    config.emplace([&](ambrell::AmbrellConfig& c) {
      c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
      c.baseURL = service.baseURL();
      c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
    });
    started = true;
  }
  // Signs in as a returning user whose session the application starts: no new account is added, so
  // the remembered guild stays.
  void signIn(SceneContext& context) {
    auto& services = context.services();
    services.restAPI.setToken(ambrell::Secret("scene-token"));
    services.gateway.connect(ambrell::Secret("scene-token"));
    if (!tarnwick::test::waitUntil([&] { return services.gateway.connected(); }))
      QTextStream(stderr) << "the session did not reach READY\n";
  }
  std::string guildID(const std::string& name) {
    for (const auto& guild : service.model().guilds())
      if (guild.properties.at("name").as_string() == name) return guild.id();
    return {};
  }

  fakeservice::FakeService service;
  std::optional<tarnwick::test::ConfigOverride> config;
  bool started = false;
};

}  // namespace

TARNWICK_SCENE(main_window) {
  DemoWorld world;
  if (!world.started) return;
  auto& services = context.services();
  // A returning user on this build: no welcome sheet over the window.
  services.preferences.setValue(QStringLiteral("local.seenOnboarding"), true);
  services.preferences.setValue(QStringLiteral("local.previousBuild"), QString::fromLatin1(tarnwick::build::buildNumber));
  services.preferences.setValue(QStringLiteral("lastSelectedGuild"),
                                QString::fromStdString(world.guildID("Tarnwick Developers")));
  // Each picture's window comes on screen while the session is connected; the first one sees READY.
  context.shoot({}, kMainWindow, {1100, 720}, {}, 2500, [&](QObject*) {
    if (!services.gateway.socket()) world.signIn(context);
  });
}

TARNWICK_SCENE(loading_overlay) {
  DemoWorld world;
  if (!world.started) return;
  // The session starts while the machine has no network.
  context.services().network->set(false);
  context.services().gateway.connect(ambrell::Secret("scene-token"));
  context.shoot(QStringLiteral("offline"), kLoadingView, {1100, 720}, {}, 600);

  context.services().network->set(true);
  world.signIn(context);
  // The emergency log-out is offered 15 seconds after the overlay came on screen.
  context.shoot(QStringLiteral("stuck"), kLoadingView, {1100, 720}, {}, 15'500);
}
