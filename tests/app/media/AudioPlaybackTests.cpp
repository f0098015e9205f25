/*
 * Plays a generated clip through the real chain: a fake HTTP service, the attachment files, the
 * media module, the queue player and the manager. A short probe clip first shows whether the
 * machine can play audio, and the test is skipped if it cannot. The manager's signals are recorded
 * during playback, because its position and length are back at 0 once the queue has stopped.
 */
#include <memory>

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/MediaModule.h"
#include "app/media/MediaQueuePlayer.h"
#include "tests/app/media/TestClips.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// Whether this machine plays audio at all (a sink, even a null one, and the media framework's
// plugins): a bare media player plays `file` to its end.
bool machinePlays(const QString& file) {
  QMediaPlayer player;
  QAudioOutput output;
  player.setAudioOutput(&output);
  player.setSource(QUrl::fromLocalFile(file));
  player.play();
  // The wait ends on either the end of the file or an error, so the error is checked again
  // afterwards. A timeout counts as not playing.
  return test::waitUntil([&] { return player.mediaStatus() == QMediaPlayer::EndOfMedia || player.error() != QMediaPlayer::NoError; },
                         std::chrono::seconds(10)) &&
         player.error() == QMediaPlayer::NoError;
}

TEST(AudioPlayback, ARealClipPlaysThroughTheQueueToItsEnd) {
  QTemporaryDir folder;
  const QString probe = folder.filePath(QStringLiteral("probe.wav"));
  {
    // The inner scope closes the file, so its bytes are on disk before a player opens it.
    QFile file(probe);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::wavBytes(0.2));
  }
  if (!machinePlays(probe)) GTEST_SKIP() << "this machine plays no audio (no sink or no media framework plugins)";

  fakeservice::FakeService service;
  ASSERT_TRUE(service.start());
  // The key matches the second number in the attachment path requested below.
  service.model().files()["300"] = {"audio/wav", test::wavBytes(1.2)};
  QNetworkAccessManager network;
  AttachmentFiles files(network, folder.filePath(QStringLiteral("tmp")), folder.path());
  MediaModule module({QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)});
  // Declared after the network, files and module it depends on, so it is destroyed before them.
  AudioCenterManager manager(std::make_unique<MediaQueuePlayer>(files, module));

  double furthest = 0;
  double length = 0;
  // Keeps the maximum, since a later reset to 0 would otherwise overwrite the value.
  QObject::connect(&manager, &AudioCenterManager::progressChanged, [&] { furthest = std::max(furthest, manager.progress()); });
  QObject::connect(&manager, &AudioCenterManager::durationChanged, [&] { length = std::max(length, manager.duration()); });
  manager.append(service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/300/clip_one.wav"))), QStringLiteral("clip_one.wav"),
                 QStringLiteral("Friends > #music"));
  manager.playQueued(0);
  ASSERT_TRUE(manager.isPlaying());

  // Another player finishing a file of its own (a video, say) while the queue plays leaves the queue alone.
  QMediaPlayer other;
  QAudioOutput otherOutput;
  other.setAudioOutput(&otherOutput);
  other.setSource(QUrl::fromLocalFile(probe));
  // The probe lasts 0.2 seconds against 1.2 for the queued clip, so its end should arrive while
  // the queue is still busy.
  other.play();
  ASSERT_TRUE(test::waitUntil([&] { return other.mediaStatus() == QMediaPlayer::EndOfMedia; }, std::chrono::seconds(10)));
  EXPECT_EQ(manager.queueCount(), 1);
  EXPECT_TRUE(manager.isPlaying());

  // The single entry's end stops the manager; the limit leaves room for fetching as well as
  // playing.
  ASSERT_TRUE(test::waitUntil([&] { return manager.isStopped(); }, std::chrono::seconds(15)));
  EXPECT_EQ(manager.queueCount(), 0);
  EXPECT_FALSE(manager.isPlaying());
  // Reports arrive in steps, so passing a third of the clip is enough to show that progress moved.
  EXPECT_GT(furthest, 0.4);
  EXPECT_NEAR(length, 1.2, 0.05);
  // The file was played from a local copy, fetched once.
  std::size_t fetched = 0;
  // Counts requests for this exact path and ignores others.
  for (const auto& request : service.rest().requests()) fetched += request.path() == "/attachments/1/300/clip_one.wav" ? 1 : 0;
  EXPECT_EQ(fetched, 1u);
}

}  // namespace
}  // namespace tarnwick
