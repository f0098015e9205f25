#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/onboarding/OnboardingSheetState.h"
#include "app/onboarding/OnboardingTitle.h"
#include "tests/support/AppQmlStubs.h"
#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

TARNWICK_QML_STUBS("OnboardingWelcomeView.qml") {
  return {{"sheet", QVariant::fromValue<QObject*>(new OnboardingSheetState(&context.owner))}};
}

// The sheet's content as the main window builds it, drawn offscreen.
class OnboardingSheet : public ::testing::Test {
 protected:
  void open(const QVariantMap& properties) {
    scene = std::make_unique<test::AppQuickScene>(
        "import Tarnwick\nOnboardingView { property int closeRequests: 0; onCloseRequested: closeRequests += 1 }",
        QSize(450, 550), properties);
  }
  int closeRequests() const { return scene->root()->property("closeRequests").toInt(); }

  bool shows(const char* page) const { return scene->find<QQuickItem>(page) != nullptr; }
  QObject* button(const char* name) const { return scene->find<QObject>(name); }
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

  scene->root()->setProperty("newMarkdown", "# Big\n\n- one\n- **two** and [a link](https://example.org)");
  scene->root()->setProperty("hasNewMarkdown", true);
  EXPECT_TRUE(shows("welcomePage"));  // the notes wait for the user
  EXPECT_TRUE(welcome->property("enabled").toBool());
  EXPECT_EQ(welcome->property("text").toString(), "Continue");
  EXPECT_FALSE(scene->find<QQuickItem>("welcomeSpinner")->isVisible());

  press(welcome);
  EXPECT_TRUE(sliding());
  ASSERT_TRUE(waitForPage("notesPage"));
  // Inline markdown only: the heading and list markers stay text, the emphasis and link are drawn.
  const QString notes = scene->find<QObject>("releaseNotes")->property("convertedHtml").toString();
  EXPECT_TRUE(notes.contains("# Big")) << notes.toStdString();
  EXPECT_TRUE(notes.contains("- one")) << notes.toStdString();
  EXPECT_FALSE(notes.contains("<h1")) << notes.toStdString();
  EXPECT_FALSE(notes.contains("<li")) << notes.toStdString();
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
  EXPECT_TRUE(shows("welcomePage"));
}

TEST_F(OnboardingSheet, AReturningUserSeesTheNotesFirstAndArrivingNotesSwitchAtOnce) {
  open({{"skipOnboarding", true}, {"skipWhatsNew", false}, {"hasNewMarkdown", true}, {"newMarkdown", "notes"}});
  EXPECT_TRUE(shows("notesPage"));
  EXPECT_FALSE(shows("welcomePage"));

  // Notes that arrive while a seen sheet is up replace the page without a slide.
  open({{"skipOnboarding", true}, {"skipWhatsNew", false}, {"hasNewMarkdown", false}});
  ASSERT_TRUE(shows("welcomePage"));
  scene->root()->setProperty("hasNewMarkdown", true);
  EXPECT_FALSE(sliding());
  EXPECT_TRUE(shows("notesPage"));
}

TEST_F(OnboardingSheet, TheTitleShowsTheApplicationsNameInTheAccentColour) {
  open({});
  const QString title = scene->find<QObject>("onboardingTitle")->property("text").toString();
  const QString accent = scene->services().theme.palette()->accent.name();
  EXPECT_EQ(title, OnboardingTitle::markup("Welcome to Tarnwick", "Tarnwick", QColor(accent)));
}

}  // namespace
}  // namespace tarnwick
