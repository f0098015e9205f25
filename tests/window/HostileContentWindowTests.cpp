// The main window over the service double's hostile world (tests/fakeservice/model/HostileWorld.h), on a
// real display: what a user sees of heavy and hostile content, and what the window gives back.
#include <algorithm>
#include <string>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <QQuickTextDocument>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "tests/fakeservice/model/HostileWorld.h"
#include "tests/support/VisualItems.h"
#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

// Drives the main window through channels of awkward content and measures what it actually drew:
// line widths, label edges, row opacity, the name of a saved file, the memory held. A test either
// stores a guild and channel as the last selection before launching, or starts signed in and moves
// by clicks. Because rows and titles change over several frames, tests wait with frameWhere for
// the state they need before reading items by object name. Failed ASSERT checks inside a helper
// leave only that helper, so callers check HasFatalFailure where they cannot go on.
QString textOf(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// This process's proportional share of memory, in megabytes: resident and swapped out alike, so that
// a page the system swaps out meanwhile still counts.
double processMegabytes() {
  // Files under /proc report a size of zero, so the text is read in one go instead of by its
  // length.
  QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
  if (!rollup.open(QIODevice::ReadOnly)) return 0;
  double kilobytes = 0;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    // The colon is part of the prefix so that longer keys such as "Pss_Anon:" are not added a
    // second time. From "Pss:   2048 kB" the part after the colon is trimmed to "2048 kB", and its
    // first word gives 2048.
    if (line.startsWith("Pss:") || line.startsWith("SwapPss:")) kilobytes += line.split(':')[1].trimmed().split(' ')[0].toDouble();
  }
  return kilobytes / 1024;
}

// The demo world's developers' guild, its direct message with mira.k, and mira.k.
constexpr const char* developers = "838746714931331081";
constexpr const char* miraDM = "806131807027331102";
constexpr const char* mira = "452441250201731074";

class HostileContentWindow : public MainWindowTest {
 protected:
  HostileContentWindow() : MainWindowTest(fakeservice::hostileWorld()) {}

  // A title that is not shown reads as an empty string, so this can be polled inside a wait while
  // the window is still changing.
  QString channelTitle() const { return textOf(shownItem(QStringLiteral("channelTitle"))); }
  QString paneTitle() const { return textOf(shownItem(QStringLiteral("paneTitle"))); }

  // Starts on the hostile guild's channel `name`, its history shown.
  void startOnHostileChannel(const char* name) {
    // The channel is stored under a key that carries the guild's ID, so both entries must name the
    // same guild. They have to be stored before launch() for the window to start there.
    storeSignedInAccount({{QStringLiteral("lastSelectedGuild"), QString::fromStdString(fakeservice::hostileGuildID())},
                          {QStringLiteral("lastCh.") + QString::fromStdString(fakeservice::hostileGuildID()),
                           QString::fromStdString(fakeservice::hostileChannelID(name))}});
    launch();
    ASSERT_FALSE(HasFatalFailure());
    waitForFirstChannel();
    ASSERT_FALSE(HasFatalFailure());
    // Proves that the stored selection was taken up; otherwise the test would go on to measure
    // some other channel.
    ASSERT_EQ(channelTitle().toStdString(), name);
  }

  // Opens a channel of the shown guild by its row and waits for its history.
  void openChannel(const QString& name) {
    click(channelRow(name));
    // The title alone is not enough: the history must also hold at least one row, or the checks
    // that follow could find nothing to measure.
    ASSERT_TRUE(frameWhere([&] { return channelTitle() == name && history() && history()->property("count").toInt() > 0; }))
        << "the channel " << name.toStdString() << " did not open; the title is " << channelTitle().toStdString();
  }

  // The shown items of that name in the history's rows.
  QList<QQuickItem*> inHistory(const QString& objectName) const {
    QList<QQuickItem*> shown;
    // Items can exist in the history without being shown, so the matches by name are filtered
    // here.
    for (QQuickItem* item : itemsNamed(history(), objectName))
      if (isShown(item)) shown.append(item);
    return shown;
  }
};

TEST_F(HostileContentWindow, AMessageOfTwoThousandFlagsIsLaidOutAsAFewHundredPictures) {
  startOnHostileChannel("flags");
  checkView("the flags");
  const QList<QQuickItem*> texts = inHistory(QStringLiteral("messageText"));
  // With an empty list the loop below would pass without having checked a single text.
  ASSERT_FALSE(texts.isEmpty());
  for (QQuickItem* text : texts) {
    auto* document = text->property("textDocument").value<QQuickTextDocument*>();
    ASSERT_TRUE(document && document->textDocument());
    // 4,000 characters of flags: the layout sees one object per picture, not a glyph per flag.
    EXPECT_LT(document->textDocument()->characterCount(), 600) << itemPath(text).toStdString();
  }
}

TEST_F(HostileContentWindow, EveryLineOfDenseMarkdownStaysInsideItsTextColumn) {
  startOnHostileChannel("limits");
  // The rows' parts are made over several frames.
  ASSERT_TRUE(frameWhere([&] { return !inHistory(QStringLiteral("messageText")).isEmpty(); })) << "no message text is shown";
  checkView("the limits");
  const QList<QQuickItem*> texts = inHistory(QStringLiteral("messageText"));
  ASSERT_FALSE(texts.isEmpty());
  for (QQuickItem* text : texts) {
    SCOPED_TRACE(itemPath(text).toStdString());
    auto* document = text->property("textDocument").value<QQuickTextDocument*>();
    ASSERT_TRUE(document && document->textDocument());
    // Goes through the laid-out lines of each paragraph, because the item's own width says nothing
    // about text that runs past it.
    for (QTextBlock block = document->textDocument()->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // The right edge is the block's offset, plus the line's offset in it, plus the width the
        // text really takes up. A block indented by 24 with a line at 0 and 300 of text ends at
        // 324, which fits a column of 324 or more; the half pixel allows for rounding.
        EXPECT_LE(layout->position().x() + line.x() + line.naturalTextWidth(), text->width() + 0.5)
            << "line " << i + 1 << " of " << layout->lineCount() << " of block " << block.blockNumber() << " runs past the column";
      }
    }
  }
}

TEST_F(HostileContentWindow, NamesShowOnOneLineInsideTheirRowsAndAFooterWrapsInsideItsCard) {
  startOnHostileChannel("names");
  checkView("the names");
  const QQuickItem* list = history();
  const QList<QQuickItem*> names = inHistory(QStringLiteral("authorName")) + inHistory(QStringLiteral("quotedName"));
  ASSERT_GE(names.size(), 4);
  for (const QQuickItem* name : names) {
    SCOPED_TRACE(textOf(name).left(40).toStdString());
    EXPECT_EQ(name->property("lineCount").toInt(), 1);
    EXPECT_FALSE(textOf(name).contains(u'\n'));
    // The name's right edge is mapped into the list's coordinates, so the offsets of all the items
    // between them count: a name 200 wide that starts at 60 ends at 260.
    EXPECT_LE(name->mapToItem(list, QPointF(name->width(), 0)).x(), list->width() + 0.5) << "the name runs off its row";
  }

  openChannel(QStringLiteral("embeds"));
  checkView("the embeds");
  // The channel's rows fade in as they come: the footers show once their rows have begun to.
  QList<QQuickItem*> footers;
  // The condition also fills `footers`, so the loop below works on the very items that ended the
  // wait.
  ASSERT_TRUE(frameWhere([&] { return !(footers = inHistory(QStringLiteral("footerText"))).isEmpty(); }))
      << "no footer shows in the embeds channel";
  for (const QQuickItem* footer : footers) {
    const QQuickItem* card = nullptr;
    // The card need not be an ancestor of the footer. The climb looks among the children of the
    // footer and then of each ancestor in turn, and stops at the first level that has a card, so a
    // card further out is not taken.
    for (const QQuickItem* up = footer; up && !card; up = up->parentItem())
      for (const QQuickItem* sibling : up->childItems())
        if (sibling->objectName() == QLatin1String("card")) card = sibling;
    ASSERT_NE(card, nullptr) << itemPath(footer).toStdString();
    EXPECT_LE(footer->mapToItem(card, QPointF(footer->width(), 0)).x(), card->width() + 0.5)
        << "the footer runs out of its card: " << itemPath(footer).toStdString();
  }
}

TEST_F(HostileContentWindow, AnAttachmentShowsTheNameItsDownloadIsSavedUnder) {
  startOnHostileChannel("file-names");
  checkView("the file names");
  QStringList shown;
  // Names are collected whether or not they are in view, and sorted, so that neither scrolling nor
  // the order of the rows affects the comparison.
  for (const QQuickItem* name : itemsNamed(history(), QStringLiteral("fileName"))) shown.append(textOf(name));
  shown.sort();
  // A direction override, line breaks, other controls and leading dots never reach the row.
  const QString longName(255, u'x');
  EXPECT_EQ(shown, QStringList({QStringLiteral("belldel.txt"), QStringLiteral("escape.txt"), QStringLiteral("hidden"),
                                QStringLiteral("invoice_txt.exe"), QStringLiteral("linefeed.txt"), longName}));

  const QDir downloads(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  const QString saved = downloads.filePath(QStringLiteral("invoice_txt.exe"));
  // A file left by an earlier run would satisfy the wait below before anything was downloaded.
  QFile::remove(saved);
  QQuickItem* row = nullptr;
  for (QQuickItem* name : itemsNamed(history(), QStringLiteral("fileName")))
    if (textOf(name) == QLatin1String("invoice_txt.exe"))
      for (row = name; row && !row->property("download").isValid(); row = row->parentItem()) {}
  ASSERT_NE(row, nullptr);
  click(shownItem(QStringLiteral("downloadButton"), nullptr, row));
  EXPECT_TRUE(frameWhere([&] { return QFile::exists(saved); })) << "no " << saved.toStdString() << " was saved";
  QFile::remove(saved);
}

TEST_F(HostileContentWindow, ABurstOfNewMessagesEndsWithEveryRowWhole) {
  startSignedIn();
  checkView("the start");
  const int before = history()->property("count").toInt();
  // The twelve messages are posted without waiting for a frame in between, so their rows'
  // transitions can overlap. The wait below counts the rows of the shown history, so the test
  // relies on the start having opened this direct message.
  for (int i = 0; i < 12; ++i)
    service.world().postMessage({.channel_id = miraDM, .author_id = mira, .content = "burst " + std::to_string(i)});
  ASSERT_TRUE(frameWhere([&] { return history()->property("count").toInt() == before + 12; })) << "the burst did not arrive";
  // Every row ends its transition: none stays drawn faint.
  const bool whole = frameWhere([&] {
    const auto rows = listViewRows(history());
    return std::all_of(rows.begin(), rows.end(), [](const auto& row) { return row.second->opacity() == 1.0; });
  });
  for (const auto& [index, row] : listViewRows(history()))
    EXPECT_EQ(row->opacity(), 1.0) << "row " << index << " stays at partial opacity";
  EXPECT_TRUE(whole);
  checkView("after the burst");
}

TEST_F(HostileContentWindow, AWalkThroughEveryHostileChannelGivesItsMemoryBack) {
  startSignedIn();
  checkView("the start");
  const QString firstChannel = channelTitle();
  // Measured once the first view is up, so that the cost of starting the window is not counted
  // against the walk.
  const double atStart = processMegabytes();

  click(railEntry(QStringLiteral("Hostile content")));
  ASSERT_TRUE(frameWhere([&] { return paneTitle() == QLatin1String("Hostile content"); }));
  for (const char* name : {"flags", "long-runs", "nested-markdown", "limits", "replies", "names", "embeds", "unknown-codes",
                           "surrogates", "file-names", "unicode", "many"}) {
    openChannel(QString::fromLatin1(name));
    ASSERT_FALSE(HasFatalFailure());
    scroll(history(), 10);
  }
  click(shownItem(QStringLiteral("homeButton")));
  // Memory is compared only when the window is back on the view it was first measured on; both
  // titles must match, as the pane and the channel may change in different frames.
  ASSERT_TRUE(frameWhere([&] { return paneTitle() == QLatin1String("Direct Messages") && channelTitle() == firstChannel; }))
      << "back on the direct messages the pane shows " << paneTitle().toStdString() << ", " << channelTitle().toStdString();
  checkView("back on the first channel");
  // What the channels' rows, texts and pictures held is given back.
  EXPECT_LE(processMegabytes() - atStart, 50.0) << "at the start " << atStart << " MB";
}

TEST_F(HostileContentWindow, LeavingTheShownGuildShowsTheDirectMessages) {
  storeSignedInAccount({{QStringLiteral("lastSelectedGuild"), QString::fromLatin1(developers)}});
  launch();
  ASSERT_FALSE(HasFatalFailure());
  waitForFirstChannel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(paneTitle().toStdString(), "Tarnwick Developers");
  // Remembered before the guild goes, since the checks below need its channel's name to tell that
  // both the title and the composer have moved on.
  const QString guildChannel = channelTitle();

  service.world().removeGuild(developers, false);
  ASSERT_TRUE(frameWhere([&] { return paneTitle() == QLatin1String("Direct Messages") && channelTitle() != guildChannel; }))
      << "the pane still shows " << paneTitle().toStdString() << ", channel " << channelTitle().toStdString();
  EXPECT_EQ(railEntry(QStringLiteral("Tarnwick Developers")), nullptr) << "the guild left the rail";
  const QQuickItem* prompt = shownItem(QStringLiteral("composerPrompt"));
  // A composer prompt that is not shown passes too; only one that still names the old channel
  // fails.
  EXPECT_FALSE(prompt && textOf(prompt).contains(guildChannel)) << "the composer still writes to the guild's channel";
  checkView("after leaving the guild");
}

}  // namespace
}  // namespace tarnwick::test
