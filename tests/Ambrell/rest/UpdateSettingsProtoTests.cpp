#include <gtest/gtest.h>

#include "Ambrell/rest/UpdateSettingsProto.h"
#include "tests/support/RestFixture.h"

using namespace ambrell;
using fakeservice::HttpReply;

namespace {

class UpdateSettingsProto : public tarnwick::test::RestFixture {};

TEST_F(UpdateSettingsProto, PatchesTheTypesPathWithTheBytesAsBase64) {
  await(updateSettingsProto(rest, QByteArray("\x08\x01", 2), 1));
  const auto& request = onlyRequest();
  EXPECT_EQ(request.method, "PATCH");
  EXPECT_EQ(request.target, "/api/v9/users/@me/settings-proto/1");
  EXPECT_EQ(request.header("content-type"), "application/json");
  EXPECT_EQ(request.body, R"({"settings":"CAE="})");

  service.rest().script("PATCH", "users/@me/settings-proto/*", HttpReply::json(200, boost::json::object{}));
  await(updateSettingsProto(rest, QByteArray(), 2));
  EXPECT_EQ(service.rest().last()->target, "/api/v9/users/@me/settings-proto/2");
  EXPECT_EQ(service.rest().last()->body, R"({"settings":""})");
}

TEST_F(UpdateSettingsProto, AServiceRefusalReachesTheCaller) {
  service.rest().script("PATCH", "users/@me/settings-proto/*", HttpReply::error(400, 50035, "Invalid Form Body"));
  const RequestError error = requestError(updateSettingsProto(rest, QByteArray("\x08\x01", 2), 1));
  EXPECT_EQ(error.kind(), RequestError::Kind::unexpectedResponseCode);
  EXPECT_EQ(error.statusCode(), 400);
}

}  // namespace
