/*
 * Covers the contributor credits from the tile rules up to the drawn page. A CreditsModel asks a
 * ProjectRepository, which takes the list from the contributors cache or requests it from a
 * scripted GitHub double, and ContributorGrid turns the list into tiles. The cache is shared by
 * all models in the process, so the fixture empties it around each test. Answers come through the
 * event loop: load() returns at once and the tests wait for loaded() or failed().
 */
#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/core/AnalyticsWrapper.h"
#include "app/onboarding/ContributorGrid.h"
#include "app/onboarding/ContributorsCache.h"
#include "app/onboarding/CreditsModel.h"
#include "app/onboarding/ProjectRepository.h"
#include "tests/app/onboarding/GitHubFixture.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/LinkCatcher.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

using fakeservice::HttpReply;

// Names and addresses are numbered by position, so a test can tell from a tile which entry of the
// list it came from.
std::vector<MinimalContributor> withContributions(const std::vector<int64_t>& contributions) {
  std::vector<MinimalContributor> list;
  for (std::size_t i = 0; i < contributions.size(); ++i) {
    list.push_back({QStringLiteral("person-%1").arg(i), QUrl(QStringLiteral("https://github.com/p%1").arg(i)), {},
                    contributions[i]});
  }
  return list;
}

// The visible items of that name in the item tree under `item` (delegates are found through their
// parent items, not their object parents).
int visibleItemsNamed(const QQuickItem* item, const QString& name) {
  // isVisible() is false for an item whose parent is hidden, so tiles inside a hidden section are
  // not counted.
  int count = item->objectName() == name && item->isVisible() ? 1 : 0;
  for (const QQuickItem* child : item->childItems()) count += visibleItemsNamed(child, name);
  return count;
}

std::vector<bool> cards(const ContributorGrid& grid) {
  std::vector<bool> cards;
  for (const auto& tile : grid.tiles) cards.push_back(tile.isCard);
  return cards;
}

TEST(ContributorGridRules, ShowsTwelveCountsTheRestAndGivesCardsFromTheThirdsContributions) {
  // An entry is a card when it has at least as many contributions as the third entry. In the first
  // case the third has 30, so the fourth, also 30, is a card and the 10 is not. The list is taken
  // in the order given: in "thirteen" the last entry's 70 equals the bar but lies beyond the
  // twelfth place, so it is counted as not shown instead of moving up.
  const struct {
    const char* name;
    std::vector<int64_t> contributions;
    std::vector<bool> cards;
    int64_t notShown;
  } cases[] = {
      {"a tie at the third", {50, 40, 30, 30, 10}, {true, true, true, true, false}, 0},
      {"exactly twelve", std::vector<int64_t>(12, 5), std::vector<bool>(12, true), 0},
      {"thirteen", {90, 80, 70, 60, 50, 40, 30, 20, 10, 9, 8, 7, 70},
       {true, true, true, false, false, false, false, false, false, false, false, false}, 1},
      {"the third of the whole list sets the bar", {9, 9, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 
       {true, true, true, false, false, false, false, false, false, false, false, false}, 2},
      {"two have no third: all cards", {40, 3}, {true, true}, 0},
      {"one", {1}, {true}, 0},
      {"none", {}, {}, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const ContributorGrid grid = ContributorGrid::of(withContributions(each.contributions));
    EXPECT_EQ(cards(grid), each.cards);
    EXPECT_EQ(grid.notShown, each.notShown);
  }
  // The thirteenth and later are in neither tile.
  const ContributorGrid many = ContributorGrid::of(withContributions(std::vector<int64_t>(20, 1)));
  // Twenty equal entries would all qualify as cards, yet the tiles end with the twelfth, numbered
  // 11.
  EXPECT_EQ(many.tiles.back().contributor.username, "person-11");
}

class Credits : public test::GitHubFixture {
 protected:
  void SetUp() override {
    GitHubFixture::SetUp();
    // A list left by an earlier test would be shown without a request, and tests that count
    // requests would fail.
    contributorsCache().set("cache", std::nullopt);
    repository = std::make_unique<ProjectRepository>(*api);
  }
  void TearDown() override {
    contributorsCache().set("cache", std::nullopt);
    GitHubFixture::TearDown();
  }

  // Gives each model the fixture's one repository and analytics, as several visits to the page
  // would share them. The checker is kept in the fixture and watches the model's row signals from
  // before the first load.
  std::unique_ptr<CreditsModel> makeModel() {
    auto model = std::make_unique<CreditsModel>();
    model->setRepository(repository.get());
    model->setAnalytics(&analytics);
    checked.push_back(std::make_unique<test::CheckedModel>(*model));
    return model;
  }

  static QVariant at(const CreditsModel& model, int row, CreditsModel::Role role) { return model.index(row).data(role); }

  std::unique_ptr<ProjectRepository> repository;
  test::RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  std::vector<std::unique_ptr<test::CheckedModel>> checked;
};

TEST_F(Credits, LoadsOnceShowsTwelveTilesAndCountsTheRest) {
  // Contributions run 100, 99, 98, 97 and so on. The third entry sets the bar at 98, so row 2 is
  // the last card and row 3 the first plain link.
  script(contributorsPath, answer(200, contributors(13, [](int i) { return 100 - i; })));
  auto model = makeModel();
  model->load();
  EXPECT_FALSE(model->loaded());
  ASSERT_TRUE(test::waitUntil([&] { return model->loaded(); }));
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/contributors");
  EXPECT_EQ(model->rowCount(), 12);
  EXPECT_EQ(model->moreCount(), 1);
  EXPECT_EQ(at(*model, 0, CreditsModel::UsernameRole), "person-0");
  EXPECT_EQ(at(*model, 11, CreditsModel::UsernameRole), "person-11");
  EXPECT_EQ(at(*model, 2, CreditsModel::IsCardRole), true);
  EXPECT_EQ(at(*model, 3, CreditsModel::IsCardRole), false);

  model->load();  // the section shown again: nothing changes and nothing is asked
  // Gives a wrongly sent second request time to arrive before the requests are counted.
  test::drainEvents();
  EXPECT_EQ(service.rest().requests().size(), 1u);
  EXPECT_EQ(model->rowCount(), 12);
}

TEST_F(Credits, ALaterVisitShowsTheCachedListWithoutARequest) {
  script(contributorsPath, answer(200, contributors(3, [](int i) { return 10 - i; })));
  {
    auto first = makeModel();
    first->load();
    ASSERT_TRUE(test::waitUntil([&] { return first->loaded(); }));
  }
  auto second = makeModel();
  second->load();
  // No wait here: a cached list has to be there as soon as load() returns.
  EXPECT_TRUE(second->loaded());
  EXPECT_EQ(second->rowCount(), 3);
  EXPECT_EQ(service.rest().requests().size(), 1u);
}

TEST_F(Credits, AFailureIsShownCachesNothingAndARetryOrTheNextVisitAsksAgain) {
  script(contributorsPath, answer(403, R"({"message":"API rate limit exceeded"})"), 1);
  auto first = makeModel();
  first->load();
  EXPECT_FALSE(first->failed());
  ASSERT_TRUE(test::waitUntil([&] { return first->failed(); }));
  EXPECT_FALSE(first->loaded());
  EXPECT_FALSE(contributorsCache().value("cache"));

  // The retry asks again; while it runs the page is loading, not failed, and a second press asks nothing.
  HttpReply slowFailure = answer(500, "{}");
  // Keeps the retry under way while load() is called again and failed() is read; an immediate
  // answer could end it first.
  slowFailure.delay = std::chrono::milliseconds(50);
  script(contributorsPath, slowFailure, 1);
  first->load();
  first->load();
  EXPECT_FALSE(first->failed());
  ASSERT_TRUE(test::waitUntil([&] { return first->failed(); }));
  // One request from the first load and one from the retry. The second press came while the retry
  // was running and added none.
  EXPECT_EQ(service.rest().requests().size(), 2u);

  script(contributorsPath, answer(200, "[]"));
  auto second = makeModel();
  // The failures left the cache empty, so a new model has to ask: the third request.
  second->load();
  ASSERT_TRUE(test::waitUntil([&] { return second->loaded(); }));
  EXPECT_FALSE(second->failed());
  EXPECT_EQ(service.rest().requests().size(), 3u);
  // An empty list is a list: cached, no tiles, no link.
  EXPECT_EQ(second->rowCount(), 0);
  EXPECT_EQ(second->moreCount(), 0);
  // Tests that the optional holds a value, not that the list has entries. A cached empty list
  // counts as an answer, while no value means that nothing was fetched.
  EXPECT_TRUE(contributorsCache().value("cache"));
}

TEST_F(Credits, AnAnswerAfterThePageIsGoneStillFillsTheCache) {
  HttpReply slow = answer(200, contributors(2, [](int) { return 1; }));
  slow.delay = std::chrono::milliseconds(50);
  script(contributorsPath, slow);
  auto model = makeModel();
  model->load();
  // The checker was built on the model and is released before it. Both are gone well before the
  // delayed answer, while the repository stays alive in the fixture to receive it.
  checked.clear();
  model.reset();
  ASSERT_TRUE(test::waitUntil([] { return contributorsCache().value("cache").has_value(); }));
  EXPECT_EQ(contributorsCache().value("cache")->size(), 2u);
}

TEST_F(Credits, ASponsorLinkOpensItsPageThenReportsTheClick) {
  test::LinkCatcher links;
  std::vector<std::size_t> eventsWhenOpened;
  // Notes how many events had been reported at the moment each link opened. The expected 0 and 1
  // show that a click is reported after its own page opens; reporting first would give 1 and 2.
  links.onOpen = [&](const QUrl&) { eventsWhenOpened.push_back(analyticsClient.events().size()); };
  auto model = makeModel();

  model->openSponsor(CreditsModel::Sponsor::GitHub);
  model->openSponsor(CreditsModel::Sponsor::Patreon);
  EXPECT_EQ(links.opened, (std::vector<QUrl>{CreditsModel::sponsorPage(CreditsModel::Sponsor::GitHub),
                                              CreditsModel::sponsorPage(CreditsModel::Sponsor::Patreon)}));
  EXPECT_EQ(eventsWhenOpened, (std::vector<std::size_t>{0, 1}));
  const auto events = analyticsClient.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "supporter_cta_click");
  EXPECT_EQ(std::get<QString>(events[0].properties.at("type")), "github");
  EXPECT_EQ(std::get<QString>(events[1].properties.at("type")), "patreon");
}

TEST_F(Credits, ContributorPagesOpenOnlyAsWebPages) {
  test::LinkCatcher links;
  // This local variable hides the fixture's answer() function, which is why the call below names
  // its class.
  boost::json::array answer = boost::json::parse(contributors(3, [](int i) { return 3 - i; })).as_array();
  answer[1].as_object()["html_url"] = "file:///etc/passwd";
  answer[2].as_object()["html_url"] = "javascript:alert(1)";
  script(contributorsPath, GitHubFixture::answer(200, boost::json::serialize(answer)));
  auto model = makeModel();
  model->load();
  ASSERT_TRUE(test::waitUntil([&] { return model->loaded(); }));

  // Rows 0 to 2 exist, and only row 0 has a web address. Rows 3 and -1 lie outside the list and
  // must be ignored without opening anything.
  for (int row : {0, 1, 2, 3, -1}) model->openContributor(row);
  model->openAllContributors();
  EXPECT_EQ(links.opened, (std::vector<QUrl>{QUrl("https://github.com/person-0"),
                                              QUrl("https://github.com/TarnwickApp/Tarnwick/graphs/contributors")}));
}

TEST_F(Credits, ThePageShowsTheSpinnerThenCardsLinksAndTheMoreLink) {
  // The third entry has 50, so the four entries with 50 become cards. Twelve tiles less four cards
  // leave eight links, and 14 less 12 gives "and 2 more".
  HttpReply slow = answer(200, contributors(14, [](int i) { return i < 4 ? 50 : 5; }));
  slow.delay = std::chrono::milliseconds(50);
  script(contributorsPath, slow);
  test::AppQuickScene scene("import Tarnwick\nCreditsView {}", QSize(700, 1200));
  scene.services().gitHub.setBaseURL(service.baseURL());
  // The page asked when it came on screen, before its client was pointed at the double, where nothing
  // listens: that refusal may come while the scene draws its first frame, so only the failure with its
  // retry is certain here. The retry asks the double, which answers slowly: the spinner, then the cards.
  auto* loading = scene.find<QQuickItem>("contributorsLoading");
  auto* failed = scene.find<QQuickItem>("contributorsFailed");
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(failed, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return failed->isVisible(); }));
  EXPECT_FALSE(loading->isVisible());
  // Emits the button's signal directly, so the test does not depend on where the button is laid
  // out.
  QMetaObject::invokeMethod(scene.find<QQuickItem>("contributorsRetry"), "clicked");
  // Read before the event loop runs again: the page must switch to the spinner in the same call
  // that starts the retry.
  EXPECT_TRUE(loading->isVisible());
  EXPECT_FALSE(failed->isVisible());
  ASSERT_TRUE(test::waitUntil([&] { return scene.find<QQuickItem>("contributorGrid")->isVisible(); }));
  EXPECT_FALSE(loading->isVisible());
  EXPECT_FALSE(failed->isVisible());

  EXPECT_EQ(visibleItemsNamed(scene.root(), "contributorCard"), 4);
  EXPECT_EQ(visibleItemsNamed(scene.root(), "contributorLink"), 8);
  auto* more = scene.find<QQuickItem>("moreContributorsLink");
  EXPECT_TRUE(more->isVisible());
  EXPECT_EQ(more->property("text").toString(), "and 2 more");
}

}  // namespace
}  // namespace tarnwick
