#pragma once

#include <cstdint>

#include "AmbrellCore/models/Permissions.h"

namespace tarnwick {

// What a guild's owner, an administrator and the direct-message list hold: bits 0 to 46.
inline constexpr ambrell::Permissions allPermissions{uint64_t{0x7FFF'FFFF'FFFF}};

}  // namespace tarnwick
