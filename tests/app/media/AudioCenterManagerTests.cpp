/*
 * Exercises the audio queue against a fake player, so no sound, network or real time is involved.
 * A test appends entries, then either commands the manager or makes the fake report a position, an
 * end or a failure, and compares what both sides hold. Entry 0 is the one being played: choosing
 * another entry moves it to the front, and an end or failure takes the front entry away. The
 * manager's queue and the player's items must therefore match in content and order after each
 * step.
 */
#include <memory>

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/media/AudioCenterManager.h"
#include "tests/app/media/FakeQueuePlayer.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

class AudioQueue : public ::testing::Test {
 protected:
  AudioQueue() {
    auto fake = std::make_unique<test::FakeQueuePlayer>();
    // The raw pointer is taken before the move, because the manager owns the fake from the next
    // line on. It stays usable for as long as the manager lives.
    player = fake.get();
    manager = std::make_unique<AudioCenterManager>(std::move(fake));
    // Wraps the model before any entry exists, so it is in place for every later change. Being
    // declared after the manager, it is destroyed first.
    checked = std::make_unique<test::CheckedModel>(*manager->queueModel());
  }

  void append(const QString& name) {
    // The name is also the last path segment of the URL, which lets a test recognise the player's
    // current source by its fileName().
    manager->append(QUrl(QStringLiteral("https://cdn.test/attachments/1/2/") + name), name, QStringLiteral("Friends > #music"));
  }

  QStringList names() const {
    QStringList list;
    for (const auto& entry : manager->queue()) list << entry.filename;
    return list;
  }

  // The player's items are the queue's, in the queue's order.
  void expectPlayerFollowsQueue() const {
    // Sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper, not the calling test.
    ASSERT_EQ(player->items().size(), manager->queue().size());
    for (std::size_t i = 0; i < player->items().size(); ++i) EXPECT_EQ(player->items()[i], manager->queue()[i].playerItem) << i;
  }

  // Stopped means more than the flag: position and length must read 0 as well.
  void expectStopped() const {
    EXPECT_TRUE(manager->isStopped());
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(manager->progress(), 0);
    EXPECT_EQ(manager->duration(), 0);
  }

  test::FakeQueuePlayer* player = nullptr;
  std::unique_ptr<AudioCenterManager> manager;
  std::unique_ptr<test::CheckedModel> checked;
};

TEST_F(AudioQueue, StartsStoppedAndAppendingStartsNothing) {
  expectStopped();
  EXPECT_EQ(manager->loopMode(), AudioLoopMode::disabled);
  EXPECT_FALSE(manager->isSeeking());

  // Timestamps are whole seconds, so the entry's time is bracketed by two clock readings and may
  // equal either.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  append("A.ogg");
  EXPECT_EQ(names(), QStringList{"A.ogg"});
  EXPECT_EQ(manager->queue()[0].from, "Friends > #music");
  EXPECT_GE(manager->queue()[0].addedAt, before);
  EXPECT_LE(manager->queue()[0].addedAt, QDateTime::currentSecsSinceEpoch());
  expectPlayerFollowsQueue();
  expectStopped();
  EXPECT_FALSE(player->playing);

  // One file queued twice is two entries, each with its own item.
  append("A.ogg");
  // Items are compared by identity, since the end of an item is matched to its entry that way and
  // equal files must stay distinguishable.
  EXPECT_NE(manager->queue()[0].playerItem, manager->queue()[1].playerItem);
  expectPlayerFollowsQueue();
}

TEST_F(AudioQueue, PlayQueuedSwapsTheChosenEntryToTheFrontAndPlaysItFromTheStart) {
  for (const char* name : {"A", "B", "C", "D"}) append(QString::fromLatin1(name));
  manager->playQueued(0);
  player->duration = 30;
  player->report(12);
  EXPECT_EQ(manager->progress(), 12);
  EXPECT_EQ(manager->duration(), 30);

  // Drops the seeks of the first playQueued, so the list below holds those of the second call
  // alone.
  player->seeks.clear();
  manager->playQueued(2);
  // Entries 0 and 2 trade places: A B C D becomes C B A D. B and D keep their positions; nothing
  // is rotated.
  EXPECT_EQ(names(), (QStringList{"C", "B", "A", "D"}));
  expectPlayerFollowsQueue();
  EXPECT_EQ(player->currentSource().fileName(), "C");
  EXPECT_EQ(player->seeks, (std::vector<double>{0, 0}));
  EXPECT_TRUE(player->playing);
  EXPECT_EQ(player->volume, 1.0f);
  EXPECT_TRUE(manager->isPlaying());
  EXPECT_FALSE(manager->isStopped());
  // Position and length read 0 until the next report.
  EXPECT_EQ(manager->progress(), 0);
  EXPECT_EQ(manager->duration(), 0);
  EXPECT_EQ(manager->currentFilename(), "C");

  // Playing the playing entry again restarts it.
  player->report(5);
  manager->playQueued(0);
  EXPECT_EQ(names(), (QStringList{"C", "B", "A", "D"}));
  EXPECT_EQ(manager->progress(), 0);

  // An index outside the queue changes nothing.
  manager->playQueued(4);
  manager->playQueued(-1);
  manager->remove(4);
  EXPECT_EQ(names(), (QStringList{"C", "B", "A", "D"}));
}

TEST_F(AudioQueue, EndOfAnEntryMovesOnAndTheLastEndStopsAndEmpties) {
  append("A");
  append("B");
  manager->playQueued(0);
  // A leaves the queue and B carries on without another playQueued.
  player->finishCurrent();
  EXPECT_EQ(names(), QStringList{"B"});
  expectPlayerFollowsQueue();
  EXPECT_FALSE(manager->isStopped());
  EXPECT_TRUE(manager->isPlaying());

  // Non-zero values first, so the zeros checked by expectStopped show a real reset.
  player->duration = 10;
  player->report(4);
  player->finishCurrent();
  EXPECT_TRUE(names().isEmpty());
  EXPECT_TRUE(player->items().empty());
  expectStopped();
  EXPECT_EQ(manager->currentFilename(), "");
}

TEST_F(AudioQueue, SingleLoopPlaysTheFirstEntryAgainAndKeepsTheQueue) {
  append("A");
  append("B");
  manager->playQueued(0);
  manager->cycleLoopMode();
  ASSERT_EQ(manager->loopMode(), AudioLoopMode::single);
  player->report(9);

  // In single mode the entries stay queued while the player's items are gone, so for a moment the
  // two lists differ.
  player->finishCurrent();
  // The restart comes on a later turn of the event loop, after the player let go of its items.
  EXPECT_TRUE(player->items().empty());
  test::drainEvents();
  EXPECT_EQ(names(), (QStringList{"A", "B"}));
  expectPlayerFollowsQueue();
  EXPECT_TRUE(player->playing);
  EXPECT_TRUE(manager->isPlaying());
  EXPECT_EQ(manager->progress(), 0);

  // Two steps lead back to the start: disabled, single, disabled.
  manager->cycleLoopMode();
  EXPECT_EQ(manager->loopMode(), AudioLoopMode::disabled);
}

TEST_F(AudioQueue, ReportsAreIgnoredWhileASeekIsUnderWay) {
  append("A");
  manager->playQueued(0);
  player->duration = 60;
  player->report(3);
  // Lowered by hand so that the 1.0 expected after the seek proves the manager set the volume
  // again.
  player->volume = 0.2f;

  manager->seekTo(40);
  EXPECT_TRUE(manager->isSeeking());
  EXPECT_EQ(player->seeks.back(), 40);
  // Position and length both change during the seek, yet the manager must keep 3 and 60 from
  // before it.
  player->duration = 61;
  player->report(41);
  EXPECT_EQ(manager->progress(), 3);
  EXPECT_EQ(manager->duration(), 60);

  player->completeSeeks();
  EXPECT_FALSE(manager->isSeeking());
  EXPECT_EQ(player->volume, 1.0f);
  player->report(41.5);
  EXPECT_EQ(manager->progress(), 41.5);
  EXPECT_EQ(manager->duration(), 61);

  // A length not known yet leaves the last one; one without an end reads as 0.
  player->duration.reset();
  player->report(42);
  EXPECT_EQ(manager->duration(), 61);
  player->duration = std::numeric_limits<double>::infinity();
  player->report(43);
  EXPECT_EQ(manager->duration(), 0);
}

TEST_F(AudioQueue, PauseResumeSkipAndStop) {
  append("A");
  append("B");
  manager->playQueued(0);
  player->report(7);
  // Pausing clears isPlaying but not isStopped, and the position of 7 survives it.
  manager->pause();
  EXPECT_FALSE(player->playing);
  EXPECT_FALSE(manager->isPlaying());
  EXPECT_FALSE(manager->isStopped());
  EXPECT_EQ(manager->progress(), 7);
  manager->resume();
  EXPECT_TRUE(player->playing);
  EXPECT_TRUE(manager->isPlaying());
  EXPECT_EQ(names(), (QStringList{"A", "B"}));

  // Skipping, as the media controller does it.
  manager->remove(0);
  manager->playQueued(0);
  EXPECT_EQ(names(), QStringList{"B"});
  expectPlayerFollowsQueue();
  EXPECT_TRUE(manager->isPlaying());

  // stop() marks the queue as stopped and leaves the player alone.
  manager->stop();
  expectStopped();
  EXPECT_TRUE(player->playing);
  EXPECT_EQ(player->items().size(), 1u);
}

TEST_F(AudioQueue, EveryAssignmentAnnouncesAChange) {
  QSignalSpy playing(manager.get(), &AudioCenterManager::isPlayingChanged);
  QSignalSpy stopped(manager.get(), &AudioCenterManager::isStoppedChanged);
  QSignalSpy loop(manager.get(), &AudioCenterManager::loopModeChanged);
  manager->stop();
  // The manager is already stopped at the start, so neither call alters a value. Each still emits
  // both signals, hence a count of 2 apiece.
  manager->stop();
  EXPECT_EQ(playing.count(), 2);
  EXPECT_EQ(stopped.count(), 2);
  manager->cycleLoopMode();
  EXPECT_EQ(loop.count(), 1);
}

TEST_F(AudioQueue, OnlyTheEndOfItsOwnCurrentItemMovesTheQueue) {
  append("A");
  append("B");
  manager->playQueued(0);

  // The end of an item that is not entry 0, or of one the queue does not hold (another player's end
  // reaching the manager would look like this) changes nothing.
  Q_EMIT player->itemDidPlayToEnd(manager->queue()[1].playerItem);
  Q_EMIT player->itemDidPlayToEnd(std::make_shared<AudioPlayerItem>());
  EXPECT_EQ(names(), (QStringList{"A", "B"}));
  EXPECT_TRUE(manager->isPlaying());
  expectPlayerFollowsQueue();
}

TEST_F(AudioQueue, AnEntryThatCannotBePlayedLeavesTheQueue) {
  append("A");
  append("B");
  manager->playQueued(0);
  manager->cycleLoopMode();  // even in single mode: playing it again would only fail again
  // The failure drops A even though single mode would keep it after a normal end, and B takes
  // over.
  Q_EMIT player->itemFailed(manager->queue()[0].playerItem);
  EXPECT_EQ(names(), QStringList{"B"});
  expectPlayerFollowsQueue();
  EXPECT_FALSE(manager->isStopped());

  // B was the last entry, so its failure empties the queue and stops playback, just as a normal
  // end would.
  Q_EMIT player->itemFailed(manager->queue()[0].playerItem);
  EXPECT_TRUE(names().isEmpty());
  expectStopped();
}

}  // namespace
}  // namespace tarnwick
