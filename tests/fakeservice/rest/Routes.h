#pragma once

#include "tests/fakeservice/rest/RouteTable.h"

namespace fakeservice {

// The routes of the REST half, by area. API routes are relative to "/api/vN/"; file routes to
// the root.
void addMessageRoutes(RouteTable& api, RouteTable& files);
void addUserRoutes(RouteTable& api);
void addGuildRoutes(RouteTable& api);
void addSettingsRoutes(RouteTable& api);
// The web login page, at "/login".
void addLoginRoutes(RouteTable& files);

}  // namespace fakeservice
