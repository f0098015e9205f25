#include "Ambrell/rest/UpdateSettingsProto.h"

#include <string>

#include "Ambrell/rest/UserSettingsProtoUpdate.h"

namespace ambrell {

QCoro::Task<void> updateSettingsProto(DiscordREST& rest, QByteArray proto, int type) {
  return rest.patchReq(APIPath("users/@me/settings-proto/" + std::to_string(type)),
                       UserSettingsProtoUpdate{proto.toBase64().toStdString()});
}

}  // namespace ambrell
