#include <optional>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace {

using tarnwick::screenshots::SceneContext;

// A round-faced avatar on a teal gradient, as PNG.
QByteArray avatar() {
  QImage image(240, 240, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 240, 240);
  fill.setColorAt(0, QColor(0x3f, 0xb8, 0xaf));
  fill.setColorAt(1, QColor(0x1f, 0x5f, 0x8b));
  painter.fillRect(image.rect(), fill);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 210));
  painter.drawEllipse(QPointF(120, 92), 42, 42);
  painter.drawEllipse(QRectF(45, 150, 150, 135));
  painter.end();
  return tarnwick::test::pngBytes(image);
}

// The settings window's session signed in to the service double, whose account has a phone number,
// two-factor authentication on and a bio, and whose default avatar the double serves.
class SignedInSettings {
 public:
  explicit SignedInSettings(SceneContext& context) : context_(context) {
    auto& account = service_.model().currentUser();
    account["avatar"] = nullptr;
    account["discriminator"] = "0001";
    account["phone"] = "+44 20 7946 0321";
    account["mfa_enabled"] = true;
    account["bio"] = "Maps, trains and **very** long walks.";
    if (!service_.start()) return;
    config_.emplace([&](ambrell::AmbrellConfig& c) {
      c.gatewayEndpoint = service_.gatewayURL().toString().toStdString();
      c.baseURL = service_.baseURL();
      c.cdnURL = service_.baseURL().toString().toStdString() + "cdn/";
    });
    fakeservice::HttpReply image;
    image.headers.emplace_back("Content-Type", "image/png");
    image.body = avatar();
    service_.rest().script("GET", QStringLiteral("/cdn/embed/avatars/1.png"), image);
    context_.services().gateway.connect(ambrell::Secret("settings-scene-token"));
    tarnwick::test::waitUntil([&] { return context_.services().gateway.cache().user.has_value(); });
  }

  // The sidebar layout on `page` (a raw value), after `then` ran on the window's content.
  void shootPage(const QString& variant, const QString& page, const std::function<void(QObject*)>& then = {}, QSize size = {760, 620}) {
    context_.shoot(variant, SceneContext::qml(QStringLiteral("SettingsWindowScene.qml")), size, {{"page", page}}, 600, then);
  }

 private:
  SceneContext& context_;
  fakeservice::FakeService service_;
  std::optional<tarnwick::test::ConfigOverride> config_;
};

void clickNamed(QObject* root, const char* name) {
  if (auto* control = root->findChild<QObject*>(QString::fromUtf8(name))) QMetaObject::invokeMethod(control, "clicked");
  tarnwick::test::drainEvents();
}

}  // namespace

// The settings window on each page that has a view, and on one that has none.
TARNWICK_SCENE(settings) {
  SignedInSettings session(context);
  const std::pair<const char*, const char*> pages[] = {
      {"account", "My Account"},
      {"profile", "User Profile"},
      {"privacy", "Privacy & Safety"},
      {"appearance", "settings.app.appearance"},
      {"accessibility", "settings.app.accessibility"},
      {"about", "About"},
      {"credits", "Credits"},
      {"advanced", "settings.app.advanced"},
      {"diagnostics", "Diagnostics"},
      {"unimplemented", "Nitro"},
  };
  for (const auto& [variant, page] : pages) session.shootPage(QString::fromUtf8(variant), QString::fromUtf8(page));
  session.shootPage("search", "My Account", [](QObject* root) {
    if (auto* search = root->findChild<QObject*>(QStringLiteral("settingsSearch"))) search->setProperty("text", "settings");
  });
  session.shootPage("security", "My Account", [](QObject* root) { clickNamed(root, "securityRow"); });
  session.shootPage("password", "My Account", [](QObject* root) {
    clickNamed(root, "securityRow");
    clickNamed(root, "changePasswordButton");
  });
}

// The notice while the session holds no account.
TARNWICK_SCENE(settings_no_gateway) {
  context.shoot("", SceneContext::qml(QStringLiteral("SettingsWindowScene.qml")), {520, 300});
}

// The tabbed layout, on each of its tabs.
TARNWICK_SCENE(settings_legacy) {
  SignedInSettings session(context);
  const std::pair<const char*, int> tabs[] = {{"user", 0}, {"billing", 1}, {"app", 2}, {"activity", 3}, {"others", 4}};
  for (const auto& [variant, tab] : tabs) {
    context.shoot(QString::fromUtf8(variant), SceneContext::qml(QStringLiteral("LegacySettingsScene.qml")), {900, 600},
                  {{"tab", tab}}, 600);
  }
}
