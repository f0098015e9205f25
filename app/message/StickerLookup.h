#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>

#include "AmbrellCore/messages/StickerPack.h"
#include "AmbrellCore/models/Sticker.h"

namespace tarnwick {

// What the sticker popover asks of the service: a sticker's full record, and the packs of the
// service's own stickers. Each operation throws ambrell::RequestError when it fails.
class StickerLookup {
 public:
  virtual ~StickerLookup() = default;

  // Nothing when the service answers that there is none (null).
  virtual QCoro::Task<std::optional<ambrell::Sticker>> sticker(std::string id) = 0;
  // In the service's order.
  virtual QCoro::Task<std::vector<ambrell::StickerPack>> nitroStickerPacks() = 0;
};

}  // namespace tarnwick
