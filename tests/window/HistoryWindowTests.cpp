// The message history in the real window, driven as a user drives it: the scroll bar dragged on a
// long channel, and things dropped on the history from another program.
#include <cstdlib>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/fakeservice/model/Snowflake.h"
#include "tests/window/MainWindowTest.h"

namespace tarnwick::test {
namespace {

// The demo world's developers' guild, its "backend" channel, and one of its members.
constexpr const char* developers = "838746714931331081";
constexpr const char* backend = "838748224880771087";
constexpr const char* jonas = "382138004275331075";

class HistoryWindow : public MainWindowTest {
 protected:
  // Started on #backend.
  void startOnBackend() {
    storeSignedInAccount({{QStringLiteral("lastSelectedGuild"), QString::fromLatin1(developers)},
                          {QStringLiteral("lastCh.") + QString::fromLatin1(developers), QString::fromLatin1(backend)}});
    launch();
    ASSERT_FALSE(HasFatalFailure());
    waitForFirstChannel();
  }
  QQuickItem* historyView() const { return shownItem(QStringLiteral("history"), "QQuickListView"); }
  bool atNewest() const { return historyView()->property("atYEnd").toBool(); }
  bool followsNewest() const { return historyView()->property("followsNewest").toBool(); }

  // A drag from another program over the window at `position`, as the windowing system hands it on.
  void dragOver(QPointF position, QMimeData* data) {
    QDragEnterEvent enter(position.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(position.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    nextFrame();
  }
  void drop(QPointF position, QMimeData* data) {
    QDropEvent event(position, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
    nextFrame();
  }
  bool dropZoneShown() const { return shownItem(QStringLiteral("dropZone")) != nullptr; }
};

// The share of the pixels of `area` (scene coordinates) in `picture` that are `colour` within 10 in
// each channel.
double shareOfColour(const QImage& picture, const QRectF& area, QColor colour) {
  const qreal ratio = picture.devicePixelRatio();
  const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect() & picture.rect();
  if (pixels.isEmpty()) return 0;
  const QRgb expected = colour.rgb();
  qint64 matching = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QRgb pixel = line[x];
      if (std::abs(qRed(pixel) - qRed(expected)) <= 10 && std::abs(qGreen(pixel) - qGreen(expected)) <= 10 &&
          std::abs(qBlue(pixel) - qBlue(expected)) <= 10)
        ++matching;
    }
  }
  return double(matching) / double(qint64(pixels.width()) * pixels.height());
}

// Long rows drawn each into a picture of its own (as without a GPU) came out black around their text on a
// display of 24 bits, where such a picture has no transparency: on the screen, most of a row is the
// history's background.
TEST_F(HistoryWindow, EveryRowShowsTheHistorysBackgroundAroundItsText) {
  // Long rows are the ones drawn that way.
  std::string longText;
  while (longText.size() < 1600) longText += "*a* _b_ **c** ~~d~~ `e` ";
  const uint64_t id = fakeservice::snowflake::fromUnixMillis(fakeservice::nowUnixMillis() - 60'000);
  service.model().ids().observe(id);
  service.model().addMessage(
      boost::json::object{{"id", std::to_string(id)}, {"channel_id", backend}, {"author_id", jonas}, {"content", longText}});
  startOnBackend();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(frameWhere([&] { return atNewest(); })) << "the channel did not open at its newest message";
  QQuickItem* list = historyView();
  const QColor background = backgroundBeneath(list);
  const QRectF listArea = list->mapRectToScene(list->boundingRect());
  // The rows fade in as they come.
  ASSERT_TRUE(frameWhere([&] {
    for (const auto& [index, row] : listViewRows(list))
      if (row->isVisible() && row->opacity() < 1) return false;
    return true;
  }));
  const QImage picture = windowPicture(window, WindowPicture::screen);
  int checked = 0;
  for (const auto& [index, row] : listViewRows(list)) {
    const QRectF area = row->mapRectToScene(row->boundingRect()) & listArea;
    if (!row->isVisible() || row->property("mentioned").toBool() || area.height() < 20) continue;
    EXPECT_GE(shareOfColour(picture, area, background), 0.5) << "row " << index << " is not mostly " << background.name().toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

// Dragging the bar is no flick of the list: the list once followed the newest message all the same
// as the rows of different heights were laid out under the bar, and sprang back under the pointer.
TEST_F(HistoryWindow, TheScrollBarDraggedOnALongChannelStaysWhereItIsLetGo) {
  const int64_t end = fakeservice::nowUnixMillis() - 60'000;
  for (int i = 0; i < 90; ++i) {
    const uint64_t id = fakeservice::snowflake::fromUnixMillis(end - int64_t(90 - i) * 1000);
    service.model().ids().observe(id);
    const std::string text = i % 3 == 0 ? "a longer note\nover\nfour\nlines " : "a line ";
    service.model().addMessage(boost::json::object{
        {"id", std::to_string(id)}, {"channel_id", backend}, {"author_id", jonas}, {"content", text + std::to_string(i)}});
  }
  startOnBackend();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(frameWhere([&] { return atNewest(); })) << "the channel did not open at its newest message";

  QQuickItem* bar = shownItem(QStringLiteral("historyScrollBar"));
  ASSERT_NE(bar, nullptr);
  QQuickItem* handle = bar->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(handle, nullptr);
  // The bar shows its handle while the pointer is over it.
  const QRectF track = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
  QTest::mouseMove(window, track.center().toPoint());
  nextFrame();
  const QPointF grip = handle->mapRectToScene(QRectF(0, 0, handle->width(), handle->height())).center();
  const QPointF top(grip.x(), track.top() + track.height() * 0.2);
  ASSERT_GT(grip.y() - top.y(), track.height() / 3) << "the handle is not near the newest message";
  QTest::mouseMove(window, grip.toPoint());
  nextFrame();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip.toPoint());
  nextFrame();
  for (int step = 1; step <= 10; ++step) {
    QTest::mouseMove(window, (grip + (top - grip) * step / 10.0).toPoint());
    nextFrame();
  }
  // Held there while the rows now in view are laid out.
  for (int frame = 0; frame < 10; ++frame) nextFrame();
  EXPECT_FALSE(atNewest()) << "the list sprang back to the newest message under the held bar";
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, top.toPoint());
  for (int frame = 0; frame < 10; ++frame) nextFrame();
  EXPECT_FALSE(atNewest()) << "the list went back to the newest message once the bar was let go";
  EXPECT_FALSE(followsNewest());
  checkView("the scroll bar let go");

  // Someone writes meanwhile: the view stays where the user took it.
  const int rows = historyView()->property("count").toInt();
  service.world().postMessage({.channel_id = backend, .author_id = jonas, .content = "while you read"});
  ASSERT_TRUE(frameWhere([&] { return historyView()->property("count").toInt() == rows + 1; }));
  for (int frame = 0; frame < 10; ++frame) nextFrame();
  EXPECT_FALSE(atNewest());

  // Another channel opens at its newest message, and follows it.
  click(channelRow(QStringLiteral("general")));
  ASSERT_TRUE(frameWhere([&] { return followsNewest() && atNewest(); })) << "the next channel did not open at its newest message";
}

// A link or a picture dragged from a web page comes as its address: it is no file to attach. It once
// showed the drop zone and then refused the "file" as too large.
TEST_F(HistoryWindow, AnAddressDraggedOverTheHistoryShowsNothingAndAFileBecomesAnAttachment) {
  startOnBackend();
  ASSERT_FALSE(HasFatalFailure());
  const QPointF over = shownRect(historyView()).center();

  QMimeData link;
  link.setUrls({QUrl(QStringLiteral("https://example.org/picture.png"))});
  link.setText(QStringLiteral("https://example.org/picture.png"));
  dragOver(over, &link);
  EXPECT_FALSE(dropZoneShown()) << "a link shows the drop zone";
  drop(over, &link);
  for (int frame = 0; frame < 5; ++frame) nextFrame();
  EXPECT_FALSE(openPopup(QStringLiteral("attachmentRefusal"))) << "a dropped link is refused as a file";
  EXPECT_FALSE(shownItem(QStringLiteral("pendingFiles")));
  checkView("a link dropped");

  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("notes");
  file.close();
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(file.fileName())});
  dragOver(over, &files);
  ASSERT_TRUE(frameWhere([&] { return dropZoneShown(); })) << "a file shows no drop zone";
  drop(over, &files);
  ASSERT_TRUE(frameWhere([&] { return shownItem(QStringLiteral("pendingFiles")) && !dropZoneShown(); }))
      << "the dropped file is not waiting to be sent";
  EXPECT_FALSE(openPopup(QStringLiteral("attachmentRefusal")));
  checkView("a file dropped");
}

}  // namespace
}  // namespace tarnwick::test
