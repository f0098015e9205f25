/*
 * Drives AttachmentDownload and AttachmentCopy against an HTTP service that runs inside the test,
 * then checks the row's state, the requests made and what lies on disk. The fixture gives them one
 * shared AttachmentFiles, rooted in a temporary folder: downloads go to a Downloads folder there,
 * and copies to a private folder split by day and attachment id. Transfers finish through the
 * event loop, so a test starts one and waits for a state before it looks at files. The day is a
 * plain member that a test can move on, which is how the reuse of a copy and its end are checked.
 */
#include <chrono>
#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/media/AttachmentCopy.h"
#include "app/media/AttachmentDownload.h"
#include "app/media/AttachmentFiles.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using State = AttachmentDownload::DownloadState;

// An unreadable path gives the text "<missing>" instead of an empty array, so a failed comparison
// tells an absent file from an empty one.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The assertion ends this helper but not the calling test. The QFile closes as it goes out of
// scope, so the bytes are on disk by the time the caller goes on.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A mask of the four execute bits: a file's permissions combined with it give zero when none of
// them is set.
constexpr QFileDevice::Permissions executable =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

class AttachmentFilesTest : public ::testing::Test {
 protected:
  // The service has to be running before file() is used, since file() builds on its base address.
  // Served files are keyed by the attachment id, the part of the address just before the name.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    service.model().files()["400"] = {"text/plain", "hello"};
    ASSERT_TRUE(QDir().mkpath(downloads()));
  }

  // The name goes in already percent-encoded. Both values are put in by a single arg() call, which
  // replaces the markers in one pass, so that a sequence such as %2F in a name is not taken for a
  // marker.
  QUrl file(const char* id, const char* name) const {
    return service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/%1/%2").arg(QLatin1String(id), QLatin1String(name))));
  }
  QString downloads() const { return folder.filePath(QStringLiteral("Downloads")); }
  QString privateFolder() const { return folder.filePath(QStringLiteral("tmp")); }
  // Reads the day at the time of the call: with the starting day, key 400 gives tmp/03072026/400,
  // and a test that moves the day on gets the next day's folder.
  QString copyFolder(const QString& key) const { return privateFolder() + u'/' + day.toString(QStringLiteral("MMddyyyy")) + u'/' + key; }

  // Compares path and query, without scheme and host, as in /attachments/1/400/notes.txt. The
  // count runs from the start of the test, so a later check has to include the earlier requests.
  std::size_t requestsFor(const QUrl& url) {
    std::size_t count = 0;
    for (const auto& request : service.rest().requests()) count += request.target == url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) ? 1 : 0;
    return count;
  }

  // Names under the folder (recursively) that no finished transfer should leave behind.
  QStringList leftovers() const {
    QStringList found;
    // The names begin with a dot, so they would be passed over on Unix without the Hidden flag.
    // Searching from the temporary folder covers both Downloads and the private copies.
    QDirIterator it(folder.path(), {QStringLiteral(".tarnwick-*")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
  }

  // Returns false when the state has not come in time, so the result has to be checked by the
  // caller.
  static bool waitFor(const AttachmentDownload& download, State state) {
    return test::waitUntil([&] { return download.downloadState() == state; });
  }

  fakeservice::FakeService service;
  QTemporaryDir folder;
  // The lambda given to AttachmentFiles reads this member through the fixture, so a change made in
  // the middle of a test is seen at the next call.
  QDate day{2026, 3, 7};
  QNetworkAccessManager network;
  // Declared after the network manager and the folder because its initialiser uses both; members
  // are built in the order of declaration, and this one is destroyed before them.
  AttachmentFiles files{network, privateFolder(), downloads(), [this] { return day; }};
};

TEST_F(AttachmentFilesTest, ADownloadLandsInDownloadsAndShowsItsCheckMarkHalfASecondLater) {
  AttachmentDownload download(files);
  download.setAttachmentId(QStringLiteral("400"));
  download.setUrl(file("400", "notes.txt"));
  EXPECT_EQ(download.downloadState(), State::notStarted);
  EXPECT_EQ(download.symbol(), "arrow.down.circle");

  download.download();
  EXPECT_EQ(download.downloadState(), State::inProgress);
  EXPECT_TRUE(download.showsProgress());
  const QString destination = downloads() + QStringLiteral("/notes.txt");
  // The file appears first and the check mark follows after a delay. Waiting for the file rather
  // than the state lets the next lines look at the time in between.
  ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(destination); }));
  QElapsedTimer sinceInPlace;
  sinceInPlace.start();
  EXPECT_EQ(download.downloadState(), State::inProgress);
  ASSERT_TRUE(waitFor(download, State::success));
  // The timer starts when the wait notices the file, which is a little after it was put there, so
  // the measured time may fall short of the full delay; 50 ms are allowed for that.
  EXPECT_GE(sinceInPlace.elapsed(), AttachmentDownload::successDelayMs - 50);
  EXPECT_EQ(download.downloadProgress(), 0);
  EXPECT_EQ(download.symbol(), "checkmark.circle");
  EXPECT_FALSE(download.showsProgress());

  EXPECT_EQ(readAll(destination), "hello");
  // The day's copy, in the folder of the attachment's id.
  const QString copy = copyFolder(QStringLiteral("400")) + QStringLiteral("/notes.txt");
  EXPECT_EQ(readAll(copy), "hello");
  for (const QString& path : {destination, copy}) EXPECT_FALSE(QFileInfo(path).permissions() & executable) << path.toStdString();
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
  // No header of the chat service went with it.
  for (const auto& request : service.rest().requests()) EXPECT_FALSE(request.header("Authorization").has_value());

  // A second press transfers the file again, also with today's copy in place.
  download.download();
  ASSERT_TRUE(waitFor(download, State::success));
  EXPECT_EQ(requestsFor(file("400", "notes.txt")), 2u);
}

TEST_F(AttachmentFilesTest, AMissingFileReportsItsStatusAndShowsTheErrorAtOnce) {
  AttachmentDownload download(files);
  download.setAttachmentId(QStringLiteral("404"));
  download.setUrl(file("404", "gone.txt"));
  // The status line goes to standard output, so the capture has to begin before the download does.
  testing::internal::CaptureStdout();
  download.download();
  // The result is kept and asserted after the capture has ended: a failing ASSERT leaves the test
  // at once and would leave standard output captured.
  const bool failed = waitFor(download, State::error);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(failed);
  EXPECT_NE(printed.find("Bad Response Code: 404\n"), std::string::npos) << printed;
  EXPECT_EQ(download.downloadProgress(), 0);
  EXPECT_EQ(download.symbol(), "exclamationmark.circle");
  EXPECT_EQ(download.failure(), "The file could not be downloaded.");
  EXPECT_TRUE(QDir(downloads()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(copyFolder(QStringLiteral("404")) + QStringLiteral("/gone.txt")));

  // From the error a new press starts again.
  download.setUrl(file("400", "notes.txt"));
  download.download();
  EXPECT_EQ(download.downloadState(), State::inProgress);
  EXPECT_TRUE(download.failure().isEmpty());
  EXPECT_TRUE(waitFor(download, State::success));
}

// Rows are destroyed as they leave the view; the download they started is the application's.
TEST_F(AttachmentFilesTest, ADownloadWhoseRowIsGoneStillLandsAndARowMadeAgainShowsWhereItStands) {
  fakeservice::HttpReply reply;
  reply.body = "hello";
  // The answer is held back so that the row can be destroyed while the transfer is still under
  // way.
  reply.delay = std::chrono::milliseconds(200);
  service.rest().script("GET", QStringLiteral("/attachments/1/400/notes.txt"), reply, 1);
  auto row = std::make_unique<AttachmentDownload>(files);
  row->setAttachmentId(QStringLiteral("400"));
  row->setUrl(file("400", "notes.txt"));
  row->download();
  // Makes sure that the request has reached the service before the row goes; otherwise the test
  // could pass over a transfer that had hardly begun.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  row.reset();

  AttachmentDownload again(files);
  again.setAttachmentId(QStringLiteral("400"));
  again.setUrl(file("400", "notes.txt"));
  // This row was never pressed. It finds the running transfer because both rows use the same
  // AttachmentFiles and the same attachment id.
  EXPECT_EQ(again.downloadState(), State::inProgress);
  EXPECT_TRUE(again.showsProgress());
  ASSERT_TRUE(waitFor(again, State::success));
  EXPECT_EQ(readAll(downloads() + QStringLiteral("/notes.txt")), "hello");

  // No address is set here: the finished state is found by the attachment id alone.
  AttachmentDownload later(files);
  later.setAttachmentId(QStringLiteral("400"));
  EXPECT_EQ(later.symbol(), "checkmark.circle");
  AttachmentDownload other(files);
  other.setAttachmentId(QStringLiteral("401"));
  EXPECT_EQ(other.downloadState(), State::notStarted) << "each attachment has a state of its own";
}

TEST_F(AttachmentFilesTest, ADownloadReplacesAFileOfTheSameNameAndASymbolicLinkItself) {
  write(downloads() + QStringLiteral("/notes.txt"), "an older file");
  const QString outside = folder.filePath(QStringLiteral("outside.txt"));
  write(outside, "not to be touched");
  // Writing through the link would give the right content under link.txt as well, but would change
  // outside.txt. The checks on the link and on the outside file tell the two apart.
  ASSERT_TRUE(QFile::link(outside, downloads() + QStringLiteral("/link.txt")));
  service.model().files()["401"] = {"text/plain", "through the link?"};

  AttachmentDownload first(files);
  first.setAttachmentId(QStringLiteral("400"));
  first.setUrl(file("400", "notes.txt"));
  AttachmentDownload second(files);
  second.setAttachmentId(QStringLiteral("401"));
  second.setUrl(file("401", "link.txt"));
  first.download();
  second.download();
  ASSERT_TRUE(waitFor(first, State::success));
  ASSERT_TRUE(waitFor(second, State::success));

  EXPECT_EQ(readAll(downloads() + QStringLiteral("/notes.txt")), "hello");
  // Made after both transfers have ended, because QFileInfo caches what it reads about a file.
  const QFileInfo replaced(downloads() + QStringLiteral("/link.txt"));
  EXPECT_FALSE(replaced.isSymLink());
  EXPECT_EQ(readAll(replaced.filePath()), "through the link?");
  EXPECT_EQ(readAll(outside), "not to be touched");
}

TEST_F(AttachmentFilesTest, DownloadsOfOneNameAtOnceNeverMix) {
  // Two bodies of equal length, each of one letter, so a file with bytes from both transfers
  // equals neither of them.
  const QByteArray a(2 * 1024 * 1024, 'a');
  const QByteArray b(2 * 1024 * 1024, 'b');
  service.model().files()["401"] = {"application/octet-stream", a};
  service.model().files()["402"] = {"application/octet-stream", b};
  // Both answers are held back a little, so that both transfers are under way together.
  for (const char* id : {"401", "402"}) {
    fakeservice::HttpReply reply;
    reply.body = QByteArrayView(id) == "401" ? a : b;
    reply.delay = std::chrono::milliseconds(200);
    service.rest().script("GET", QStringLiteral("/attachments/1/%1/same.bin").arg(QLatin1String(id)), reply);
  }

  // One row pressed twice, and another attachment of the same name.
  AttachmentDownload twice(files);
  twice.setAttachmentId(QStringLiteral("401"));
  twice.setUrl(file("401", "same.bin"));
  AttachmentDownload other(files);
  other.setAttachmentId(QStringLiteral("402"));
  other.setUrl(file("402", "same.bin"));
  twice.download();
  twice.download();
  other.download();
  // Two requests from the row pressed twice and one from the other: the second press starts a
  // transfer of its own while the first is running.
  ASSERT_TRUE(service.rest().waitForRequests(3));
  ASSERT_TRUE(waitFor(twice, State::success));
  ASSERT_TRUE(waitFor(other, State::success));
  // The row pressed twice has one state for two transfers, so its success does not show that both
  // have ended. The temporary files are therefore waited for.
  ASSERT_TRUE(test::waitUntil([&] { return leftovers().isEmpty(); }));

  const QByteArray landed = readAll(downloads() + QStringLiteral("/same.bin"));
  EXPECT_TRUE(landed == a || landed == b) << "a download mixed with another one: " << landed.size() << " bytes";
  // Each attachment keeps a copy of its own.
  EXPECT_EQ(readAll(copyFolder(QStringLiteral("401")) + QStringLiteral("/same.bin")), a);
  EXPECT_EQ(readAll(copyFolder(QStringLiteral("402")) + QStringLiteral("/same.bin")), b);
}

TEST_F(AttachmentFilesTest, AHostileNameStaysInItsFolderShowsAsItIsAndIsNotHidden) {
  // The expected names show the rules: ../../escape.txt keeps its last part, line feed and
  // carriage return drop out, so does the right-to-left override (E2 80 AE), and a leading dot is
  // removed.
  const struct {
    const char* id;
    const char* name;  // as the address carries it
    const char* saved;
  } cases[] = {
      {"403", "..%2F..%2Fescape.txt", "escape.txt"},
      {"404", "line%0Afeed%0D.txt", "linefeed.txt"},
      {"405", "invoice_%E2%80%AEtxt.exe", "invoice_txt.exe"},  // would show as "invoice_exe.txt"
      {"406", ".profile", "profile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.model().files()[c.id] = {"text/plain", c.id};
    AttachmentDownload download(files);
    // The id carries a step upwards too. The copy is still expected in the folder 403, not in one
    // reached through ../403.
    download.setAttachmentId(QStringLiteral("../") + QLatin1String(c.id));
    download.setUrl(file(c.id, c.name));
    download.download();
    ASSERT_TRUE(waitFor(download, State::success));
    EXPECT_EQ(readAll(downloads() + u'/' + QLatin1String(c.saved)), c.id);
    EXPECT_EQ(readAll(copyFolder(QLatin1String(c.id)) + u'/' + QLatin1String(c.saved)), c.id);
  }
  // Hidden files are counted as well, so a name saved with its dot, or an extra file beside the
  // four expected ones, changes the number.
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
  // These are the places an unreduced name would reach from the copy folder:
  // tmp/03072026/403/../../escape.txt is tmp/escape.txt, and with ../403 as the folder the same
  // name ends one level higher.
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("escape.txt"))));
  EXPECT_FALSE(QFileInfo::exists(privateFolder() + QStringLiteral("/escape.txt")));
}

TEST_F(AttachmentFilesTest, AMissingDownloadsFolderIsMadeAndOneThatCannotBeHadIsSaidOnTheRow) {
  // Neither home nor the Downloads folder in it exists yet, so both levels have to be made.
  const QString missing = folder.filePath(QStringLiteral("home/Downloads"));
  AttachmentFiles fresh(network, privateFolder(), missing, [this] { return day; });
  AttachmentDownload download(fresh);
  download.setAttachmentId(QStringLiteral("400"));
  download.setUrl(file("400", "notes.txt"));
  download.download();
  ASSERT_TRUE(waitFor(download, State::success));
  EXPECT_EQ(readAll(missing + QStringLiteral("/notes.txt")), "hello");

  // A file stands where the folder would be made, or the desktop names no folder at all.
  write(folder.filePath(QStringLiteral("blocked")), "a file");
  for (const QString& nowhere : {folder.filePath(QStringLiteral("blocked/Downloads")), QString()}) {
    // Made anew for each turn, so the failed state of attachment 400 from one turn does not show
    // up in the next.
    AttachmentFiles elsewhere(network, privateFolder(), nowhere, [this] { return day; });
    AttachmentDownload failing(elsewhere);
    failing.setAttachmentId(QStringLiteral("400"));
    failing.setUrl(file("400", "notes.txt"));
    testing::internal::CaptureStdout();
    failing.download();
    const bool failed = waitFor(failing, State::error);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(failed) << nowhere.toStdString();
    EXPECT_EQ(failing.failure(), "There is no Downloads folder to put the file in.") << nowhere.toStdString();
  }
}

TEST_F(AttachmentFilesTest, APreviewReusesTodaysCopyAndFetchesAgainTheNextDay) {
  const QUrl notes = file("400", "notes.txt");
  AttachmentCopy first(files);
  first.setAttachmentId(QStringLiteral("400"));
  first.setUrl(notes);
  AttachmentCopy second(files);
  second.setAttachmentId(QStringLiteral("400"));
  second.setUrl(notes);
  // Two previews at once share one transfer; the first shows loading until the copy is there.
  first.fetch();
  second.fetch();
  EXPECT_EQ(first.phase(), AttachmentCopy::Loading);
  ASSERT_TRUE(test::waitUntil([&] { return first.phase() == AttachmentCopy::Ready && second.phase() == AttachmentCopy::Ready; }));
  EXPECT_EQ(first.localFile(), QUrl::fromLocalFile(copyFolder(QStringLiteral("400")) + QStringLiteral("/notes.txt")));
  // Both previews are ready after a single request, so the second fetch joined the transfer that
  // the first had started.
  EXPECT_EQ(requestsFor(notes), 1u);

  // Fetching from Ready goes by the copy already on disk: the request count stays at one.
  first.fetch();
  ASSERT_TRUE(test::waitUntil([&] { return first.phase() == AttachmentCopy::Ready; }));
  EXPECT_EQ(requestsFor(notes), 1u);

  // Another attachment with the same name has a copy of its own.
  service.model().files()["401"] = {"text/plain", "other"};
  AttachmentCopy other(files);
  other.setAttachmentId(QStringLiteral("401"));
  other.setUrl(file("401", "notes.txt"));
  other.fetch();
  ASSERT_TRUE(test::waitUntil([&] { return other.phase() == AttachmentCopy::Ready; }));
  EXPECT_EQ(readAll(other.localFile().toLocalFile()), "other");

  // The copy folder now becomes 03082026, where no copy lies yet, so the same address is requested
  // a second time.
  day = day.addDays(1);
  first.fetch();
  ASSERT_TRUE(test::waitUntil([&] { return first.phase() == AttachmentCopy::Ready; }));
  EXPECT_EQ(requestsFor(notes), 2u);
  EXPECT_TRUE(first.localFile().toLocalFile().contains(QStringLiteral("/03082026/400/")));

  // A missing file ends in Failed, with nothing left behind.
  AttachmentCopy missing(files);
  missing.setAttachmentId(QStringLiteral("404"));
  missing.setUrl(file("404", "gone.txt"));
  testing::internal::CaptureStdout();
  missing.fetch();
  const bool failed = test::waitUntil([&] { return missing.phase() == AttachmentCopy::Failed; });
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(failed);
  EXPECT_TRUE(missing.localFile().isEmpty());
}

}  // namespace
}  // namespace tarnwick
