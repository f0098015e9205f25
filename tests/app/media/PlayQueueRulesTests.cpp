/*
 * Checks two pure functions behind the audio controls: what the controller shows for a given queue
 * state, and the line that says where a file came from. Neither needs a player, since state, entry
 * count, loop mode and names are passed in as plain values.
 */
#include <gtest/gtest.h>

#include "app/media/AudioSourceText.h"
#include "app/media/MediaControllerFace.h"

namespace tarnwick {
namespace {

TEST(PlayQueueRules, TheControllerEnablesWhatTheQueueAllows) {
  // `controls` follows from not being stopped, `skip` also needs a second entry, and the symbol
  // shows what a press would do: pause while playing, play otherwise.
  struct Case {
    bool stopped, playing;
    int entries;
    bool controls, skip;
    const char* playSymbol;
  } cases[] = {
      {true, false, 0, false, false, "play.fill"},
      {false, true, 1, true, false, "pause.fill"},
      {false, false, 1, true, false, "play.fill"},
      {false, true, 2, true, true, "pause.fill"},
      {false, false, 5, true, true, "play.fill"},
  };
  for (const Case& c : cases) {
    const auto face = MediaControllerFace::of(c.stopped, c.playing, c.entries, AudioLoopMode::disabled, "voice_note_1.ogg", "Friends > #music");
    EXPECT_EQ(face.controlsEnabled, c.controls) << c.stopped << c.entries;
    EXPECT_EQ(face.skipEnabled, c.skip) << c.stopped << c.entries;
    EXPECT_EQ(face.playSymbol, c.playSymbol) << c.stopped << c.entries;
    // The file's name is shown with spaces for underscores; when stopped, the names passed in are
    // ignored in favour of fixed texts.
    EXPECT_EQ(face.title, c.stopped ? "Nothing's Playing" : "voice note 1.ogg");
    EXPECT_EQ(face.subtitle, c.stopped ? "Select an audio file in a channel to play it!" : "Friends > #music");
  }

  // Off and looping the queue share one symbol, so the tint alone tells them apart.
  const std::tuple<AudioLoopMode, const char*, bool> loops[] = {
      {AudioLoopMode::disabled, "repeat", false}, {AudioLoopMode::single, "repeat.1", true}, {AudioLoopMode::queue, "repeat", true}};
  for (const auto& [mode, symbol, tinted] : loops) {
    const auto face = MediaControllerFace::of(false, true, 1, mode, "a", "b");
    EXPECT_EQ(face.loopSymbol, symbol);
    EXPECT_EQ(face.loopTinted, tinted);
  }
}

TEST(PlayQueueRules, TheSourceNamesTheGuildAndTheChannel) {
  ambrell::PreloadedGuild friends;
  friends.properties.name = "Friends";
  ambrell::PreloadedGuild directMessages({}, ambrell::Guild{});
  directMessages.properties.name = "DMs";
  ambrell::Channel music;
  music.name = "music";
  const ambrell::Channel conversation;  // a one-to-one conversation has no name

  // The "#" stays even if the channel is missing or unnamed, while a missing guild takes the
  // separator with it.
  EXPECT_EQ(audioSourceText(friends, music), "Friends > #music");
  EXPECT_EQ(audioSourceText(directMessages, conversation), "DMs > #");
  EXPECT_EQ(audioSourceText(friends, std::nullopt), "Friends > #");
  EXPECT_EQ(audioSourceText(std::nullopt, music), "#music");
}

}  // namespace
}  // namespace tarnwick
