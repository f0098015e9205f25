/*
 * Hands the request core a PATCH whose JSON body carries the settings as Base64, because raw
 * protobuf bytes are not valid JSON text.
 */
#include "Ambrell/rest/UpdateSettingsProto.h"

#include "Ambrell/rest/UserSettingsProtoUpdate.h"
#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/Base64.h"

namespace ambrell {

AMBRELL_JSON_CODING(UserSettingsProtoUpdate)

QCoro::Task<void> updateSettingsProto(DiscordREST& rest, std::string proto, int type) {
  return rest.patchReq(APIPath("users/@me/settings-proto/" + std::to_string(type)),
                       UserSettingsProtoUpdate{encodeBase64(proto)});
}

}  // namespace ambrell
