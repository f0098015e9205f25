#include <QFile>

#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"

namespace fakeservice {

namespace {

// The five default avatars of users without one of their own, "0.png" to "4.png": pictures of our
// own, compiled in beside the demo world. Any other name is not found.
HttpReply defaultAvatar(RestCall& call) {
  static const QStringList names{QStringLiteral("0.png"), QStringLiteral("1.png"), QStringLiteral("2.png"),
                                 QStringLiteral("3.png"), QStringLiteral("4.png")};
  const QString& name = call.captures[0];
  if (!names.contains(name)) return HttpReply::error(404, 0, "404: Not Found");
  QFile file(QStringLiteral(":/fakeservice/cdn/embed/avatars/") + name);
  if (!file.open(QIODevice::ReadOnly)) return HttpReply::error(500, 0, "500: Internal Server Error");
  return HttpReply::file("image/png", file.readAll());
}

}  // namespace

void addCdnRoutes(RouteTable& files) { files.add("GET", QStringLiteral("cdn/embed/avatars/{}"), defaultAvatar); }

}  // namespace fakeservice
