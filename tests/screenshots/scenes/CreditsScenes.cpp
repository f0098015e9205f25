/*
 * Draws the credits page from a fixed list of contributors served by the service double. The JSON
 * answer and the avatar images are made by two loops over the same names, so index i ties together
 * a login, its count and its picture's address. The loaded page comes first; the cached answer and
 * the scripts are then dropped, and the same request is left hanging for the loading picture.
 */
#include <string>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <boost/json.hpp>

#include "app/onboarding/ContributorsCache.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/rest/HttpReply.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/Fixtures.h"

namespace {

const char* const names[] = {"marlow-keene", "ines-okafor",  "tove-lindqvist", "ravi-anand",   "oda-berg",
                             "kwame-mensah", "lucia-ferrer", "jun-takeda",     "amara-eze",    "felix-hahn",
                             "sana-qureshi", "piet-maas",    "noor-haddad",    "eli-sorensen", "mira-kovac"};
// Matched to `names` by index, so both arrays must keep the same length, 15. The values fall from
// left to right, and 97 stands at both the third and the fourth place to make the tie.
const int contributions[] = {812, 164, 97, 97, 41, 33, 20, 12, 9, 5, 3, 2, 1, 1, 1};

// A round avatar in a colour of its own with the name's first letter, as PNG.
QByteArray avatar(int index) {
  QImage image(84, 84, QImage::Format_ARGB32_Premultiplied);
  // Clears the uninitialised pixels, and keeps the corners outside the disc transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Steps of 47 degrees keep neighbours apart in hue: index 1 gives 47, index 7 gives 329, and
  // index 8 wraps from 376 to 16. None of the 15 hues repeats.
  painter.setBrush(QColor::fromHsv((index * 47) % 360, 120, 210));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(image.rect());
  painter.setPen(Qt::white);
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(40);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, QString(QChar(names[index][0]).toUpper()));
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The contributors answer of the double, from the fixture's second contributor.
fakeservice::HttpReply contributorsAnswer(const QUrl& base) {
  const boost::json::array fixture = boost::json::parse(tarnwick::test::readFixture("github/contributors.json")).as_array();
  boost::json::array answer;
  for (int i = 0; i < int(std::size(names)); ++i) {
    // A copy of a real entry keeps the fields that aren't replaced below in the shape the API
    // sends. The fixture must hold at least two entries, the second an object.
    boost::json::object each = fixture[1].as_object();
    each["login"] = names[i];
    each["html_url"] = std::string("https://github.com/") + names[i];
    // Must agree with the paths scripted in the scene: entry 3 points at avatars/3.png below the
    // double's address.
    each["avatar_url"] = base.toString().toStdString() + "avatars/" + std::to_string(i) + ".png";
    each["contributions"] = contributions[i];
    answer.push_back(each);
  }
  return fakeservice::HttpReply::json(200, answer);
}

}  // namespace

// The credits page against the service double standing in for the source-hosting API: the
// contributors loaded (four cards with a tie at the third, links, "and 3 more"), and still loading.
TARNWICK_SCENE(credits) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  context.services().gitHub.setBaseURL(service.baseURL());
  service.rest().script("GET", QStringLiteral("/repos/TarnwickApp/Tarnwick/contributors"), contributorsAnswer(service.baseURL()));
  for (int i = 0; i < int(std::size(names)); ++i) {
    fakeservice::HttpReply image;
    image.headers.emplace_back("Content-Type", "image/png");
    image.body = avatar(i);
    service.rest().script("GET", QStringLiteral("/avatars/%1.png").arg(i), image);
  }
  context.shoot("loaded", tarnwick::screenshots::SceneContext::qml("CreditsPage.qml"), {680, 1180}, {}, 1500);

  // Emptied so that the second view has to ask again; a kept answer would fill the page and there
  // would be no loading state to draw.
  tarnwick::contributorsCache().set(QStringLiteral("cache"), std::nullopt);
  // Takes away the earlier contributors answer, so that the stalled one is what the request meets.
  service.rest().clearScripts();
  service.rest().script("GET", QStringLiteral("/repos/TarnwickApp/Tarnwick/contributors"),
                        fakeservice::HttpReply::failing(fakeservice::HttpReply::Delivery::stalled));
  context.shoot("loading", tarnwick::screenshots::SceneContext::qml("CreditsPage.qml"), {680, 1000}, {}, 600);
}
