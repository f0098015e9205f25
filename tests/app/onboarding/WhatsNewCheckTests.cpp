/*
 * Drives WhatsNewCheck against the service double and real preferences in a temporary folder,
 * without QML. A test stores what an earlier run would have left, scripts the release answer,
 * makes a check and runs it, then waits until there are notes or the fetch is given up. Where the
 * sheet matters, an OnboardingSheetState is wired to the check by hand. Dismissing the sheet is
 * what records the welcome as seen and stores the running build, so many tests look at both before
 * and after that step.
 */
#include <memory>
#include <optional>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/Preferences.h"
#include "app/core/UIState.h"
#include "app/onboarding/OnboardingSheetState.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/onboarding/WhatsNewCheck.h"
#include "tests/app/onboarding/GitHubFixture.h"

namespace tarnwick {
namespace {

using fakeservice::HttpReply;
using Phase = UIState::LoadingState;

class WhatsNew : public test::GitHubFixture {
 protected:
  void SetUp() override {
    GitHubFixture::SetUp();
    repository = std::make_unique<ProjectRepository>(*api);
  }

  // Replaces any earlier check, so a reference from a previous call is dangling afterwards. The
  // default build "1" is what a dismissal stores, and version "0.1.0" gives the tag "v0.1.0".
  WhatsNewCheck& makeCheck(WhatsNewCheck::RunningBuild running = {QString("0.1.0"), QString("1")}) {
    check = std::make_unique<WhatsNewCheck>(preferences, *repository, running);
    return *check;
  }

  // The sheet as the main window builds it each time it opens: `skipOnboarding` taken once from the
  // stored flag, the rest bound to the check, and its close request closing the sheet.
  std::unique_ptr<OnboardingSheetState> openSheet() {
    auto sheet = std::make_unique<OnboardingSheetState>();
    sheet->setSkipOnboarding(check->seenOnboarding());
    // Captures the plain pointer, which stays valid when the unique_ptr is moved out to the
    // caller.
    auto bind = [this, state = sheet.get()] {
      state->setSkipWhatsNew(check->skipWhatsNew());
      state->setHasNewMarkdown(check->hasWhatsNewMarkdown());
    };
    // The signals report later changes, so the current values are copied once by hand; an answer
    // may already be there when the sheet opens.
    bind();
    // With the sheet as context object, the connection ends when the sheet is destroyed, so the
    // captured pointer is not used afterwards.
    QObject::connect(check.get(), &WhatsNewCheck::skipWhatsNewChanged, sheet.get(), bind);
    QObject::connect(check.get(), &WhatsNewCheck::whatsNewMarkdownChanged, sheet.get(), bind);
    QObject::connect(sheet.get(), &OnboardingSheetState::closeRequested, check.get(),
                     [this] { check->setPresentingOnboarding(false); });
    return sheet;
  }

  // Leaves what a dismissed sheet leaves behind: a returning user who last ran `previousBuild`.
  void storeSeen(const QString& previousBuild) {
    preferences.setValue("local.seenOnboarding", true);
    preferences.setValue("local.previousBuild", previousBuild);
  }

  // Either outcome ends the wait. A flag still set from an earlier fetch would end it at once, so
  // a test that fetches twice waits for the notes themselves.
  bool waitForAnswer() {
    return test::waitUntil([&] { return check->hasWhatsNewMarkdown() || check->skipWhatsNew(); });
  }

  // Comes before the preferences, whose path is taken from it and whose file must not outlive it.
  QTemporaryDir folder;
  Preferences preferences{folder.filePath("preferences.ini")};
  std::unique_ptr<ProjectRepository> repository;
  std::unique_ptr<WhatsNewCheck> check;
};

TEST_F(WhatsNew, AFirstRunWaitsOnTheWelcomePageThenContinuesToTheNotesAndRecordsTheDismissal) {
  script(releasePath, answer(200, release("v0.1.0", "*Faster* start-up")));
  makeCheck().run();
  ASSERT_TRUE(check->presentingOnboarding());
  const auto sheet = openSheet();
  EXPECT_FALSE(sheet->showsReleaseNotes());
  EXPECT_TRUE(sheet->loadingNew());
  EXPECT_EQ(sheet->welcomeButtonLabel(), "");
  sheet->pressWelcomeButton();  // the spinner does nothing
  EXPECT_FALSE(sheet->showingNew());

  ASSERT_TRUE(waitForAnswer());
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/releases/tags/v0.1.0");
  EXPECT_EQ(check->whatsNewMarkdown(), "*Faster* start-up");
  EXPECT_FALSE(sheet->showsReleaseNotes());  // the notes wait for the user on the welcome page
  EXPECT_EQ(sheet->welcomeButtonLabel(), "action.continue");
  // Neither opening the sheet nor receiving the notes records anything; that happens at the
  // dismissal below.
  EXPECT_FALSE(preferences.contains("local.seenOnboarding"));

  sheet->pressWelcomeButton();
  EXPECT_TRUE(sheet->showsReleaseNotes());
  check->setPresentingOnboarding(false);  // "Done" on the notes page
  EXPECT_TRUE(preferences.value("local.seenOnboarding").toBool());
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "1");
}

TEST_F(WhatsNew, AFirstRunWhoseFetchFailsOffersDoneWhichClosesAndRecords) {
  script(releasePath, answer(404, R"({"message":"Not Found"})"));
  makeCheck().run();
  const auto sheet = openSheet();
  ASSERT_TRUE(waitForAnswer());
  EXPECT_TRUE(check->skipWhatsNew());
  // A failed fetch leaves a first run's sheet open, so the user can still read the welcome.
  EXPECT_TRUE(check->presentingOnboarding());
  EXPECT_FALSE(sheet->loadingNew());
  EXPECT_EQ(sheet->welcomeButtonLabel(), "Done");

  // The press reaches the check through closeRequested, which openSheet connects to
  // setPresentingOnboarding(false).
  sheet->pressWelcomeButton();
  EXPECT_FALSE(check->presentingOnboarding());
  EXPECT_TRUE(preferences.value("local.seenOnboarding").toBool());
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "1");
}

TEST_F(WhatsNew, ASheetDismissedBeforeTheFetchEndsReopensOnTheNotes) {
  HttpReply slow = answer(200, release("v0.1.0", "notes"));
  slow.delay = std::chrono::milliseconds(100);
  script(releasePath, slow);
  makeCheck().run();
  {
    // The scope destroys the first sheet before the answer comes, as closing it would. The
    // reopened one then reads the seen flag anew.
    const auto sheet = openSheet();
    check->setPresentingOnboarding(false);  // dismissed by the window
  }
  EXPECT_TRUE(preferences.value("local.seenOnboarding").toBool());
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "1");
  // Confirms that the dismissal really came before the answer; otherwise the test would show
  // nothing about reopening.
  EXPECT_FALSE(check->hasWhatsNewMarkdown());

  ASSERT_TRUE(waitForAnswer());
  EXPECT_TRUE(check->presentingOnboarding());
  const auto reopened = openSheet();
  EXPECT_TRUE(reopened->skipOnboarding());
  EXPECT_TRUE(reopened->showsReleaseNotes());
}

TEST_F(WhatsNew, AReturningUserOnTheSameBuildGetsNoSheetAndNoRequest) {
  storeSeen("1");
  makeCheck().run();
  // Gives a request that was merely queued the chance to go out before the test claims there was
  // none.
  test::drainEvents();
  EXPECT_FALSE(check->presentingOnboarding());
  EXPECT_TRUE(service.rest().requests().empty());

  // A build without a number, and no build stored: the same build.
  preferences.remove("local.previousBuild");
  // Both builds are absent, and two absent values compare equal, so nothing is fetched.
  makeCheck({QString("0.1.0"), std::nullopt}).run();
  test::drainEvents();
  EXPECT_TRUE(service.rest().requests().empty());
}

TEST_F(WhatsNew, AReturningUserOnANewBuildSeesTheNotesDirectlyOnceFetched) {
  // Stored build "0" differs from the running "1", which is what calls for a fetch.
  storeSeen("0");
  script(releasePath, answer(200, release("v0.1.0")));
  makeCheck().run();
  // Unlike a first run, no sheet opens while the answer is pending.
  EXPECT_FALSE(check->presentingOnboarding());
  ASSERT_TRUE(waitForAnswer());
  EXPECT_TRUE(check->presentingOnboarding());
  const auto sheet = openSheet();
  EXPECT_TRUE(sheet->showsReleaseNotes());
  check->setPresentingOnboarding(false);
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "1");
}

// A release made by the service's CI bot, with notes that mention nobody, is read; one without notes
// has nothing to show: a first run offers "Done", a returning user gets no sheet.
TEST_F(WhatsNew, ABotsReleaseShowsItsNotesAndOneWithoutNotesShowsNone) {
  const struct {
    const char* name;
    // A JSON value, because null and the empty text are separate cases here.
    boost::json::value body;
    bool returning;
    bool notes;
    bool presenting;
  } cases[] = {
      {"notes, first run", "*Faster*", false, true, true},
      {"notes, a returning user", "*Faster*", true, true, true},
      {"no notes, first run", nullptr, false, false, true},
      {"no notes, a returning user", nullptr, true, false, false},
      {"empty notes, a returning user", "", true, false, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The rows share one preferences file and one service, so what the previous row stored and
    // scripted is removed first.
    preferences.remove("local.seenOnboarding");
    preferences.remove("local.previousBuild");
    service.rest().clearScripts();
    if (each.returning) storeSeen("0");
    script(releasePath, answer(200, botsRelease("v0.1.0", each.body)));
    makeCheck().run();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(check->hasWhatsNewMarkdown(), each.notes);
    // The two flags are opposites once an answer is in: a release without notes counts as nothing
    // to show, just like a failed fetch.
    EXPECT_EQ(check->skipWhatsNew(), !each.notes);
    EXPECT_EQ(check->presentingOnboarding(), each.presenting);
    if (!each.presenting) continue;
    const auto sheet = openSheet();
    if (each.returning) EXPECT_TRUE(sheet->showsReleaseNotes());
    else EXPECT_EQ(sheet->welcomeButtonLabel(), each.notes ? "action.continue" : "Done");
  }
}

TEST_F(WhatsNew, AReturningUsersFailedFetchShowsNothingAndRepeatsAtTheNextMessageLoad) {
  storeSeen("0");
  script(releasePath, HttpReply::failing(HttpReply::Delivery::dropped));
  UIState state;
  // Here the check is not run directly; it follows the loading state and fetches on reaching
  // messageLoad, not on gatewayConn.
  makeCheck().follow(state);
  state.setLoadingState(Phase::gatewayConn);
  EXPECT_TRUE(service.rest().requests().empty());
  state.setLoadingState(Phase::messageLoad);
  ASSERT_TRUE(waitForAnswer());
  EXPECT_TRUE(check->skipWhatsNew());
  EXPECT_FALSE(check->presentingOnboarding());
  // The stored build stays at "0", so the difference from "1" remains and the next check fetches
  // again.
  EXPECT_EQ(preferences.value("local.previousBuild").toString(), "0");

  // The same phase again is no change; a new arrival at it checks again.
  const std::size_t requests = service.rest().requests().size();
  state.setLoadingState(Phase::messageLoad);
  test::drainEvents();
  EXPECT_EQ(service.rest().requests().size(), requests);
  service.rest().clearScripts();
  script(releasePath, answer(200, release("v0.1.0", "later")));
  // Moves to another phase first, as setting messageLoad twice in a row is no change.
  state.setLoadingState(Phase::initial);
  state.setLoadingState(Phase::messageLoad);
  // Waits for the notes alone, because skipWhatsNew may still be set from the failed fetch.
  ASSERT_TRUE(test::waitUntil([&] { return check->hasWhatsNewMarkdown(); }));
  EXPECT_TRUE(check->presentingOnboarding());
  EXPECT_EQ(check->whatsNewMarkdown(), "later");
}

TEST_F(WhatsNew, TheTagIsTheRunningVersionAfterAV) {
  script(releasePath, answer(404, "{}"));
  // Without a version the tag is just "v". The scripted path ends in a wildcard, so it answers
  // this request too.
  makeCheck({std::nullopt, QString("1")}).run();
  ASSERT_TRUE(waitForAnswer());
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/releases/tags/v");
}

TEST_F(WhatsNew, ADismissalWithoutABuildNumberRemovesTheStoredBuild) {
  storeSeen("0");
  // Presents the sheet first, so that the next line is a dismissal.
  makeCheck({QString("0.1.0"), std::nullopt}).setPresentingOnboarding(true);
  check->setPresentingOnboarding(false);
  EXPECT_TRUE(preferences.value("local.seenOnboarding").toBool());
  // Keeping "0" would differ from the absent build number and call for a fetch at each check. With
  // the entry removed, absent equals absent and nothing is fetched.
  EXPECT_FALSE(preferences.contains("local.previousBuild"));
}

TEST_F(WhatsNew, AnAnswerAfterTheCheckIsGoneIsDropped) {
  HttpReply slow = answer(200, release("v0.1.0"));
  slow.delay = std::chrono::milliseconds(50);
  script(releasePath, slow);
  makeCheck().run();
  // Destroys the check while its fetch is still under way.
  check.reset();
  ASSERT_TRUE(service.rest().waitForRequests(1));
  // The condition cannot become true, so this simply runs the event loop for 150 ms, well past the
  // 50 ms delay, and gives the late answer time to arrive.
  test::waitUntil([] { return false; }, std::chrono::milliseconds(150));
  EXPECT_FALSE(preferences.contains("local.seenOnboarding"));
}

}  // namespace
}  // namespace tarnwick
