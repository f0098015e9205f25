/*
 * Looks up an invite by its code, writing both flags as the words true or false, so a false one is
 * sent, not left out.
 */
#include "AmbrellCore/rest/DiscordREST.h"

namespace ambrell {

QCoro::Task<Invite> DiscordREST::resolveInvite(std::string inviteID, [[maybe_unused]] std::string inputValue,
                                               bool withCounts, bool withExpiration) {
  std::vector<QueryItem> query{{"with_counts", withCounts ? "true" : "false"},
                               {"with_expiration", withExpiration ? "true" : "false"}};
  return getReq<Invite>(APIPath::route("invites/{1}", {inviteID}), std::move(query));
}

}  // namespace ambrell
