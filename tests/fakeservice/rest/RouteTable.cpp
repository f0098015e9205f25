/*
 * Looks a request up by comparing its path with each pattern, segment by segment, in the order the
 * routes were added. The first route that fits both path and method wins, so a fixed segment must
 * be added before a "{}" that would also take it.
 */
#include "tests/fakeservice/rest/RouteTable.h"

namespace fakeservice {

void RouteTable::add(QByteArray method, QString pattern, RouteHandler handler) {
  routes_.push_back({std::move(method), std::move(pattern), std::move(handler)});
}

std::optional<RouteTable::Match> RouteTable::match(const QByteArray& method, const QStringList& segments) const {
  std::optional<Match> found;
  for (const auto& route : routes_) {
    const QStringList pattern = route.pattern.split(u'/');
    if (pattern.size() != segments.size()) continue;
    QStringList captures;
    bool matches = true;
    for (qsizetype index = 0; index < pattern.size() && matches; ++index) {
      if (pattern[index] == QLatin1String("{}")) captures << segments[index];
      else matches = pattern[index] == segments[index];
    }
    if (!matches) continue;
    if (route.method == method) return Match{&route, captures};
    // Noted without stopping, because a later route may serve the same path with the right method:
    // a PATCH first passes the GET route of its path.
    found = Match{};
  }
  return found;
}

bool matchesPattern(const QStringList& pattern, const QStringList& segments) {
  for (qsizetype index = 0; index < pattern.size(); ++index) {
    if (pattern[index] == QLatin1String("**") && index == pattern.size() - 1) return true;
    if (index >= segments.size()) return false;
    if (pattern[index] != QLatin1String("*") && pattern[index] != segments[index]) return false;
  }
  return pattern.size() == segments.size();
}

}  // namespace fakeservice
