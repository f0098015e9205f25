#pragma once

#include <cstdint>

#include "AmbrellCore/coding/OptionSet.h"

namespace ambrell {

// The service's message flag bits as a typed set (a message carries them as a plain integer, `flags`).
// Bit 7 has no name and is kept as given; on the wire the set is a number from 0 to 255.
struct MessageFlags : OptionSet<MessageFlags, uint8_t> {
  using OptionSet::OptionSet;

  static const MessageFlags crossposted;
  static const MessageFlags isCrosspost;
  static const MessageFlags suppressEmbeds;
  static const MessageFlags sourceMessageDeleted;
  static const MessageFlags urgent;
  static const MessageFlags hasThread;
  static const MessageFlags ephemeral;
};

inline constexpr MessageFlags MessageFlags::crossposted{1 << 0};
inline constexpr MessageFlags MessageFlags::isCrosspost{1 << 1};
inline constexpr MessageFlags MessageFlags::suppressEmbeds{1 << 2};
inline constexpr MessageFlags MessageFlags::sourceMessageDeleted{1 << 3};
inline constexpr MessageFlags MessageFlags::urgent{1 << 4};
inline constexpr MessageFlags MessageFlags::hasThread{1 << 5};
inline constexpr MessageFlags MessageFlags::ephemeral{1 << 6};

}  // namespace ambrell
