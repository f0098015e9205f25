/*
 * Forwards the sticker requests to the REST client; an exception thrown there passes through
 * co_await to the caller.
 */
#include "app/message/RestStickerLookup.h"

namespace tarnwick {

QCoro::Task<std::optional<ambrell::Sticker>> RestStickerLookup::sticker(std::string id) {
  // The optional type argument lets a null answer arrive as nothing.
  co_return co_await rest_.getSticker<std::optional<ambrell::Sticker>>(std::move(id));
}

QCoro::Task<std::vector<ambrell::StickerPack>> RestStickerLookup::nitroStickerPacks() {
  co_return co_await rest_.listNitroStickerPacks();
}

}  // namespace tarnwick
