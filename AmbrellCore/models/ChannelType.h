#pragma once

#include "AmbrellCore/coding/EnumCases.h"
#include "AmbrellCore/coding/OpenEnum.h"

namespace ambrell {

enum class ChannelTypeCase {
  text = 0,
  dm = 1,
  voice = 2,
  groupDM = 3,
  category = 4,
  news = 5,
  store = 6,
  newsThread = 10,
  publicThread = 11,
  privateThread = 12,
  stageVoice = 13,
  directory = 14,
  forum = 15,
  unknown = -1,
};

constexpr auto jsonEnumCases(ChannelTypeCase) {
  using enum ChannelTypeCase;
  return json::IntCases<ChannelTypeCase, 13>{"ChannelType",
                                             {text, dm, voice, groupDM, category, news, store, newsThread,
                                              publicThread, privateThread, stageVoice, directory, forum}};
}

// The kind of a channel. A code this client does not know is `unknown` and is written back as it came.
struct ChannelType : OpenEnum<ChannelType, ChannelTypeCase> {
  using OpenEnum::OpenEnum;
  using enum ChannelTypeCase;
};

}  // namespace ambrell
