/*
 * Checks how typing notices become the line that says who is typing. Notices turn into names,
 * names into a subject with its verb, and the view model shows the result for the selected
 * channel. The first two steps are tested on hand-built values, the last on a world whose selected
 * channel changes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "app/history/TypingLine.h"
#include "tests/app/history/HistoryWorld.h"

namespace tarnwick {
namespace {

// Without `member` both names are dropped, since the nickname and the user hang on the member.
ambrell::TypingStart notice(std::optional<std::string> nick, std::optional<std::string> username, bool member = true) {
  ambrell::TypingStart typing{.user_id = "1", .channel_id = "2", .timestamp = 0};
  if (member) {
    typing.member = ambrell::Member{};
    typing.member->nick = std::move(nick);
    if (username) typing.member->user = ambrell::User{.id = "1", .username = *username};
  }
  return typing;
}

TEST(TypingLine, NamesComeFromTheMemberNicknameElseItsUserElseNothing) {
  EXPECT_EQ(typingNames({notice("Nick", "user"), notice(std::nullopt, "user"), notice(std::nullopt, std::nullopt),
                         notice(std::nullopt, std::nullopt, false)}),
            (std::vector<QString>{"Nick", "user", "", ""}));
}

// An empty name still counts as a person: {""} gives an empty subject with "is", while no names
// give no line.
TEST(TypingLine, OneOrTwoNamesAreJoinedAndMoreAreSeveralPeople) {
  struct Case {
    std::vector<QString> names;
    std::optional<TypingLine> line;
  } const cases[] = {
      {{}, std::nullopt},
      {{"ada"}, TypingLine{"ada", "is"}},
      {{""}, TypingLine{"", "is"}},
      {{"ada", "bo"}, TypingLine{"ada and bo", "are"}},
      {{"ada", "bo", "cy"}, TypingLine{"Several people", "are"}},
  };
  for (const Case& c : cases) EXPECT_EQ(typingLine(c.names), c.line) << c.names.size();
}

TEST(TypingLine, TheViewModelFollowsTheTypersOfTheShownChannel) {
  test::HistoryWorld world;
  MessagesViewModel viewModel;
  viewModel.attach(world.state, *world.relay, world.services);
  ServerContext& ctx = *world.state.serverCtx();
  constexpr const char* general = "838747973222531086";
  constexpr const char* backend = "838748224880771087";
  // Set before a channel is selected, so selecting it must pick up typers already stored.
  ctx.setTypingStarted(general, {notice("Mira", std::nullopt)});
  EXPECT_FALSE(viewModel.typingShown()) << "no channel shown";
  world.selectChannel(general);
  EXPECT_TRUE(viewModel.typingShown());
  EXPECT_EQ(viewModel.typingWho(), "Mira");
  EXPECT_EQ(viewModel.typingVerb(), "is");
  world.selectChannel(backend);
  EXPECT_FALSE(viewModel.typingShown());
  ctx.setTypingStarted(backend, {notice("A", std::nullopt), notice("B", std::nullopt)});
  EXPECT_EQ(viewModel.typingWho(), "A and B");
  // An empty list replaces the two typers, which hides the line.
  ctx.setTypingStarted(backend, {});
  EXPECT_FALSE(viewModel.typingShown());
}

}  // namespace
}  // namespace tarnwick
