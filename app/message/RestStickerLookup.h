#pragma once

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/message/StickerLookup.h"

namespace tarnwick {

// The sticker requests on a REST client (the application's shared one).
class RestStickerLookup final : public StickerLookup {
 public:
  explicit RestStickerLookup(ambrell::DiscordREST& rest) : rest_(rest) {}

  QCoro::Task<std::optional<ambrell::Sticker>> sticker(std::string id) override;
  QCoro::Task<std::vector<ambrell::StickerPack>> nitroStickerPacks() override;

 private:
  ambrell::DiscordREST& rest_;
};

}  // namespace tarnwick
