/*
 * Serves the stored settings messages, each picked by the number in the path and carried as Base64
 * inside JSON. A read encodes the stored bytes; an update decodes the patch, merges it with them
 * and hands the result to the world. Each check of an update comes before that hand-over, so a
 * refused patch announces nothing.
 */
#include <QByteArray>

#include <boost/json.hpp>

#include "tests/fakeservice/WorldEvents.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/model/UserSettingsProto.h"
#include "tests/fakeservice/rest/Arguments.h"
#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// Settings types the service keeps: 1 the user settings, 2 frecency, 3 a test type.
int requireType(RestCall& call) {
  // Text that is no number leaves ok false, so "abc" is refused just like "0" or "4". The throw
  // spares both handlers a check of their own.
  bool ok = false;
  const int type = call.captures[0].toInt(&ok);
  if (!ok || type < 1 || type > 3) throw RouteError{errors::invalidField("type", "ENUM_TYPE_COERCE", "Value is not a valid enum value.")};
  return type;
}

json::object settingsBody(const std::string& bytes) {
  return {{"settings", QByteArray::fromStdString(bytes).toBase64().toStdString()}};
}

HttpReply readSettings(RestCall& call) {
  return HttpReply::json(200, settingsBody(call.model.settings()[requireType(call)]));
}

// {"settings": Base64} merged into the stored message; the answer and the event carry the whole
// message as it now stands.
HttpReply updateSettings(RestCall& call) {
  const int type = requireType(call);
  const json::object body = objectBody(call.request.body);
  const auto* settings = body.if_contains("settings");
  if (!settings || !settings->is_string())
    return errors::invalidField("settings", "BASE_TYPE_REQUIRED", "This field is required");
  // The strict option makes a stray character an error; by default Qt skips such characters and
  // would decode a different message.
  const auto bytes = QByteArray::fromBase64Encoding(QByteArray(settings->get_string().data(), qsizetype(settings->get_string().size())),
                                                    QByteArray::AbortOnBase64DecodingErrors);
  if (!bytes) return errors::invalidField("settings", "BASE_TYPE_BAD_BASE64", "Value is not valid Base64.");
  const auto merged = applySettingsPatch(call.model.settings()[type], bytes.decoded.toStdString());
  if (!merged) return errors::invalidField("settings", "INVALID_PROTOBUF", "Value is not a valid settings message.");
  // The world gets the merged message, not the patch, and the answer below is made from the same
  // value, so the two agree.
  call.server.world().updateSettings(type, *merged, false);
  return HttpReply::json(200, settingsBody(*merged));
}

}  // namespace

void addSettingsRoutes(RouteTable& api) {
  api.add("GET", QStringLiteral("users/@me/settings-proto/{}"), readSettings);
  api.add("PATCH", QStringLiteral("users/@me/settings-proto/{}"), updateSettings);
}

}  // namespace fakeservice
