#pragma once

#include "tests/fakeservice/rest/RouteTable.h"

namespace fakeservice {

// The routes of the REST half, by area. API routes are relative to "/api/vN/"; file routes to
// the root.
void addMessageRoutes(RouteTable& api, RouteTable& files);
void addUserRoutes(RouteTable& api);
void addGuildRoutes(RouteTable& api);
void addSettingsRoutes(RouteTable& api);
// The service's file host under "/cdn/" (the address the demo gives the app): default avatars.
void addCdnRoutes(RouteTable& files);
// The web login page, at "/login".
void addLoginRoutes(RouteTable& files);

}  // namespace fakeservice
