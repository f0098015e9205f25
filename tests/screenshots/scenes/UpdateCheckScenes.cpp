/*
 * Runs the updater's own check three times against a local double and shoots the result dialog
 * after each run. A round replaces the scripted reply, starts the check and waits for its end
 * before the dialog loads. The dialog is passed no properties, so the outcome reaches it through
 * the updater's state alone.
 */
#include <cmath>
#include <string>

#include <QByteArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QUrl>

#include <boost/json.hpp>

#include "app/core/AppBuildInfo.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Fixtures.h"

namespace {

// The newest release as the double answers it, under `tag`.
fakeservice::HttpReply latestRelease(const std::string& tag) {
  // Only the tag and the page link are replaced; the other fields stay as the fixture has them.
  boost::json::object release = boost::json::parse(tarnwick::test::readFixture("github/release.json")).as_object();
  release["tag_name"] = tag;
  release["html_url"] = "https://github.com/TarnwickApp/Tarnwick/releases/tag/" + tag;
  return fakeservice::HttpReply::json(200, release);
}

}  // namespace

// The result window after a real check against the service double standing in for the
// source-hosting API.
TARNWICK_SCENE(update_result) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  auto& services = context.services();
  services.gitHub.setBaseURL(service.baseURL());
  const QUrl dialog(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/UpdateResultDialog.qml"));
  // "v0.2.0" counts as newer only while the build's own version is lower. The second tag is made
  // from that version, so it follows it.
  const struct {
    const char* variant;
    fakeservice::HttpReply reply;
  } results[] = {
      {"newer", latestRelease("v0.2.0")},
      {"up_to_date", latestRelease(std::string("v") + tarnwick::build::version)},
      {"failed", fakeservice::HttpReply::json(404, boost::json::object{{"message", "Not Found"}})},
  };
  for (const auto& each : results) {
    // Drops the previous round's reply, which was scripted for the same path.
    service.rest().clearScripts();
    service.rest().script("GET", QStringLiteral("/repos/TarnwickApp/Tarnwick/releases/latest"), each.reply);
    auto* controller = services.updater.updaterController();
    controller->checkForUpdates();
    // The check runs asynchronously; being able to start another is taken as the sign that it has
    // ended.
    tarnwick::test::waitUntil([&] { return controller->canCheckForUpdates(); });
    // The window as tall as its content, which depends on the result's texts.
    context.shoot(QString::fromLatin1(each.variant), dialog, {440, 240}, {}, 300, [](QObject* root) {
      auto* window = qobject_cast<QQuickWindow*>(root);
      const auto* content = root->findChild<QQuickItem*>(QStringLiteral("updateDialogContent"));
      // Rounded up so that a fractional height loses nothing: 211.2 becomes 212.
      if (window && content) window->resize(440, int(std::ceil(content->implicitHeight())));
    });
  }
}
