/*
 * Puts the attachment and media controller views into a real window and checks them through object
 * names and properties, with their pictures and files coming from a service inside the test.
 * show() makes a view and replaces the one before, find() looks below it, and press() sends the
 * clicked signal; preview windows are looked up in the application because they do not belong to
 * the row. The queue tests hand QML an AudioCenterManager on a fake player, whose time moves when
 * the test reports it. Video tests use the real media player and therefore wait longer.
 */
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <QMediaPlayer>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "app/media/AttachmentItem.h"
#include "app/media/AttachmentLayout.h"
#include "app/media/AudioCenterManager.h"
#include "app/media/InlineVideoMemory.h"
#include "app/media/ImageItem.h"
#include "app/media/PlaybackTime.h"
#include "app/media/VideoFrameView.h"
#include "tests/app/media/AttachmentFixtures.h"
#include "tests/app/media/FakeQueuePlayer.h"
#include "tests/app/media/TestClips.h"
#include "tests/app/media/TestDocuments.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppQmlStubs.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace tarnwick {
namespace {

// The objects of type T (named `name`, unless it is empty) anywhere below `root`, in the order they
// are shown: among its children and, for items, the items shown in them (which a Repeater or Loader
// makes without making them children).
template <class T>
void collect(QObject* root, const QString& name, QList<T*>& found) {
  if (!root) return;
  // An object can be reached both as a shown item and as a child, so it is added once. The parent
  // is added before what lies below it, which puts the outermost match first.
  if (auto* match = qobject_cast<T*>(root); match && (name.isEmpty() || root->objectName() == name) && !found.contains(match))
    found.append(match);
  // Shown items are visited before plain children: this gives the order on screen, and reaches
  // delegates of a Repeater, whose QObject parent may be elsewhere.
  if (auto* item = qobject_cast<QQuickItem*>(root))
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
  for (QObject* child : root->children()) collect(child, name, found);
  // The items of a window lie below its content item, so a search may start at the window itself.
  if (auto* window = qobject_cast<QQuickWindow*>(root)) collect(window->contentItem(), name, found);
}

// With the default empty name, this gives all objects of the type, whatever they are called.
template <class T = QQuickItem>
QList<T*> findAllIn(QObject* root, const char* name = "") {
  QList<T*> found;
  collect(root, QString::fromLatin1(name), found);
  return found;
}

// Takes the first match in the order shown, or null when there is none; callers also use the null
// to check that something is absent.
template <class T = QQuickItem>
T* findIn(QObject* root, const char* name) {
  const QList<T*> found = findAllIn<T>(root, name);
  return found.isEmpty() ? nullptr : found.first();
}

// No width or height is given, so these attachments can come out as a file or audio row but not as
// a picture or video.
QVariant attachmentValue(const std::string& id, const std::string& name, const char* type) {
  return QVariant::fromValue(test::item(test::attachment(id, name, type)));
}

TARNWICK_QML_STUBS("AttachmentView.qml") { return {{"attachment", attachmentValue("1", "notes.txt", "text/plain")}}; }
TARNWICK_QML_STUBS("AttachmentAudio.qml") {
  return {{"attachment", attachmentValue("1", "a.ogg", "audio/ogg")}, {"url", QUrl(QStringLiteral("https://cdn.test/a.ogg"))}};
}
// The layout is worked out from the very attachment passed beside it, so the two properties agree.
TARNWICK_QML_STUBS("AttachmentFileRow.qml") {
  const auto attachment = test::attachment("1", "notes.txt", "text/plain");
  return {{"attachment", QVariant::fromValue(test::item(attachment))}, {"layout", QVariant::fromValue(attachmentLayout(attachment))}};
}

// Views of the media folder in an offscreen window, with the application's shared objects; the play
// queue is the test's own when it gives one.
class MediaViews : public ::testing::Test {
 protected:
  // The PNG has 800 x 450 pixels, twice the row size of 400 x 225 that its declared 1920 x 1080
  // leads to. The shared objects are given to the engine here, before any test makes a view that
  // uses them.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    service.model().files()["100"] = {"image/png", test::pngBytes({800, 450}, Qt::red)};
    service.model().files()["101"] = {"image/gif", test::animatedGifBytes({200, 100}, {Qt::red, Qt::blue})};
    service.model().files()["102"] = {"audio/wav", test::wavBytes(0.2)};
    services.provide(engine);
    window.resize(900, 700);
  }

  std::string base() const { return service.baseURL().toString().toStdString(); }

  // The new view is made before the old one is destroyed, so both exist for a moment. Item
  // pointers taken from the earlier view are invalid after the call.
  QQuickItem* show(const QByteArray& qml, const QVariantMap& properties = {}) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Tarnwick\n" + qml, QUrl(QStringLiteral("qrc:/tests/MediaScene.qml")));
    shown.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null goes back for the caller to check.
    EXPECT_TRUE(shown) << component.errorString().toStdString();
    if (!shown) return nullptr;
    // This sets where the view is drawn, not who owns it: it still belongs to the unique_ptr.
    shown->setParentItem(window.contentItem());
    window.show();
    return shown.get();
  }
  template <class T = QQuickItem>
  T* find(const char* name) const {
    return findIn<T>(shown.get(), name);
  }
  // Sends the signal by name instead of a mouse click, so neither position nor visibility plays a
  // part. The handlers have run when this returns, as sender and receiver live in the same thread.
  static void press(QObject* button) { QMetaObject::invokeMethod(button, "clicked"); }
  // The preview windows open now, wherever they belong.
  static QList<QQuickWindow*> previewWindows() {
    QList<QQuickWindow*> found;
    // Goes through the application's windows, since a preview must be found even after the row
    // that opened it is gone. A closed window may still exist, so hidden ones are left out.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      auto* quick = qobject_cast<QQuickWindow*>(window);
      if (quick && quick->objectName() == QLatin1String("previewWindow") && quick->isVisible()) found.append(quick);
    }
    return found;
  }
  static QQuickWindow* previewWindow() { return previewWindows().isEmpty() ? nullptr : previewWindows().first(); }
  // Returns null when no window opens in time, so callers have to assert the result before using
  // it.
  QQuickWindow* waitForPreviewWindow() {
    QQuickWindow* window = nullptr;
    test::waitUntil([&] { return (window = previewWindow()) != nullptr; });
    return window;
  }

  fakeservice::FakeService service;
  test::AppTestServices services;
  QQmlEngine engine;
  QQuickWindow window;
  // Declared last and so destroyed first, while the window and the engine that the view depends on
  // still exist.
  std::unique_ptr<QQuickItem> shown;
};

TEST_F(MediaViews, ImagesAndAGifFromTheServiceShowInARow) {
  // Placed as a message row places them: one view per attachment of the shared message, in order.
  ambrell::Message::Fields fields;
  // Attachment 999 is not among the files set up for the service, so its picture has to fail.
  fields.attachments = {test::attachment("100", "photo.png", "image/png", 1920, 1080, base()),
                        test::attachment("101", "wave.gif", "image/gif", 200, 100, base()),
                        test::attachment("999", "gone.png", "image/png", 640, 480, base())};
  auto message = std::make_shared<const ambrell::Message>(std::move(fields));
  QQuickItem* row = show(
      "Column { property var message\n"
      "  Repeater { model: MediaDisplay.attachmentItems(message); AttachmentView { required property var modelData; attachment: modelData } } }",
      {{"message", QVariant::fromValue(message)}});
  ASSERT_TRUE(row);
  const QList<QQuickItem*> images = findAllIn(row, "attachmentImage");
  auto* gif = find("attachmentGif");
  // Two images, because the GIF has an object name of its own; they come in message order, so the
  // second is the missing one.
  ASSERT_EQ(images.size(), 2);
  ASSERT_TRUE(gif);
  QQuickItem* image = images[0];
  // The empty name matches anything, so this is the first ImageItem inside the view.
  auto* still = findIn<ImageItem>(image, "");
  auto* player = findIn<ImageItem>(gif, "");
  auto* missing = findIn<ImageItem>(images[1], "");
  ASSERT_TRUE(still && player && missing);
  // Checked before the event loop runs again, so no answer from the service can have been taken in
  // yet.
  EXPECT_EQ(still->phase(), ImageItem::Empty);
  ASSERT_TRUE(test::waitUntil([&] { return still->phase() == ImageItem::Success && player->phase() == ImageItem::Success; }));

  EXPECT_EQ(QSizeF(image->width(), image->height()), QSizeF(400, 225));
  EXPECT_EQ(QSizeF(gif->width(), gif->height()), QSizeF(200, 100));
  // The still was asked for at twice its row size, the GIF at its own address.
  std::vector<QString> targets;
  // The recorded target includes the query, which is what tells the resized request from the plain
  // one.
  for (const auto& request : service.rest().requests()) targets.push_back(QString::fromLatin1(request.target));
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/attachments/1/100/photo.png?ex=1&width=800&height=450"), targets.end());
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/attachments/1/101/wave.gif?ex=1"), targets.end());

  // The missing one ends on the warning symbol at its row size.
  ASSERT_TRUE(test::waitUntil([&] { return missing->phase() == ImageItem::Failure; }));
  auto* error = findIn(images[1], "imageError");
  ASSERT_TRUE(error);
  // The symbol may still be fading in when the failure is reported, so its opacity is waited for.
  EXPECT_TRUE(test::waitUntil([&] { return error->opacity() == 1; }));
  // The size follows from the declared 640 x 480, so the row keeps its height although no picture
  // came.
  EXPECT_EQ(QSizeF(images[1]->width(), images[1]->height()), QSizeF(400, 300));
}

TEST_F(MediaViews, EachTypeGetsItsPresentation) {
  struct Case {
    ambrell::Attachment attachment;
    const char* shows;
  } cases[] = {
      {test::attachment("1", "a.png", "image/png", 100, 100), "attachmentImage"},
      {test::attachment("1", "a.gif", "image/gif", 100, 100), "attachmentGif"},
      {test::attachment("1", "a.mp4", "video/mp4", 100, 100), "attachmentVideo"},
      {test::attachment("1", "a.ogg", "audio/ogg"), "attachmentAudio"},
      {test::attachment("1", "a.zip", "application/zip"), "attachmentFile"},
      {test::attachment("1", "a.ogg", "audio/ogg", 100, 100), "attachmentError"},
      {test::attachment("1", "a.png", "image/png", 100, 100, "file:///"), "attachmentError"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(show("AttachmentView {}", {{"attachment", QVariant::fromValue(test::item(c.attachment))}}));
    EXPECT_TRUE(find(c.shows)) << c.shows;
  }
  // The error placeholder of an address that cannot be used.
  auto* error = find("attachmentError");
  // Looks at the view left by the last turn of the loop, so the case with the file address has to
  // stay last. The other error case would be 100 x 100.
  EXPECT_EQ(QSizeF(error->width(), error->height()), QSizeF(160, 160));
  EXPECT_EQ(findIn<QQuickItem>(error, "warningSymbol")->property("size").toReal(), 150);
}

TEST_F(MediaViews, TheWarningSymbolTakesTheSmallerSideLessTen) {
  // For 400 x 225 the smaller side gives 225 - 10 = 215. For 8 x 40 the result would be -2, and
  // for 0 x 0 it would be -10, so both are held at 1.
  for (const auto& [side, symbol] : std::vector<std::pair<QSizeF, qreal>>{{{160, 160}, 150}, {{400, 225}, 215}, {{8, 40}, 1}, {{0, 0}, 1}}) {
    QQuickItem* error = show("AttachmentError {}");
    // The size is set after the view was made, so the symbol has to follow a change and not just
    // its first size.
    error->setSize(side);
    EXPECT_EQ(findIn<QQuickItem>(error, "warningSymbol")->property("size").toReal(), symbol) << side.width() << "x" << side.height();
  }
}

TEST_F(MediaViews, AnImageOpensInThePreviewWindowUntilItCloses) {
  show("AttachmentView {}",
       {{"attachment", QVariant::fromValue(test::item(test::attachment("100", "photo.png", "image/png", 1920, 1080, base())))}});
  press(find<QObject>("attachmentImage"));
  QQuickWindow* preview = waitForPreviewWindow();
  ASSERT_TRUE(preview);
  // The preview asks for the proxy address as received, without the width and height that the row
  // adds for its small picture.
  EXPECT_EQ(preview->property("url").toUrl().toString(), QString::fromStdString(base()) + "attachments/1/100/photo.png?ex=1");
  EXPECT_EQ(preview->title(), "photo.png");
  auto* image = findIn<ImageItem>(preview, "previewImage");
  ASSERT_TRUE(image);
  ASSERT_TRUE(test::waitUntil([&] { return image->phase() == ImageItem::Success; }));
  // Shown whole, with its proportions.
  EXPECT_NEAR(image->width() / image->height(), 800.0 / 450.0, 0.01);

  preview->close();
  EXPECT_TRUE(test::waitUntil([&] { return previewWindow() == nullptr; }));
}

// The history makes a message's row while it is in view and destroys it once it has left: what
// the user is looking at must not go with it.
TEST_F(MediaViews, ThePreviewWindowOutlivesItsRowUntilTheUserClosesIt) {
  const QVariantMap photo{
      {"attachment", QVariant::fromValue(test::item(test::attachment("100", "photo.png", "image/png", 1920, 1080, base())))}};
  show("AttachmentView {}", photo);
  press(find<QObject>("attachmentImage"));
  QQuickWindow* preview = waitForPreviewWindow();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->transientParent(), &window) << "it stands above the window it was opened from";
  // Destroying the view stands for the row leaving the history. The events that this queues are
  // then run, so a window tied to the row would be gone before the next check.
  shown.reset();
  test::drainEvents();
  ASSERT_EQ(previewWindow(), preview);
  EXPECT_TRUE(preview->isVisible());

  // A row made again asks for the same preview: its window comes to the front, no second one opens.
  show("AttachmentView {}", photo);
  press(find<QObject>("attachmentImage"));
  // A second window could also appear from a queued event, so those are handled before the windows
  // are counted.
  test::drainEvents();
  EXPECT_EQ(previewWindows().size(), 1);

  // The key is sent once the window is active, because keyboard focus and shortcuts in Qt depend
  // on that.
  ASSERT_TRUE(test::waitUntil([&] { return preview->isActive(); }));
  QTest::keyClick(preview, Qt::Key_Escape);
  EXPECT_TRUE(test::waitUntil([&] { return previewWindow() == nullptr; })) << "Escape closes it";
}

TEST_F(MediaViews, TheFileRowPreviewsTextAndDownloads) {
  service.model().files()["103"] = {"text/plain", "first line\n<b>not bold</b>\n"};
  ASSERT_TRUE(show("AttachmentView {}",
                   {{"attachment", QVariant::fromValue(test::item(test::attachment("103", "notes_1.txt", "text/plain", {}, {}, base(), 999'999)))}}));
  EXPECT_EQ(find("fileName")->property("text").toString(), "notes_1.txt");
  // 999,999 bytes are 999.999 KB in units of a thousand; this rounds to 1,000 KB and does not move
  // up to MB. The size is the declared one, as the served text is much shorter.
  EXPECT_EQ(find("fileDetail")->property("text").toString(), "1,000 KB • TXT");
  EXPECT_EQ(find("fileSymbol")->property("name").toString(), "doc.plaintext");

  press(find<QObject>("previewButton"));
  QQuickWindow* preview = waitForPreviewWindow();
  ASSERT_TRUE(preview);
  // Looked up again at each poll: the text item may appear some time after the window, and its
  // content later still.
  QObject* text = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    text = findIn<QObject>(preview, "previewText");
    return text && !text->property("text").toString().isEmpty();
  }));
  EXPECT_EQ(text->property("text").toString(), "first line\n<b>not bold</b>\n");
  // Plain text keeps the b tags visible as typed; with rich text they would be taken as
  // formatting.
  EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
  preview->close();

  press(find<QObject>("downloadButton"));
  auto* download = find<QObject>("downloadButton");
  // The check mark comes after the file is in place, so the file can be opened straight after this
  // wait.
  ASSERT_TRUE(test::waitUntil([&] { return download->property("symbol").toString() == "checkmark.circle"; }));
  QFile landed(services.folder.filePath(QStringLiteral("Downloads/notes_1.txt")));
  ASSERT_TRUE(landed.open(QIODevice::ReadOnly));
  EXPECT_EQ(landed.readAll(), "first line\n<b>not bold</b>\n");

  // A download that fails says so under the name, where the size was.
  ASSERT_TRUE(show("AttachmentView {}",
                   {{"attachment", QVariant::fromValue(test::item(test::attachment("404", "gone.txt", "text/plain", {}, {}, base())))}}));
  // The failed transfer prints its status; the capture keeps that out of the test log and ends
  // before the assertion can leave the test.
  testing::internal::CaptureStdout();
  press(find<QObject>("downloadButton"));
  const bool failed = test::waitUntil([&] { return find("downloadButton")->property("symbol").toString() == "exclamationmark.circle"; });
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(failed);
  EXPECT_EQ(find("fileDetail")->property("text").toString(), "The file could not be downloaded.");
  EXPECT_EQ(find("downloadButton")->property("helpKey").toString(), "Download again");
}

// Without the fixture's pictures: making them loads every image plugin, the PDF one among them.
class PdfPreviews : public MediaViews {
 protected:
  // Does not call the base SetUp, so a step added there that these tests need has to be repeated
  // here.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    services.provide(engine);
    window.resize(900, 700);
  }
  // The notices that the window shows now.
  static QList<QQuickItem*> shownNotices(QQuickWindow* window) {
    QList<QQuickItem*> shown;
    for (QQuickItem* notice : findAllIn<QQuickItem>(window, "previewNotice"))
      if (notice->isVisible()) shown.append(notice);
    return shown;
  }
};

TEST_F(PdfPreviews, APdfShowsItsPagesAndThePdfLibraryLoadsOnlyForIt) {
  // Each test runs in a process of its own under ctest; run with others, one may have loaded it.
  const bool loadedBefore = test::pdfLibraryLoaded();
  service.model().files()["103"] = {"text/plain", "some text"};
  // Two pages of equal width and different height: 100 / 200 and 300 / 200 give the ratios 0.5 and
  // 1.5 checked below.
  service.model().files()["104"] = {"application/pdf", test::pdfBytes({{200, 100}, {200, 300}})};
  ASSERT_TRUE(show("AttachmentView {}",
                   {{"attachment", QVariant::fromValue(test::item(test::attachment("103", "notes.txt", "text/plain", {}, {}, base())))}}));
  press(find<QObject>("previewButton"));
  QQuickWindow* text = waitForPreviewWindow();
  ASSERT_TRUE(text);
  ASSERT_TRUE(test::waitUntil([&] { return findIn<QObject>(text, "previewText") != nullptr; }));
  if (!loadedBefore) {
    EXPECT_FALSE(test::pdfLibraryLoaded()) << "a preview of another kind leaves the PDF library unloaded";
  }
  text->close();
  ASSERT_TRUE(test::waitUntil([&] { return previewWindow() == nullptr; }));

#if defined(__SANITIZE_ADDRESS__)
  // Qt PDF 6.4's QML document never frees the file it reads each loaded document through; the leak
  // check would count it against this test.
  const __lsan::ScopedDisabler qtPdfKeepsItsFiles;
#endif
  // With the address sanitizer, what this thread allocates from here to the end of the test is
  // left out of the leak check. The text preview above comes earlier and is still covered.
  ASSERT_TRUE(show("AttachmentView {}",
                   {{"attachment", QVariant::fromValue(test::item(test::attachment("104", "minutes.pdf", "application/pdf", {}, {}, base())))}}));
  EXPECT_EQ(find("fileSymbol")->property("name").toString(), "doc.text.image");
  press(find<QObject>("previewButton"));
  QQuickWindow* preview = waitForPreviewWindow();
  ASSERT_TRUE(preview);
  QQuickItem* pages = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    // The page list is looked up at each poll, since it does not exist until the document's view
    // has been made.
    pages = findIn<QQuickItem>(preview, "pdfPages");
    return pages && pages->property("count").toInt() == 2;
  }));
  EXPECT_TRUE(test::pdfLibraryLoaded());
  // Each page at the window's width with its own proportions, drawn once its picture is made.
  QList<QQuickItem*> shown;
  ASSERT_TRUE(test::waitUntil([&] {
    shown = findAllIn<QQuickItem>(pages, "pdfPage");
    // The number of pages is checked as well, because all_of is true for an empty list.
    return shown.size() == 2 && std::all_of(shown.begin(), shown.end(), [](QQuickItem* page) { return page->property("status").toInt() == 1; });
  }));
  EXPECT_NEAR(shown[0]->height() / shown[0]->width(), 0.5, 0.01);
  EXPECT_NEAR(shown[1]->height() / shown[1]->width(), 1.5, 0.01);
  EXPECT_TRUE(shownNotices(preview).isEmpty());
  EXPECT_TRUE(pages->property("atYBeginning").toBool());

  // Opened again, the copy is at hand before the window has its size: it still opens at the top
  // of the first page.
  preview->close();
  ASSERT_TRUE(test::waitUntil([&] { return previewWindow() == nullptr; }));
  press(find<QObject>("previewButton"));
  QQuickWindow* again = waitForPreviewWindow();
  ASSERT_TRUE(again);
  ASSERT_TRUE(test::waitUntil([&] {
    pages = findIn<QQuickItem>(again, "pdfPages");
    // While the new window has no page list, the pages found before are dropped: they belonged to
    // the closed window and must not be read again.
    shown = pages ? findAllIn<QQuickItem>(pages, "pdfPage") : QList<QQuickItem*>();
    return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [](QQuickItem* page) { return page->property("status").toInt() == 1; });
  }));
  // A late layout step could still move the list after the pages are drawn, so pending events run
  // before the position is read.
  test::drainEvents();
  EXPECT_TRUE(pages->property("atYBeginning").toBool()) << "contentY " << pages->property("contentY").toReal();

  // A file that is not a PDF after all says it cannot be loaded.
  again->close();
  ASSERT_TRUE(test::waitUntil([&] { return previewWindow() == nullptr; }));
  // The declared type is right and the bytes are not, so the failure shows up when the document is
  // read and not when the view is chosen.
  service.model().files()["105"] = {"application/pdf", "not a PDF"};
  ASSERT_TRUE(show("AttachmentView {}",
                   {{"attachment", QVariant::fromValue(test::item(test::attachment("105", "broken.pdf", "application/pdf", {}, {}, base())))}}));
  press(find<QObject>("previewButton"));
  QQuickWindow* broken = waitForPreviewWindow();
  ASSERT_TRUE(broken);
  ASSERT_TRUE(test::waitUntil([&] { return !shownNotices(broken).isEmpty(); }));
  EXPECT_EQ(shownNotices(broken).first()->property("text").toString(), "The file could not be loaded.");
}

TEST_F(MediaViews, TheAudioRowQueuesWithThePanesGuildAndChannel) {
  ambrell::PreloadedGuild friends;
  friends.properties.name = "Friends";
  ambrell::Channel music;
  music.name = "music";
  // Guild and channel are set before the row is made; they supply the "Friends > #music" stored
  // with the queued entry.
  services.state.serverCtx()->setGuild(friends);
  services.state.serverCtx()->setChannel(music);
  auto fake = std::make_unique<test::FakeQueuePlayer>();
  // The manager takes over the player in the next line. This pointer stays usable for as long as
  // the manager lives.
  test::FakeQueuePlayer* player = fake.get();
  AudioCenterManager manager(std::move(fake));
  provideToQml(engine, &manager);

  show("AttachmentView {}",
       {{"attachment", QVariant::fromValue(test::item(test::attachment("102", "voice_note.ogg", "audio/ogg", {}, {}, base(), 1'500'000)))}});
  EXPECT_EQ(find("audioName")->property("text").toString(), "voice_note.ogg");
  // 1,500,000 bytes are 1.5 MB, shown rounded to 2 MB.
  EXPECT_EQ(find("audioDetail")->property("text").toString(), "2 MB • OGG");

  press(find<QObject>("appendToQueue"));
  ASSERT_EQ(manager.queueCount(), 1);
  EXPECT_EQ(manager.queue()[0].from, "Friends > #music");
  EXPECT_EQ(manager.queue()[0].filename, "voice_note.ogg");
  EXPECT_EQ(player->currentSource().toString(), QString::fromStdString(base()) + "attachments/1/102/voice_note.ogg?ex=1");
  // Adding to an empty queue loads the entry in the player but does not start it.
  EXPECT_TRUE(manager.isStopped());

  // Play now queues it once more and plays the queue from its first entry.
  press(find<QObject>("playNow"));
  EXPECT_EQ(manager.queueCount(), 2);
  EXPECT_TRUE(manager.isPlaying());
  // Compares the player's front item with the first entry of the queue: the second entry, just
  // added by the button, is not the one that plays.
  EXPECT_EQ(player->items().front(), manager.queue()[0].playerItem);
}

TEST_F(MediaViews, TheMediaControllerShowsAndDrivesTheQueue) {
  auto fake = std::make_unique<test::FakeQueuePlayer>();
  test::FakeQueuePlayer* player = fake.get();
  AudioCenterManager manager(std::move(fake));
  provideToQml(engine, &manager);
  QQuickItem* panel = show("MediaControllerView {}");
  ASSERT_TRUE(panel);
  // These look the item up at each call, so they read what the panel shows at that moment.
  const auto text = [&](const char* name) { return find<QObject>(name)->property("text").toString(); };
  const auto enabled = [&](const char* name) { return find<QObject>(name)->property("enabled").toBool(); };

  EXPECT_EQ(text("nowPlayingTitle"), "Nothing's Playing");
  EXPECT_EQ(text("nowPlayingSubtitle"), "Select an audio file in a channel to play it!");
  EXPECT_EQ(text("elapsedTime"), "00:00");
  EXPECT_EQ(text("lengthTime"), "00:00");
  EXPECT_FALSE(enabled("seekSlider") || enabled("loopButton") || enabled("playPauseButton") || enabled("skipButton"));
  EXPECT_TRUE(find("nothingQueued")->isVisible());

  for (const char* name : {"first_song.ogg", "B.ogg", "C.ogg", "D.ogg"})
    manager.append(QUrl(QStringLiteral("https://cdn.test/") + name), QString::fromLatin1(name), QStringLiteral("Friends > #music"));
  manager.playQueued(0);
  // The title shows the underscore of first_song.ogg as a space; the stored file name keeps it.
  EXPECT_EQ(text("nowPlayingTitle"), "first song.ogg");
  EXPECT_EQ(text("nowPlayingSubtitle"), "Friends > #music");
  EXPECT_TRUE(enabled("seekSlider") && enabled("loopButton") && enabled("playPauseButton") && enabled("skipButton"));
  EXPECT_FALSE(find("nothingQueued")->isVisible());
  EXPECT_EQ(find<QObject>("queueRow0")->property("title").toString(), "first song.ogg");

  // The fake has no clock of its own: 90 seconds of length and a reported 12 give 01:30 and 00:12.
  player->duration = 90;
  player->report(12);
  EXPECT_EQ(text("elapsedTime"), "00:12");
  EXPECT_EQ(text("lengthTime"), "01:30");

  press(find<QObject>("loopButton"));
  EXPECT_EQ(find<QObject>("loopButton")->property("symbol").toString(), "repeat.1");
  press(find<QObject>("loopButton"));
  EXPECT_EQ(find<QObject>("loopButton")->property("symbol").toString(), "repeat");

  press(find<QObject>("playPauseButton"));
  EXPECT_FALSE(manager.isPlaying());
  EXPECT_EQ(find<QObject>("playPauseButton")->property("symbol").toString(), "play.fill");
  press(find<QObject>("playPauseButton"));
  EXPECT_TRUE(manager.isPlaying());

  // A row plays its entry, which swaps places with the first.
  press(find<QObject>("queueRow2"));
  // The queue goes from first_song, B, C, D to C, B, first_song, D: two entries trade places and
  // the others stay where they are.
  EXPECT_EQ(manager.currentFilename(), "C.ogg");
  EXPECT_EQ(find<QObject>("queueRow0")->property("title").toString(), "C.ogg");
  EXPECT_EQ(find<QObject>("queueRow2")->property("title").toString(), "first song.ogg");

  // Dragging the slider moves the time with the knob, not pulled back by reports; letting go seeks.
  player->report(30);
  auto* slider = find("seekSlider");
  // Aims at the knob, which stands at 30 of 90 seconds, a third of the way along.
  const QPointF start = slider->mapToScene(QPointF(slider->width() * 30 / 90, slider->height() / 2));
  const QPointF end = slider->mapToScene(QPointF(slider->width() * 0.75, slider->height() / 2));
  QTest::mousePress(&window, Qt::LeftButton, {}, start.toPoint());
  // The pointer moves in two steps, so the slider sees a drag in progress before it reaches the
  // end.
  QTest::mouseMove(&window, ((start + end) / 2).toPoint());
  QTest::mouseMove(&window, end.toPoint());
  const QString dragged = text("elapsedTime");
  EXPECT_NE(dragged, "00:30");
  // A report during the drag must leave the shown time alone, or the knob would jump back under
  // the pointer.
  player->report(31);
  EXPECT_EQ(text("elapsedTime"), dragged);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, end.toPoint());
  ASSERT_FALSE(player->seeks.empty());
  // Three quarters of 90 seconds is 67.5. The limit of 55 leaves room for the width of the knob,
  // which shifts the exact value.
  EXPECT_GT(player->seeks.back(), 55);
  EXPECT_EQ(humanReadableTime(player->seeks.back()), dragged);
  // Until the seek completes the reports are ignored, so the slider stays where it was let go.
  player->report(32);
  EXPECT_EQ(text("elapsedTime"), dragged);
  // From here the player's reports count again, so 70 seconds appear as 01:10.
  player->completeSeeks();
  player->report(70);
  EXPECT_EQ(text("elapsedTime"), "01:10");

  // Skipping leaves the next entry playing from the start.
  press(find<QObject>("skipButton"));
  // The skipped entry leaves the queue: four become three.
  EXPECT_EQ(manager.queueCount(), 3);
  EXPECT_EQ(manager.progress(), 0);
  while (manager.queueCount() > 1) manager.remove(1);
  // With a single entry left there is nothing to skip to, so the button is off.
  EXPECT_FALSE(enabled("skipButton"));
}

// The toolbar button only opens its popover; every opening makes a new panel, which starts at the
// queue's position.
TEST_F(MediaViews, TheToolbarButtonOpensAFreshPanelEachTime) {
  auto fake = std::make_unique<test::FakeQueuePlayer>();
  test::FakeQueuePlayer* player = fake.get();
  AudioCenterManager manager(std::move(fake));
  provideToQml(engine, &manager);
  manager.append(QUrl(QStringLiteral("https://cdn.test/a.ogg")), QStringLiteral("a.ogg"), QStringLiteral("Friends > #music"));
  manager.playQueued(0);
  player->duration = 90;
  player->report(12);
  QQuickItem* button = show("MediaControllerButton {}");
  ASSERT_TRUE(button);
  // Searched from the window and not from the button, because an open popover is shown in a layer
  // above the view.
  EXPECT_FALSE(findIn(&window, "mediaController"));

  press(button);
  QQuickItem* first = findIn(&window, "mediaController");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->property("progress").toReal(), 12);
  // A second press keeps the same panel open; the button does not toggle it.
  press(button);
  EXPECT_TRUE(button->property("open").toBool());
  EXPECT_EQ(findIn(&window, "mediaController"), first);

  // Marks the old panel, so that a new one can be told from an old one shown again.
  first->setProperty("isSeeking", true);
  auto* popover = findIn<QObject>(button, "mediaControllerPopover");
  ASSERT_TRUE(popover);
  QMetaObject::invokeMethod(popover, "close");
  ASSERT_TRUE(test::waitUntil([&] { return !button->property("open").toBool(); }));
  // Deletions put off with deleteLater are carried out here, so the next search cannot find the
  // closed panel. The pointer to the first one must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Reported while no panel exists: the manager keeps the position, and the new panel has to start
  // from it.
  player->report(40);
  press(button);
  QQuickItem* second = findIn(&window, "mediaController");
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->property("isSeeking").toBool());
  EXPECT_EQ(second->property("progress").toReal(), 40);
}

// A track joining the queue opens the controller wherever it was queued from; an entry leaving the
// queue or another one played first closes nothing and opens nothing.
TEST_F(MediaViews, AQueuedTrackOpensThePopoverAndNothingElseMovesIt) {
  AudioCenterManager manager(std::make_unique<test::FakeQueuePlayer>());
  provideToQml(engine, &manager);
  // Queued before the button exists, to check that it reacts to additions and not to a queue that
  // already has entries.
  manager.append(QUrl(QStringLiteral("https://cdn.test/a.ogg")), QStringLiteral("a.ogg"), QStringLiteral("Friends > #music"));
  QQuickItem* button = show("MediaControllerButton {}");
  ASSERT_TRUE(button);
  // What was queued before the button was made is no news to it.
  EXPECT_FALSE(button->property("open").toBool());

  manager.append(QUrl(QStringLiteral("https://cdn.test/b.ogg")), QStringLiteral("b.ogg"), QStringLiteral("Friends > #music"));
  EXPECT_TRUE(test::waitUntil([&] { return button->property("open").toBool(); }));
  manager.append(QUrl(QStringLiteral("https://cdn.test/c.ogg")), QStringLiteral("c.ogg"), QStringLiteral("Friends > #music"));
  manager.remove(2);
  // That nothing happens cannot be waited for, so the pending events are run once and the state is
  // read after them.
  QCoreApplication::processEvents();
  EXPECT_TRUE(button->property("open").toBool());

  auto* popover = findIn<QObject>(button, "mediaControllerPopover");
  ASSERT_TRUE(popover);
  QMetaObject::invokeMethod(popover, "close");
  ASSERT_TRUE(test::waitUntil([&] { return !button->property("open").toBool(); }));
  // b.ogg trades places with a.ogg and comes first, so the entry removed next is a.ogg. The queue
  // changes in order and in length, and the popover has to stay closed.
  manager.playQueued(1);
  manager.remove(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(button->property("open").toBool());
  manager.append(QUrl(QStringLiteral("https://cdn.test/d.ogg")), QStringLiteral("d.ogg"), QStringLiteral("Friends > #music"));
  EXPECT_TRUE(test::waitUntil([&] { return button->property("open").toBool(); }));
}

TEST_F(MediaViews, AVideoShowsItsStillUntilTheClickPutsThePlayerInItsFrame) {
  QQuickItem* view = show("AttachmentView {}",
                          {{"attachment", QVariant::fromValue(test::item(test::attachment("102", "clip.mp4", "video/mp4", 1920, 1080, base())))}});
  auto* video = find("attachmentVideo");
  auto* play = find("playVideo");
  ASSERT_TRUE(video && play);
  EXPECT_EQ(QSizeF(play->width(), play->height()), QSizeF(56, 56));
  // Centred on the still, to the pixel.
  const QPointF centre = play->mapToItem(video, QPointF(28, 28));
  // Half of 400 x 225 is 200 and 112.5; half a pixel is allowed, since the button may be placed on
  // whole pixels.
  EXPECT_NEAR(centre.x(), 200, 0.5);
  EXPECT_NEAR(centre.y(), 112.5, 0.5);
  // The player is made by the click, so a row that is merely looked at has none.
  EXPECT_FALSE(find("videoPlayer"));

  press(play);
  auto* player = find("videoPlayer");
  ASSERT_TRUE(player);
  EXPECT_EQ(QSizeF(player->width(), player->height()), QSizeF(400, 225));
  EXPECT_EQ(player->property("radius").toReal(), 8);
  EXPECT_FALSE(play->isVisible());
  (void)view;
}

// The history destroys a row once it has left the view and makes it again when it comes back.
TEST_F(MediaViews, AStartedVideoScrolledOutAndBackGoesOnFromWhereItWas) {
  // Thirty seconds of sound stand in for a video: the test reads positions and states, not
  // pictures, and the clip is long enough not to end in between.
  service.model().files()["106"] = {"video/mp4", test::wavBytes(30)};
  const QVariantMap clip{
      {"attachment", QVariant::fromValue(test::item(test::attachment("106", "clip.mp4", "video/mp4", 320, 240, base())))}};
  // Looked up anew after each show(), since a row made again has a new player and the old pointer
  // is dead. Gives null when the row has no player.
  const auto playerIn = [&]() -> QMediaPlayer* {
    QQuickItem* view = find("videoPlayer");
    return view ? qobject_cast<QMediaPlayer*>(view->property("player").value<QObject*>()) : nullptr;
  };
  ASSERT_TRUE(show("AttachmentView {}", clip));
  press(find<QObject>("playVideo"));
  QMediaPlayer* player = playerIn();
  ASSERT_TRUE(player);
  // An error ends the wait as well, so a machine that cannot play media skips the test instead of
  // waiting for the full time.
  ASSERT_TRUE(test::waitUntil([&] { return player->position() >= 600 || player->error() != QMediaPlayer::NoError; },
                              std::chrono::seconds(15)));
  if (player->error() != QMediaPlayer::NoError) GTEST_SKIP() << "this machine plays no media: " << player->errorString().toStdString();
  shown.reset();
  test::drainEvents();
  // Belongs to the engine and not to the row, which is why it still knows the position after the
  // row is destroyed.
  auto* memory = engine.singletonInstance<InlineVideoMemory*>(qmlTypeId("Tarnwick", 1, 0, "InlineVideoMemory"));
  ASSERT_TRUE(memory && memory->started(QStringLiteral("106")));
  const qint64 left = memory->position(QStringLiteral("106"));
  EXPECT_GE(left, 600);
  EXPECT_TRUE(memory->playing(QStringLiteral("106")));

  // Back in view: the player at once, no still, and the first position it reports is where it was.
  ASSERT_TRUE(show("AttachmentView {}", clip));
  EXPECT_FALSE(find("playVideo")->isVisible());
  player = playerIn();
  ASSERT_TRUE(player);
  qint64 firstPosition = -1;
  QObject::connect(player, &QMediaPlayer::positionChanged, player, [&](qint64 position) {
    // Keeps the first position above zero. A report of zero may come while the file is being
    // loaded and says nothing about where playback resumes.
    if (firstPosition < 0 && position > 0) firstPosition = position;
  });
  // Playing and past the remembered position: this shows that it really goes on and does not stand
  // still at that point.
  ASSERT_TRUE(test::waitUntil([&] { return player->playbackState() == QMediaPlayer::PlayingState && player->position() > left; },
                              std::chrono::seconds(15)));
  // The player may land slightly before the place asked for, so 100 ms are allowed; a start from
  // the beginning would be at least 500 ms short.
  EXPECT_GE(firstPosition, left - 100) << "it started over";

  // Paused, it comes back paused where it stood.
  player->pause();
  // Read after pausing, so the value no longer moves while the row is taken away and made again.
  const qint64 paused = player->position();
  shown.reset();
  test::drainEvents();
  ASSERT_TRUE(show("AttachmentView {}", clip));
  player = playerIn();
  ASSERT_TRUE(player);
  ASSERT_TRUE(test::waitUntil([&] { return player->playbackState() == QMediaPlayer::PausedState; }, std::chrono::seconds(15)));
  EXPECT_NEAR(double(player->position()), double(paused), 100);
}

TEST_F(MediaViews, AVideoStartsPlayingOnceItsCopyIsFetched) {
  service.model().files()["103"] = {"video/x-msvideo", test::mjpegAviBytes({64, 48}, QList<QColor>(30, QColor(Qt::green)), 10)};
  show("AttachmentView {}",
       {{"attachment", QVariant::fromValue(test::item(test::attachment("103", "clip.avi", "video/x-msvideo", 400, 225, base())))}});
  press(find("playVideo"));
  auto* view = find("videoPlayer");
  ASSERT_TRUE(view);
  auto* player = view->property("player").value<QObject*>();
  // The player is held as a plain QObject, so its state is read as a number; 1 is
  // QMediaPlayer::PlayingState.
  ASSERT_TRUE(test::waitUntil([&] { return player->property("playbackState").toInt() == 1; }, std::chrono::seconds(20)))
      << "playback state " << player->property("playbackState").toInt() << ", copy phase "
      << view->property("copyPhase").toInt();
}

// The tests draw with the software renderer, as the application does on a display without a GPU,
// where VideoOutput draws nothing: the player's frames are shown as pictures instead.
TEST_F(MediaViews, WithTheSoftwareRendererAPlayingVideoShowsItsFramesFittedIntoThePlayer) {
  service.model().files()["103"] = {"video/x-msvideo", test::mjpegAviBytes({64, 48}, QList<QColor>(30, QColor(Qt::green)), 10)};
  show("AttachmentView {}",
       {{"attachment", QVariant::fromValue(test::item(test::attachment("103", "clip.avi", "video/x-msvideo", 400, 225, base())))}});
  press(find("playVideo"));
  auto* player = find("videoPlayer");
  auto* pictures = find<VideoFrameView>("videoPictures");
  ASSERT_TRUE(player && pictures);
  EXPECT_TRUE(pictures->isVisible());
  // The size turns to 64 x 48 when a decoded frame has arrived, so the window is grabbed with a
  // picture in it.
  ASSERT_TRUE(test::waitUntil([&] { return pictures->frameSize() == QSize(64, 48); }, std::chrono::seconds(20)));
  // 64 x 48 fitted into 400 x 225: 300 x 225, centred, black bars on either side.
  const QImage frame = window.grabWindow();
  // Points are given within the player and mapped to the window, because the grabbed picture
  // covers the whole window.
  const auto colourAt = [&](qreal x, qreal y) { return frame.pixelColor(player->mapToScene(QPointF(x, y)).toPoint()); };
  // Above the controls along the bottom.
  for (const QPointF& inside : {QPointF(200, 112), QPointF(55, 10), QPointF(345, 10)}) {
    // The picture runs from x = 50 to x = 350, so 55 and 345 lie just inside it, while 20 and 380
    // lie in the bars.
    const QColor colour = colourAt(inside.x(), inside.y());
    // Compressed frames do not keep the exact green, so the colour is judged by limits; the bars
    // are drawn by the view and compared exactly.
    EXPECT_TRUE(colour.green() > 200 && colour.red() < 60 && colour.blue() < 60)
        << inside.x() << "," << inside.y() << ": " << colour.name().toStdString();
  }
  for (const QPointF& bar : {QPointF(20, 112), QPointF(380, 112)})
    EXPECT_EQ(colourAt(bar.x(), bar.y()), QColor(Qt::black)) << bar.x();
}

TEST_F(MediaViews, TheAnimationHostKeepsItsAnimationsSizeCentred) {
  QQuickItem* host = show("WrapperAnimationView { width: 200; height: 100; animationWidth: 40; animationHeight: 40 }");
  auto* animation = host->property("animationView").value<QQuickItem*>();
  ASSERT_TRUE(animation);
  animation->setProperty("name", "spinning-arc");
  EXPECT_TRUE(animation->property("loaded").toBool());
  // Centred in 200 x 100, the 40 x 40 animation starts at (200 - 40) / 2 = 80 and (100 - 40) / 2 =
  // 30. In the 40 x 400 host below, the same sum gives 0 and 180, with the size unchanged.
  EXPECT_EQ(QRectF(animation->x(), animation->y(), animation->width(), animation->height()), QRectF(80, 30, 40, 40));
  host->setSize({40, 400});
  EXPECT_EQ(QRectF(animation->x(), animation->y(), animation->width(), animation->height()), QRectF(0, 180, 40, 40));
}

}  // namespace
}  // namespace tarnwick
