/*
 * Shoots the profile popover for a user and for a webhook, with data prepared entirely in the
 * scene. Painted pictures are encoded as PNG and scripted on the service double, which the
 * configuration names as the CDN. Roles, a cached profile and a private note are stored before the
 * first shot, keyed by the same ids that are then passed to the QML scene. In both shots a
 * callback opens the popover once the scene's root exists.
 */
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "app/profiles/ProfileCache.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/ConfigOverride.h"

namespace {

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A dusk sky over two ridges.
QImage bannerPicture() {
  // A new QImage has undefined pixels. The sky is filled over the whole area first, so none of
  // them remain.
  QImage image(600, 240, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0, QColor(0x2b, 0x3a, 0x7a));
  sky.setColorAt(1, QColor(0xf0, 0x9a, 0x6a));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x4a, 0x3f, 0x6b));
  // The outline starts and ends at the two bottom corners, so the ridge is filled down to the
  // lower edge.
  painter.drawPolygon(QPolygonF({{0, 240}, {0, 150}, {140, 90}, {300, 170}, {430, 110}, {600, 160}, {600, 240}}));
  // The nearer ridge is darker and drawn second, so it covers the foot of the far one.
  painter.setBrush(QColor(0x26, 0x22, 0x40));
  painter.drawPolygon(QPolygonF({{0, 240}, {0, 200}, {200, 150}, {380, 210}, {600, 180}, {600, 240}}));
  return image;
}

QImage avatarPicture(QColor top, QColor bottom) {
  QImage image(160, 160, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 160, 160);
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.fillRect(image.rect(), fill);
  painter.setPen(Qt::NoPen);
  // An alpha of 200 out of 255 lets a little of the gradient show through the figure.
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawEllipse(QPointF(80, 62), 28, 28);
  // The ellipse reaches from y = 100 to 190 in an image 160 high, so its lowest 30 pixels are cut
  // off and the rest reads as shoulders under the head, which ends at y = 90.
  painter.drawEllipse(QRectF(30, 100, 100, 90));
  return image;
}

fakeservice::HttpReply picture(const QImage& image) {
  fakeservice::HttpReply reply;
  // The max-age is 365 days in seconds, so an HTTP cache may reuse a picture without asking again.
  reply.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "public, max-age=31536000"}};
  reply.body = png(image);
  return reply;
}

}  // namespace

// The profile popover of a message author in a guild: a banner, badges, roles and a private note;
// and the popover of a webhook's message, which has neither roles nor note.
TARNWICK_SCENE(profile_popover) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  // The images the CDN would serve.
  service.rest().script("GET", QStringLiteral("/cdn/banners/**"), picture(bannerPicture()));
  service.rest().script("GET", QStringLiteral("/cdn/avatars/**"), picture(avatarPicture(QColor(0x3f, 0xa7, 0x9b), QColor(0x1d, 0x4e, 0x89))));
  // Default avatars get a grey picture and users' own a teal one, so the shots tell them apart.
  // The webhook's user below sets no avatar.
  service.rest().script("GET", QStringLiteral("/cdn/embed/avatars/**"), picture(avatarPicture(QColor(0x8c, 0x93, 0xa3), QColor(0x55, 0x5b, 0x6b))));
  tarnwick::test::ConfigOverride cdn(
      [&](ambrell::AmbrellConfig& config) { config.cdnURL = service.baseURL().toString().toStdString() + "cdn/"; });

  const std::string guildID = "838746714931331081";
  auto& services = context.services();
  // The member below holds the first three roles. "Muted" is in the guild but not on the member,
  // and has no colour, so it would stand out if the popover listed all the guild's roles.
  services.state.serverCtx()->setRoles({
      {.id = "838761814425731091", .name = "Maintainer", .color = 0x3498db},
      {.id = "838776913920131092", .name = "Contributor", .color = 0x2ecc71},
      {.id = "838776913920131093", .name = "Trail Lead", .color = 0xe67e22},
      {.id = "838776913920131094", .name = "Muted"},
  });

  ambrell::User mira;
  mira.id = "452441250201731074";
  mira.username = "mira.k";
  mira.discriminator = "2042";
  mira.global_name = "Mira Kowalski";
  mira.avatar = "5f1e0c2b9a";
  mira.banner = "b4a1d2e3f4";
  ambrell::UserProfile profile;
  // A copy: the bio and flags set next are in the cached profile only. The user passed to the
  // popover lacks them, so they can appear only if the profile is found.
  profile.user = mira;
  profile.user.bio = "Trail runner, backend person.\n**Ask me** about `gRPC` and maps.";
  profile.user.flags = ambrell::UserFlags::hypesquadOnlineHouse2 | ambrell::UserFlags::bugHunterLevel1 |
                       ambrell::UserFlags::premiumEarlySupporter | ambrell::UserFlags::activeDeveloper;
  profile.premium_type = ambrell::UserPremiumType::nitro;
  ambrell::Member member;
  member.roles = {"838761814425731091", "838776913920131092", "838776913920131093"};
  profile.guild_member = member;
  // The key is the pair of guild id and user id, and both have to equal the values passed to the
  // shot.
  tarnwick::profileCache().set({guildID, mira.id}, profile);
  // The number in the key is mira's user id again, so the two have to change together.
  services.preferences.setValue(QStringLiteral("notes.452441250201731074"), QStringLiteral("Lent me the trail map"));

  const auto open = [](QObject* root) { QMetaObject::invokeMethod(root, "openPopover"); };
  context.shoot(QStringLiteral("user"), tarnwick::screenshots::SceneContext::qml(QStringLiteral("ProfilePopoverScene.qml")),
                {390, 600},
                {{QStringLiteral("user"), QVariant::fromValue(mira)},
                 {QStringLiteral("guildID"), QString::fromStdString(guildID)},
                 {QStringLiteral("serverContext"), QVariant::fromValue(services.state.serverCtx())}},
                800, open);

  // No profile, member or note is stored for this id. The shot passes the same id as webhookID and
  // leaves out serverContext.
  ambrell::User hook;
  hook.id = "990001234567890123";
  hook.username = "Deploy Notices";
  hook.discriminator = "0000";
  hook.bot = true;
  context.shoot(QStringLiteral("webhook"), tarnwick::screenshots::SceneContext::qml(QStringLiteral("ProfilePopoverScene.qml")),
                {390, 420},
                {{QStringLiteral("user"), QVariant::fromValue(hook)},
                 {QStringLiteral("guildID"), QString::fromStdString(guildID)},
                 {QStringLiteral("webhookID"), QStringLiteral("990001234567890123")}},
                800, open);
}
