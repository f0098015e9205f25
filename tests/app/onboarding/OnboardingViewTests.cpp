/*
 * Loads the onboarding QML offscreen and checks what a user would see and press. The first fixture
 * shows the sheet's content alone, with plain properties in place of a check, and counts its close
 * requests. The second binds the whole sheet to a real WhatsNewCheck whose requests go to the
 * service double, so that opening, dismissal, stored preferences and reopening are covered
 * together. Page changes may be animated, so tests wait for a page to settle unless the change has
 * to be immediate.
 */
#include <QQuickItem>

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTemporaryDir>

#include "app/core/Preferences.h"
#include "app/onboarding/OnboardingSheetState.h"
#include "app/onboarding/OnboardingTitle.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/onboarding/WhatsNewCheck.h"
#include "tests/app/onboarding/GitHubFixture.h"
#include "tests/support/AppQmlStubs.h"
#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

using fakeservice::HttpReply;

// Supplies the `sheet` property for this QML file. The state is created with the context's owner
// as its parent, which deletes it.
TARNWICK_QML_STUBS("OnboardingWelcomeView.qml") {
  return {{"sheet", QVariant::fromValue<QObject*>(new OnboardingSheetState(&context.owner))}};
}

TARNWICK_QML_STUBS("OnboardingSheet.qml") {
  // Built on the scene's own services and parented to the context's owner, like the state above.
  auto* check = new WhatsNewCheck(context.services.preferences, context.services.repository,
                                  WhatsNewCheck::RunningBuild::ofThisApplication(), &context.owner);
  return {{"check", QVariant::fromValue<QObject*>(check)}};
}

// The sheet's content as the main window builds it, drawn offscreen.
class OnboardingSheet : public ::testing::Test {
 protected:
  // May be called again within a test: the new scene is built first, then the assignment destroys
  // the old one. The wrapper counts closeRequested signals, because the content asks to be closed
  // and leaves the closing to its host.
  void open(const QVariantMap& properties) {
    scene = std::make_unique<test::AppQuickScene>(
        "import Tarnwick\nOnboardingView { property int closeRequests: 0; onCloseRequested: closeRequests += 1 }",
        QSize(450, 550), properties);
  }
  int closeRequests() const { return scene->root()->property("closeRequests").toInt(); }

  // True as soon as the page exists in the scene. During a slide that does not mean it has
  // settled, which is why waitForPage also checks `sliding`.
  bool shows(const char* page) const { return scene->find<QQuickItem>(page) != nullptr; }
  QObject* button(const char* name) const { return scene->find<QObject>(name); }
  // Emits the signal directly, without a mouse event, so a disabled button would react too. Tests
  // therefore check "enabled" separately.
  static void press(QObject* button) { QMetaObject::invokeMethod(button, "clicked"); }
  // Whether the pages are in a transition.
  bool sliding() const { return scene->find<QObject>("pages")->property("busy").toBool(); }
  bool waitForPage(const char* page) {
    return test::waitUntil([&] { return shows(page) && !sliding(); });
  }

  std::unique_ptr<test::AppQuickScene> scene;
};

TEST_F(OnboardingSheet, TheWelcomePageWaitsForTheNotesThenSlidesToThem) {
  open({{"skipOnboarding", false}, {"skipWhatsNew", false}, {"hasNewMarkdown", false}});
  ASSERT_TRUE(shows("welcomePage"));
  QObject* welcome = button("welcomeButton");
  EXPECT_FALSE(welcome->property("enabled").toBool());
  EXPECT_TRUE(scene->find<QQuickItem>("welcomeSpinner")->isVisible());

  // The text goes in before the flag, so the notes are complete when the sheet learns of them.
  scene->root()->setProperty("newMarkdown", "# Big\n\n- one\n- **two** and [a link](https://example.org)");
  scene->root()->setProperty("hasNewMarkdown", true);
  EXPECT_TRUE(shows("welcomePage"));  // the notes wait for the user
  EXPECT_TRUE(welcome->property("enabled").toBool());
  EXPECT_EQ(welcome->property("text").toString(), "Continue");
  EXPECT_FALSE(scene->find<QQuickItem>("welcomeSpinner")->isVisible());

  press(welcome);
  // Has to be checked right after the press, before the event loop runs the slide to its end.
  EXPECT_TRUE(sliding());
  ASSERT_TRUE(waitForPage("notesPage"));
  // Inline markdown only: the heading and list markers stay text, the emphasis and link are drawn.
  const QString notes = scene->find<QObject>("releaseNotes")->property("convertedHtml").toString();
  EXPECT_TRUE(notes.contains("# Big")) << notes.toStdString();
  EXPECT_TRUE(notes.contains("- one")) << notes.toStdString();
  EXPECT_FALSE(notes.contains("<h1")) << notes.toStdString();
  EXPECT_FALSE(notes.contains("<li")) << notes.toStdString();
  // Expects a closing tag right after the word, whichever tag Qt uses for bold text.
  EXPECT_TRUE(notes.contains("two</")) << notes.toStdString();
  EXPECT_TRUE(notes.contains("href=\"https://example.org\"")) << notes.toStdString();

  press(button("notesDoneButton"));
  EXPECT_EQ(closeRequests(), 1);
}

TEST_F(OnboardingSheet, WithoutNotesTheWelcomePageClosesWithDone) {
  open({{"skipOnboarding", false}, {"skipWhatsNew", true}, {"hasNewMarkdown", false}});
  QObject* welcome = button("welcomeButton");
  EXPECT_TRUE(welcome->property("enabled").toBool());
  EXPECT_EQ(welcome->property("text").toString(), "Done");
  press(welcome);
  EXPECT_EQ(closeRequests(), 1);
  // Pressing "Done" sends the request and leaves the page in place.
  EXPECT_TRUE(shows("welcomePage"));
}

TEST_F(OnboardingSheet, AReturningUserSeesTheNotesFirstAndArrivingNotesSwitchAtOnce) {
  // `skipOnboarding` stands for a welcome already seen, so existing notes are the first page.
  open({{"skipOnboarding", true}, {"skipWhatsNew", false}, {"hasNewMarkdown", true}, {"newMarkdown", "notes"}});
  EXPECT_TRUE(shows("notesPage"));
  EXPECT_FALSE(shows("welcomePage"));

  // Notes that arrive while a seen sheet is up replace the page without a slide.
  open({{"skipOnboarding", true}, {"skipWhatsNew", false}, {"hasNewMarkdown", false}});
  ASSERT_TRUE(shows("welcomePage"));
  scene->root()->setProperty("hasNewMarkdown", true);
  // Checked without waiting: the page must change within the property assignment itself.
  EXPECT_FALSE(sliding());
  EXPECT_TRUE(shows("notesPage"));
}

TEST_F(OnboardingSheet, TheTitleShowsTheApplicationsNameInTheAccentColour) {
  open({});
  const QString title = scene->find<QObject>("onboardingTitle")->property("text").toString();
  const QString accent = scene->services().theme.palette()->accent.name();
  // Builds the expected text with the same markup function, so this covers the name and colour
  // passed in, while the markup's form has its own test.
  EXPECT_EQ(title, OnboardingTitle::markup("Welcome to Tarnwick", "Tarnwick", QColor(accent)));
}

// The sheet over a window, bound to the main window's check, whose client asks the service double.
class OnboardingSheetOverWindow : public test::GitHubFixture {
 protected:
  // Built from the bottom up, as each object takes a reference or pointer to the one before: the
  // client from the base fixture, the repository, the check, then the scene.
  void SetUp() override {
    GitHubFixture::SetUp();
    repository = std::make_unique<ProjectRepository>(*api);
    check = std::make_unique<WhatsNewCheck>(preferences, *repository, WhatsNewCheck::RunningBuild{QString("0.1.0"), QString("1")});
    scene = std::make_unique<test::AppQuickScene>(
        "import QtQuick\nimport Tarnwick\nItem { id: root; required property WhatsNewCheck check\n"
        "  OnboardingSheet { objectName: \"sheet\"; check: root.check } }",
        QSize(900, 700), QVariantMap{{"check", QVariant::fromValue<QObject*>(check.get())}});
  }

  QObject* sheet() const { return scene->find<QObject>("sheet"); }
  bool sheetOpen() const { return sheet()->property("visible").toBool(); }
  bool shows(const char* page) const { return scene->find<QQuickItem>(page) != nullptr; }

  // Declaration order matters. The preferences file lies in the folder, and destruction runs in
  // reverse, so the scene goes before the check it is bound to, and the check before its
  // repository and preferences.
  QTemporaryDir folder;
  Preferences preferences{folder.filePath("preferences.ini")};
  std::unique_ptr<ProjectRepository> repository;
  std::unique_ptr<WhatsNewCheck> check;
  std::unique_ptr<test::AppQuickScene> scene;
};

TEST_F(OnboardingSheetOverWindow, ADismissalBeforeTheNotesArriveIsRecordedAndTheNotesReopenIt) {
  HttpReply slow = answer(200, release("v0.1.0", "notes"));
  // Holds the answer back long enough to close the sheet first.
  slow.delay = std::chrono::milliseconds(100);
  script(releasePath, slow);
  check->run();
  ASSERT_TRUE(test::waitUntil([&] { return sheetOpen(); }));
  EXPECT_TRUE(shows("welcomePage"));

  QMetaObject::invokeMethod(sheet(), "close");  // as Escape or a click beside the sheet does
  // The closing has to travel back from the sheet to the check, which then records the dismissal.
  ASSERT_TRUE(test::waitUntil([&] { return !check->presentingOnboarding(); }));
  EXPECT_TRUE(preferences.value("local.seenOnboarding").toBool());
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "1");

  // Nothing in the test reopens the sheet; the arriving notes do. Since the welcome now counts as
  // seen, it opens on the notes.
  ASSERT_TRUE(test::waitUntil([&] { return sheetOpen() && shows("notesPage"); }));
  // The sheet built afresh: the closed one's page is gone (once the event loop deletes it).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shows("welcomePage"));
  QMetaObject::invokeMethod(scene->find<QObject>("notesDoneButton"), "clicked");
  EXPECT_FALSE(check->presentingOnboarding());
  // The check's flag changes at once, but the sheet may stay visible a little longer, so this one
  // is waited for.
  ASSERT_TRUE(test::waitUntil([&] { return !sheetOpen(); }));
}

}  // namespace
}  // namespace tarnwick
