/*
 * Fetches the sticker-pack list and unwraps its envelope, so callers get the bare vector of packs.
 */
#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/rest/StickerPacks.h"

namespace ambrell {

QCoro::Task<std::vector<StickerPack>> DiscordREST::listNitroStickerPacks() {
  StickerPacks packs = co_await getReq<StickerPacks>("sticker-packs");
  co_return std::move(packs.sticker_packs);
}

}  // namespace ambrell
