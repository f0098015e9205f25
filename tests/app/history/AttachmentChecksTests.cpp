/*
 * Checks which files may be attached to a message and how refusals are reported. The rule is first
 * tested directly through attachmentRefusal, with a URL and the number of files already attached,
 * then through MessagesViewModel, where chosen and dropped files take different paths. The fixture
 * makes real files of exact sizes in a temporary folder.
 */
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/history/AttachmentChecks.h"
#include "app/history/HistoryViewRules.h"
#include "app/history/MessagesViewModel.h"

namespace tarnwick {
namespace {

// Refusals are compared as whole values, so a change of wording in the application must be
// repeated here.
const NewAttachmentError tooLarge{QStringLiteral("Your files are too powerful"), QStringLiteral("The max file size is 8MB.")};
const NewAttachmentError tooMany{QStringLiteral("Too many uploads!"), QStringLiteral("You can only upload 10 files at a time!")};

class AttachmentChecksTest : public ::testing::Test {
 protected:
  // A file of exactly `size` bytes (sparse, so large ones cost nothing).
  QUrl file(const QString& name, qint64 size) {
    QFile file(folder.filePath(name));
    // The ASSERT macros return void and cannot be used in a helper that returns a value, hence
    // EXPECT.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return QUrl::fromLocalFile(file.fileName());
  }

  QTemporaryDir folder;
};

// The limit is 8 × 1024 × 1024 = 8,388,608 bytes and is itself refused, so 8,388,607 is the
// largest size that passes. Anything that is not a readable local file gets the same size message.
TEST_F(AttachmentChecksTest, OnlyLocalRegularFilesUpToOneByteUnder8MiBAreAttached) {
  const QString pipe = folder.filePath(QStringLiteral("pipe"));
  // A pipe and a device report size 0, just like the empty file that is accepted, so size alone
  // cannot refuse them; the kind of file has to be checked.
  ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  const QUrl link = QUrl::fromLocalFile(folder.filePath(QStringLiteral("link")));
  ASSERT_TRUE(QFile::link(file(QStringLiteral("target"), 5).toLocalFile(), link.toLocalFile()));
  struct Case {
    const char* name;
    QUrl url;
    std::optional<NewAttachmentError> refusal;
  } const cases[] = {
      {"8,388,607 bytes", file(QStringLiteral("largest"), 8'388'607), std::nullopt},
      {"empty file", file(QStringLiteral("empty"), 0), std::nullopt},
      {"a link to a file", link, std::nullopt},
      {"8,388,608 bytes", file(QStringLiteral("too large"), 8'388'608), tooLarge},
      {"a file that is gone", QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone"))), tooLarge},
      {"a folder", QUrl::fromLocalFile(folder.path()), tooLarge},
      {"a named pipe", QUrl::fromLocalFile(pipe), tooLarge},
      {"a device", QUrl::fromLocalFile(QStringLiteral("/dev/zero")), tooLarge},
      {"a remote address", QUrl(QStringLiteral("https://example.org/a.png")), tooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(attachmentRefusal(c.url, 0), c.refusal) << c.name;
}

// The second argument counts files already attached: with 9 the new one is the tenth and passes,
// with 10 it is the eleventh. The big file breaks both rules and gets the size message.
TEST_F(AttachmentChecksTest, TheEleventhFileIsRefusedButASizeFaultIsReportedFirst) {
  EXPECT_EQ(attachmentRefusal(file(QStringLiteral("ok"), 1), 9), std::nullopt);
  EXPECT_EQ(attachmentRefusal(file(QStringLiteral("ok"), 1), 10), tooMany);
  EXPECT_EQ(attachmentRefusal(file(QStringLiteral("big"), 9'000'000), 10), tooLarge);
}

TEST_F(AttachmentChecksTest, ChosenFilesStopAtTheFirstRefusalDroppedFilesDoNot) {
  MessagesViewModel viewModel;
  const QUrl small = file(QStringLiteral("small"), 1);
  const QUrl big = file(QStringLiteral("big"), 9'000'000);
  viewModel.attachChosenFiles({small, big, small});
  EXPECT_EQ(viewModel.attachments(), QList<QUrl>{small}) << "the file after the refused one is not offered";
  EXPECT_EQ(viewModel.newAttachmentErr(), tooLarge);
  viewModel.clearNewAttachmentErr();
  EXPECT_FALSE(viewModel.newAttachmentErr());

  // The big file is refused and the small one after it is added to the one already there. The same
  // file may be attached twice, and the error stays although a later file succeeded.
  viewModel.dropFiles({big, small});
  EXPECT_EQ(viewModel.attachments(), (QList<QUrl>{small, small})) << "each dropped file is checked on its own";
  EXPECT_EQ(viewModel.newAttachmentErr(), tooLarge);

  // Setting the list directly skips the checks, so the big file gets in and is the one removed at
  // position 1.
  viewModel.setAttachments({small, big, small});
  viewModel.removeAttachment(1);
  EXPECT_EQ(viewModel.attachments(), (QList<QUrl>{small, small}));
  // Two files remain, at positions 0 and 1, so 2 and -1 lie just outside either end.
  viewModel.removeAttachment(2);
  viewModel.removeAttachment(-1);
  EXPECT_EQ(viewModel.attachments().size(), 2) << "a stale position removes nothing";
}

// A link or a picture dragged from a web page arrives as its address: it is no file to attach, and
// says nothing (it once read as a file too large to send).
TEST_F(AttachmentChecksTest, ADropTakesOnlyFilesOfThisMachineAndPassesOverAddressesInSilence) {
  MessagesViewModel viewModel;
  const QUrl small = file(QStringLiteral("small"), 1);
  // The last two have the file scheme but name no local file: one has no path, the other lies on
  // another host. Testing the scheme alone would let them through.
  const QList<QUrl> addresses{QUrl(QStringLiteral("https://example.org/picture.png")), QUrl(QStringLiteral("http://example.org/")),
                              QUrl(QStringLiteral("data:image/png;base64,AAAA")), QUrl(QStringLiteral("file:")),
                              QUrl(QStringLiteral("file://host.example/share/a.txt"))};
  const HistoryViewRules rules;
  EXPECT_FALSE(rules.carriesDroppableFile(addresses)) << "a drag of addresses alone shows no drop zone";
  EXPECT_TRUE(rules.carriesDroppableFile(QList<QUrl>(addresses) << small));
  // attachmentRefusal answers a remote address with the size error, so a drop has to filter
  // addresses out before that check to stay silent.
  viewModel.dropFiles(QList<QUrl>(addresses) << small);
  EXPECT_EQ(viewModel.attachments(), QList<QUrl>{small});
  EXPECT_FALSE(viewModel.newAttachmentErr());
}

}  // namespace
}  // namespace tarnwick
