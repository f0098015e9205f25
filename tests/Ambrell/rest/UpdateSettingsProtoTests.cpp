/*
 * Sends settings bytes through the REST call to a fake service and checks the request it makes,
 * the settings the service then holds, and the error a refusal raises. The fixture supplies the
 * client and the service, and `await` runs each call to its end before anything is inspected.
 */
#include <gtest/gtest.h>

#include "Ambrell/rest/UpdateSettingsProto.h"
#include "Ambrell/settings/StatusOnlySettings.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "tests/support/RestFixture.h"

using namespace ambrell;
using fakeservice::HttpReply;

namespace {

class UpdateSettingsProto : public tarnwick::test::RestFixture {};

TEST_F(UpdateSettingsProto, PatchesTheTypesPathWithTheBytesAsBase64) {
  // The two bytes 08 01 encode to "CAE=", three characters and one of padding, and the type 1
  // becomes the last part of the path.
  await(updateSettingsProto(rest, std::string("\x08\x01", 2), 1));
  const auto& request = onlyRequest();
  EXPECT_EQ(request.method, "PATCH");
  EXPECT_EQ(request.target, "/api/v9/users/@me/settings-proto/1");
  EXPECT_EQ(request.header("content-type"), "application/json");
  EXPECT_EQ(request.body, R"({"settings":"CAE="})");

  service.rest().script("PATCH", "users/@me/settings-proto/*", HttpReply::json(200, boost::json::object{}));
  await(updateSettingsProto(rest, std::string(), 2));
  EXPECT_EQ(service.rest().last()->target, "/api/v9/users/@me/settings-proto/2");
  EXPECT_EQ(service.rest().last()->body, R"({"settings":""})");
}

TEST_F(UpdateSettingsProto, APresenceChangeReachesTheStoredSettings) {
  await(updateSettingsProto(rest, serializeUserSettings(statusOnlySettings("idle", "brb")), 1));
  Discord::UserSettings stored;
  // The stored bytes are looked up under 1, the type given to the call, and parsed afresh, so the
  // check covers the whole way through Base64 and back.
  ASSERT_TRUE(stored.ParseFromString(service.model().settings()[1]));
  EXPECT_EQ(stored.status().status().value(), "idle");
  EXPECT_EQ(stored.status().custom_status().text(), "brb");
}

TEST_F(UpdateSettingsProto, AServiceRefusalReachesTheCaller) {
  service.rest().script("PATCH", "users/@me/settings-proto/*", HttpReply::error(400, 50035, "Invalid Form Body"));
  const RequestError error = requestError(updateSettingsProto(rest, std::string("\x08\x01", 2), 1));
  // The caller gets the HTTP status along with the kind of error.
  EXPECT_EQ(error.kind(), RequestError::Kind::unexpectedResponseCode);
  EXPECT_EQ(error.statusCode(), 400);
}

}  // namespace
