// The login screen with the service double's login page and with its token form, and the current
// user's footer with its presence menu, the account switcher and the custom status dialog.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQuickItem>

#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"

namespace {

using tarnwick::screenshots::SceneContext;

const QUrl kLoginView(QStringLiteral("qrc:/qt/qml/Tarnwick/accounts/LoginView.qml"));

ambrell::CurrentUser account(const std::string& id, const std::string& name, const std::string& discriminator) {
  ambrell::CurrentUser user;
  user.id = id;
  user.username = name;
  user.discriminator = discriminator;
  return user;
}

// Every avatar the double's CDN is asked for: a face on a teal-to-blue disc.
fakeservice::HttpReply avatarReply() {
  // The QImage constructor leaves the pixels uninitialised, so the fill has to come before the
  // drawing. The lower half is then painted over in the second colour.
  QImage image(160, 160, QImage::Format_ARGB32);
  image.fill(QColor(0x2f, 0x8f, 0x9d));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 80, 160, 80), QColor(0x24, 0x5c, 0x9e));
  painter.setPen(Qt::NoPen);
  // Alpha 210 lets a little of the background show through the head and shoulders.
  painter.setBrush(QColor(250, 250, 250, 210));
  painter.drawEllipse(QPointF(80, 60), 26, 26);
  // The shoulders run from y 96 to 180, past the image's 160 rows, so the lower edge cuts them
  // off.
  painter.drawEllipse(QRectF(34, 96, 92, 84));
  painter.end();
  fakeservice::HttpReply reply;
  reply.headers = {{"Content-Type", "image/png"}};
  // The buffer writes straight into the reply's body, so the encoded PNG needs no copying
  // afterwards.
  QBuffer body(&reply.body);
  body.open(QIODevice::WriteOnly);
  image.save(&body, "PNG");
  return reply;
}

}  // namespace

TARNWICK_SCENE(login_screen) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  // Set before the first shot, so that the login view finds the double's address when it loads.
  tarnwick::test::ConfigOverride config([&](ambrell::AmbrellConfig& c) { c.baseURL = service.baseURL(); });
  // The login page has to be fetched and drawn first, hence 4000 ms here against 300 for the token
  // form.
  context.shoot(QStringLiteral("page"), kLoginView, {950, 620}, {}, 4000);
  context.shoot(QStringLiteral("token_form"), kLoginView, {950, 620}, {}, 300, [](QObject* root) {
    QObject* login = root->property("model").value<QObject*>();
    // Five presses bring up the token form. They are repeated for the dark picture, whose root
    // object is new.
    for (int press = 0; press < 5; ++press) QMetaObject::invokeMethod(login, "tokenLogin");
  });
}

TARNWICK_SCENE(account_footer) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  tarnwick::test::ConfigOverride config([&](ambrell::AmbrellConfig& c) {
    c.baseURL = service.baseURL();
    c.gatewayEndpoint = service.gatewayURL().toString().toStdString();
    c.cdnURL = service.baseURL().toString().toStdString() + "cdn/";
  });
  // The CDN address set above is the base address plus "cdn/", so this pattern covers whatever
  // avatar path is requested below it.
  service.rest().script("GET", QStringLiteral("/cdn/**"), avatarReply());
  auto& services = context.services();
  services.gateway.connect(ambrell::Secret("screenshot-token"));
  // The code below dereferences the cached user, which is there only once the session has
  // delivered it. If the wait runs out, the scene ends here without pictures.
  if (!tarnwick::test::waitUntil([&] { return services.gateway.cache().user.has_value(); })) return;
  const ambrell::CurrentUser& user = *services.gateway.cache().user;
  // The signed-in account and two more in the store.
  for (const auto& stored : {account("700000000000000002", "trailhead", "0420"), account("700000000000000003", "night.owl", "7777"), user}) {
    // Token and account go in as a pair, token first: trailhead is stored with
    // "token-700000000000000002". The session's own user comes last in the list, so it is the last
    // one reported as signed in.
    services.accountSwitcher.setPendingToken(ambrell::Secret("token-" + stored.id));
    services.accountSwitcher.onSignedIn(stored);
  }
  ambrell::Presence presence;
  presence.user_id = user.id;
  presence.status = ambrell::PresenceStatus::dnd;
  ambrell::Activity custom;
  custom.name = "Custom Status";
  custom.type = ambrell::ActivityType::custom;
  custom.state = "Mapping the north ridge";
  presence.activities = {custom};
  // Filed under the session user's own id, so the presence belongs to the account whose footer is
  // drawn.
  services.gateway.setPresence(user.id, presence);

  const QUrl view = SceneContext::qml(QStringLiteral("AccountFooterScene.qml"));
  // Looked up from the root on each use, because the light and dark passes each create their own
  // view.
  const auto footer = [](QObject* root) { return root->property("footer").value<QObject*>(); };
  context.shoot(QStringLiteral("row"), view, {520, 300}, {}, 500);
  context.shoot(QStringLiteral("presence_menu"), view, {520, 600}, {}, 800, [&](QObject* root) {
    footer(root)->setProperty("userPopoverPresented", true);
    // Gives the popover's content a chance to be created before the menu is searched for by its
    // object name.
    tarnwick::test::drainEvents();
    if (QObject* menu = footer(root)->findChild<QObject*>(QStringLiteral("presenceMenu")))
      QMetaObject::invokeMethod(menu->property("menu").value<QObject*>(), "open");
  });
  // This shot and the next start from new views, so the popover opened above is closed again
  // without any clean-up.
  context.shoot(QStringLiteral("switcher"), view, {640, 560}, {}, 800,
                [&](QObject* root) { footer(root)->setProperty("switcherPresented", true); });
  context.shoot(QStringLiteral("custom_status"), view, {640, 460}, {}, 500,
                [&](QObject* root) { footer(root)->setProperty("customStatusPresented", true); });
}
