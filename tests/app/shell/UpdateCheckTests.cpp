/*
 * Follows an update check from comparing two version strings to the result the application's view
 * model reports. The table test calls the comparison directly; the others use a fixture that puts
 * a repository and an UpdaterViewModel over the GitHub service double. A test scripts the reply
 * for the latest release, starts a check through the updater controller and waits for
 * checkFinished before it reads the result, version and page. The running version is 0.1.0
 * throughout the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/onboarding/ProjectRepository.h"
#include "app/shell/UpdateStatus.h"
#include "app/shell/UpdaterViewModel.h"
#include "tests/app/onboarding/GitHubFixture.h"

namespace tarnwick {
namespace {

using fakeservice::HttpReply;
using Result = UpdaterController::Result;

// One leading v or V is allowed, and missing parts count as zero: 0.1.0 against v0.1 compares
// equal, and against V1 it is older. A suffix, a second v or an empty string on either side gives
// failed and not a guess.
TEST(UpdateStatusTable, ComparesDottedNumbersAndFailsOnAnythingElse) {
  const struct {
    const char* running;
    const char* latest;
    UpdateStatus status;
  } cases[] = {
      {"0.1.0", "v0.2.0", UpdateStatus::newerAvailable},
      {"0.1.0", "0.1.1", UpdateStatus::newerAvailable},
      {"0.1.0", "v0.10.0", UpdateStatus::newerAvailable},  // by number, not by letter
      {"0.1", "v0.1.1", UpdateStatus::newerAvailable},
      {"0.1.0", "V1", UpdateStatus::newerAvailable},
      {"0.1.0", "v0.1.0", UpdateStatus::upToDate},
      {"0.1.0", "v0.1", UpdateStatus::upToDate},
      {"0.1", "0.1.0", UpdateStatus::upToDate},
      {"0.2.0", "v0.1.9", UpdateStatus::upToDate},
      {"0.0.0", "v0", UpdateStatus::upToDate},
      {"0.1.0", "v0.2.0-beta", UpdateStatus::failed},
      {"0.1.0", "nightly", UpdateStatus::failed},
      {"0.1.0", "vv0.2", UpdateStatus::failed},
      {"0.1.0", "v", UpdateStatus::failed},
      {"0.1.0", "", UpdateStatus::failed},
      {"", "v0.2.0", UpdateStatus::failed},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(compareWithLatest(each.running, each.latest), each.status) << each.running << " / " << each.latest;
  }
}

class UpdateCheck : public test::GitHubFixture {
 protected:
  // Built from the bottom up, as the repository is given the client and the model is given the
  // repository. Both connections use the model as their context, so they end when it is destroyed.
  void SetUp() override {
    GitHubFixture::SetUp();
    repository = std::make_unique<ProjectRepository>(*api);
    model = std::make_unique<UpdaterViewModel>(*repository, "0.1.0");
    QObject::connect(model.get(), &UpdaterViewModel::canCheckForUpdatesChanged, model.get(),
                     [this] { flags.push_back(model->canCheckForUpdates()); });
    QObject::connect(model->updaterController(), &UpdaterController::checkFinished, model.get(), [this] { ++finished; });
  }

  // One choice of "Check for Updates…", run to its result.
  void chooseAndWait() {
    // Compares with the count before the call, so a result from an earlier check cannot end the
    // wait.
    const int before = finished;
    model->updaterController()->checkForUpdates();
    ASSERT_TRUE(test::waitUntil([&] { return finished > before; }));
  }

  // Declared before the model, so that it is destroyed after the model that was given it.
  std::unique_ptr<ProjectRepository> repository;
  std::unique_ptr<UpdaterViewModel> model;
  // The value of canCheckForUpdates at each of its change signals, in order.
  std::vector<bool> flags;
  int finished = 0;
};

TEST_F(UpdateCheck, IsPossibleOnceMadeAndDisabledWhileACheckRuns) {
  EXPECT_TRUE(model->canCheckForUpdates());
  HttpReply slow = answer(200, release("v0.2.0"));
  // The delay keeps the check running long enough for the assertions and the second call below to
  // fall within it.
  slow.delay = std::chrono::milliseconds(50);
  script(latestPath, slow);

  model->updaterController()->checkForUpdates();
  EXPECT_FALSE(model->canCheckForUpdates());
  model->updaterController()->checkForUpdates();  // chosen again while it runs: nothing
  ASSERT_TRUE(test::waitUntil([&] { return finished == 1; }));
  EXPECT_TRUE(model->canCheckForUpdates());
  // Exactly one change to false and one back: the call made during the check leaves no trace.
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/releases/latest");
  // Lets events still waiting be handled, so a second result would be counted before the next line
  // looks.
  test::drainEvents();
  EXPECT_EQ(finished, 1);

  chooseAndWait();
  EXPECT_EQ(service.rest().requests().size(), 2u);
}

TEST_F(UpdateCheck, ReportsANewerReleaseWithItsPageAndEverythingElseWithout) {
  const struct {
    const char* name;
    HttpReply reply;
    Result result;
    QString latestVersion;
    QUrl page;
  } cases[] = {
      {"newer", answer(200, release("v0.2.0")), Result::NewerAvailable, "v0.2.0",
       QUrl("https://github.com/TarnwickApp/Tarnwick/releases/tag/v0.2.0")},
      {"newer, made by a bot without notes", answer(200, botsRelease("v0.3.0")), Result::NewerAvailable, "v0.3.0",
       QUrl("https://github.com/TarnwickApp/Tarnwick/releases/tag/v0.3.0")},
      {"the same", answer(200, release("v0.1.0")), Result::UpToDate, "v0.1.0", {}},
      {"older", answer(200, release("v0.0.9")), Result::UpToDate, "v0.0.9", {}},
      {"a tag that is no version", answer(200, release("nightly")), Result::Failed, "", {}},
      {"an answer that does not read", answer(200, R"({"tag_name":"v9.0.0"})"), Result::Failed, "", {}},
      {"an error answer", answer(404, R"({"message":"Not Found"})"), Result::Failed, "", {}},
      {"no answer", HttpReply::failing(HttpReply::Delivery::dropped), Result::Failed, "", {}},
  };
  // All rows run on the same model, so they also check that a result replaces the one before it:
  // the page of v0.3.0 is gone after the row with the same version, and v0.0.9 is gone after the
  // first failure.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Removes the previous row's reply, so that it cannot answer this row's check.
    service.rest().clearScripts();
    script(latestPath, each.reply);
    chooseAndWait();
    const UpdaterController& controller = *model->updaterController();
    EXPECT_EQ(controller.result(), each.result);
    EXPECT_EQ(controller.latestVersion(), each.latestVersion);
    EXPECT_EQ(controller.releasePage(), each.page);
    EXPECT_TRUE(model->canCheckForUpdates());
  }
}

TEST_F(UpdateCheck, ANewerReleaseWhosePageIsNoWebPageOffersNoLink) {
  // Changes one field of an otherwise valid release. The answer still reads and the version is
  // still newer, so the link alone is affected.
  boost::json::object newer = boost::json::parse(release("v0.2.0")).as_object();
  newer["html_url"] = "file:///etc/passwd";
  script(latestPath, answer(200, boost::json::serialize(newer)));
  chooseAndWait();
  EXPECT_EQ(model->updaterController()->result(), Result::NewerAvailable);
  EXPECT_TRUE(model->updaterController()->releasePage().isEmpty());
}

TEST_F(UpdateCheck, AResultAfterTheModelIsGoneIsDropped) {
  HttpReply slow = answer(200, release("v0.2.0"));
  slow.delay = std::chrono::milliseconds(50);
  script(latestPath, slow);
  model->updaterController()->checkForUpdates();
  model.reset();
  // Makes sure the request really reached the service, so that a reply is on its way to a model
  // that no longer exists.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  // The condition is never true, so this simply runs the event loop for 150 ms, three times the
  // reply's delay.
  test::waitUntil([] { return false; }, std::chrono::milliseconds(150));
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace tarnwick
