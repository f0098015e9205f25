#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "app/navigation/ChannelOrder.h"
#include "app/navigation/StableMergeSort.h"
#include "tests/app/navigation/ChannelBuilders.h"

namespace tarnwick {
namespace {

using ambrell::ChannelType;
using test::ChannelSpec;

TEST(ChannelOrder, SortsConversationsByRecencyAndGuildChannelsByKindAndPosition) {
  const ChannelType dm = ChannelType::dm;
  const ChannelType group = ChannelType::groupDM;
  const struct {
    const char* name;
    std::vector<ChannelSpec> channels;
    std::vector<std::string> expected;
  } cases[] = {
      {"empty", {}, {}},
      {"one", {{.id = "1"}}, {"1"}},
      {"newest conversation first", {{.id = "1", .type = dm, .lastMessage = "90"}, {.id = "2", .type = group, .lastMessage = "100"}}, {"2", "1"}},
      {"a conversation never written to goes by its own id",
       {{.id = "50", .type = dm, .lastMessage = "150"}, {.id = "200", .type = dm}}, {"200", "50"}},
      {"unreadable keys count as 0 and keep their order",
       {{.id = "1", .type = dm, .lastMessage = "x"}, {.id = "2", .type = dm, .lastMessage = "5"},
        {.id = "3", .type = dm, .lastMessage = "-7"}},
       {"2", "1", "3"}},
      {"an empty last message is key 0, not the id",
       {{.id = "900", .type = dm, .lastMessage = ""}, {.id = "1", .type = dm, .lastMessage = "2"}}, {"1", "900"}},
      {"a plus sign is read, an overflow is 0",
       {{.id = "1", .type = dm, .lastMessage = "18446744073709551616"}, {.id = "2", .type = dm, .lastMessage = "+4"},
        {.id = "3", .type = dm, .lastMessage = "18446744073709551615"}},
       {"3", "2", "1"}},
      {"voice after text whatever the position",
       {{.id = "v", .type = ChannelType::voice, .position = 0}, {.id = "t", .position = 7}}, {"t", "v"}},
      {"categories sort among text-like channels",
       {{.id = "t3", .position = 3}, {.id = "c", .type = ChannelType::category, .position = 2}, {.id = "t1", .position = 1}},
       {"t1", "c", "t3"}},
      {"stage channels are text-like",
       {{.id = "v", .type = ChannelType::voice, .position = 0}, {.id = "s", .type = ChannelType::stageVoice, .position = 5},
        {.id = "t", .position = 1}},
       {"t", "s", "v"}},
      {"equal positions keep their order", {{.id = "b", .position = 1}, {.id = "a", .position = 1}}, {"b", "a"}},
      {"without positions ids compare as text", {{.id = "9"}, {.id = "10"}}, {"10", "9"}},
      {"voice channels among themselves by position",
       {{.id = "v2", .type = ChannelType::voice, .position = 2}, {.id = "v1", .type = ChannelType::voice, .position = 1}},
       {"v1", "v2"}},
  };
  for (const auto& c : cases) {
    const auto channels = test::makeChannels(c.channels);
    EXPECT_EQ(test::idsOf(discordSorted(channels)), c.expected) << c.name;
  }
}

// Mixed lists make the test inconsistent; the sort must still return every channel once.
TEST(ChannelOrder, InconsistentListsStillComeBackWhole) {
  std::mt19937 random(7);
  std::vector<ChannelSpec> specs;
  for (int i = 0; i < 700; ++i) {
    ChannelSpec spec{.id = std::to_string(random() % 500)};
    switch (random() % 4) {
      case 0: spec.type = ChannelType::dm; spec.lastMessage = std::to_string(random() % 50); break;
      case 1: spec.type = ChannelType::voice; break;
      case 2: spec.position = int64_t(random() % 20) - 10; break;
      default: break;
    }
    specs.push_back(spec);
  }
  auto ids = test::idsOf(test::makeChannels(specs));
  auto sorted = test::idsOf(discordSorted(test::makeChannels(specs)));
  std::sort(ids.begin(), ids.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ids);
}

TEST(StableMergeSort, SurvivesATestThatIsNoOrderAtAll) {
  std::vector<int> values(1000);
  for (int i = 0; i < 1000; ++i) values[std::size_t(i)] = i;
  stableMergeSort(values, [](int, int) { return true; });
  std::sort(values.begin(), values.end());
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[std::size_t(i)], i);
}

}  // namespace
}  // namespace tarnwick
