/*
 * Checks that the media module is found in a list of folders, that an installed program finds it
 * too, and that the app copes without it. A non-null `engines()` is the sign that the module was
 * loaded. The last test gives one module without a library to both playback and speech, and reads
 * the captured log to see that they report its absence once between them.
 */
#include <memory>
#include <string>

#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/media/AttachmentFiles.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/MediaModule.h"
#include "app/media/MediaQueuePlayer.h"
#include "app/settings/ModuleSpeechBackend.h"
#include "tests/app/media/TestClips.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// Counts matches that do not overlap, since each search starts behind the last match. `part` must
// not be empty, or the search would never advance.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(MediaModule, IsLoadedFromTheFirstFolderThatHoldsIt) {
  QTemporaryDir empty;
  const QString built = QStringLiteral(TARNWICK_MEDIA_MODULE_DIR);
  // A folder without the module is passed over and the next one is tried; an empty list loads
  // nothing.
  struct Case {
    QStringList folders;
    bool loads;
  } cases[] = {{{built}, true}, {{empty.path(), built}, true}, {{empty.path()}, false}, {{}, false}};
  for (const auto& c : cases) {
    MediaModule module(c.folders);
    EXPECT_EQ(module.engines() != nullptr, c.loads) << c.folders.join(u' ').toStdString();
  }
}

// The install rule and the folders the installed program looks in must agree.
TEST(MediaModule, TheInstalledProgramFindsItWhereTheInstallPutsIt) {
  QTemporaryDir prefix;
  QProcess install;
  // Runs the project's real install rule for this one component into a temporary prefix, so a
  // changed destination shows up here.
  install.start(QStringLiteral(TARNWICK_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(TARNWICK_BINARY_DIR), QStringLiteral("--component"),
                 QStringLiteral("media-module"), QStringLiteral("--prefix"), prefix.path()});
  // Also false if the process could not be started, so the exit code is read only from a finished
  // run.
  ASSERT_TRUE(install.waitForFinished(60'000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  // The folders are worked out from the program's own folder, here `bin` under the prefix.
  MediaModule module(MediaModule::foldersFor(prefix.filePath(QStringLiteral("bin"))));
  EXPECT_NE(module.engines(), nullptr);
}

// Without the module a queued file fails as one the media framework cannot play, no speaker is made
// (as without a speech engine), and the missing module is logged once.
TEST(MediaModule, WithoutItNothingPlaysOrSpeaksAndItIsLoggedOnce) {
  // Capturing starts before the module exists, so a message is caught whether it is logged on
  // creation or on first use.
  test::CapturedLog log;
  QTemporaryDir folder;
  MediaModule module({folder.path()});

  fakeservice::FakeService service;
  ASSERT_TRUE(service.start());
  service.model().files()["300"] = {"audio/wav", test::wavBytes(0.2)};
  QNetworkAccessManager network;
  AttachmentFiles files(network, folder.filePath(QStringLiteral("tmp")), folder.path());
  AudioCenterManager manager(std::make_unique<MediaQueuePlayer>(files, module));
  manager.append(service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/300/clip_one.wav"))), QStringLiteral("clip_one.wav"),
                 QStringLiteral("Friends > #music"));
  manager.playQueued(0);
  // The entry that cannot be played leaves the queue, which is how the failure shows here.
  ASSERT_TRUE(test::waitUntil([&] { return manager.queueCount() == 0; }));
  EXPECT_FALSE(manager.isPlaying());

  ModuleSpeechBackend speech(module);
  // The second user of the same module, after playback; its request must not log the message
  // again.
  EXPECT_EQ(speech.newSynthesizer(), nullptr);
  EXPECT_EQ(occurrences(log.text(), "The media module is missing"), 1u) << log.text();
}

}  // namespace
}  // namespace tarnwick
