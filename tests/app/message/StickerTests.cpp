// Stickers: their CDN addresses, when a vector sticker plays, the pack grid, the vector documents
// as the double's CDN serves them, and the popover of a sticker under a message with its requests
// and usage report, against the service double.
#include <QFile>
#include <QSignalSpy>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/message/MessageContentServices.h"
#include "app/message/MessageStickerViewModel.h"
#include "app/message/RestMessageDeletion.h"
#include "app/message/RestStickerLookup.h"
#include "app/message/StickerItemViewModel.h"
#include "app/message/StickerRules.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/ConfigOverride.h"
#include "tests/support/EventLoop.h"
#include "tests/support/RecordingAnalyticsClient.h"

namespace tarnwick {
namespace {

namespace json = boost::json;
using ambrell::StickerFormat;
using Condition = StickerPlayCondition::Value;
using test::waitUntil;

// Gives a missing property a marker of its own, so that a test can tell it from one reported as an
// empty string. std::get throws if the property holds anything but a QString.
QString property(const AnalyticsProperties& properties, const QString& name) {
  const auto found = properties.find(name);
  return found == properties.end() ? QStringLiteral("<absent>") : std::get<QString>(found->second);
}

ambrell::StickerItem item(std::string id, StickerFormat format, std::string name = "wave") {
  return {std::move(id), std::move(name), format};
}

TEST(StickerURL, ByFormatFromTheCdnBaseAndOnlyForServiceIds) {
  const std::string cdn = "https://cdn.example/";
  // A null url stands for "no address"; the loop then expects nullopt and not an empty QUrl.
  struct Case {
    const char* id;
    StickerFormat format;
    const char* url;
  };
  const Case cases[] = {
      {"749054660769218631", StickerFormat::png, "https://cdn.example/stickers/749054660769218631.png"},
      {"749054660769218631", StickerFormat::aPNG, "https://cdn.example/stickers/749054660769218631.png?passthrough=true"},
      {"749054660769218631", StickerFormat::lottie, "https://cdn.example/stickers/749054660769218631.json"},
      {"1", StickerFormat::png, "https://cdn.example/stickers/1.png"},
      // A format this client does not name has no address: its placeholder is drawn.
      {"749054660769218631", StickerFormat::fromRaw(4), nullptr},
      // Anything but 1-20 digits is never put into an address.
      {"", StickerFormat::png, nullptr},
      {"123456789012345678901", StickerFormat::png, nullptr},
      {"../../users/@me", StickerFormat::lottie, nullptr},
      {"12?x=1", StickerFormat::png, nullptr},
      {"12 ", StickerFormat::png, nullptr},
  };
  for (const Case& c : cases) {
    const auto url = stickerURL(item(c.id, c.format), cdn);
    if (c.url) EXPECT_EQ(url, QUrl(QString::fromLatin1(c.url))) << c.id;
    else EXPECT_EQ(url, std::nullopt) << c.id;
  }
}

TEST(StickerPlayRule, PlaysAlwaysOnHoverOrBySettingAndKeepsHoverOnlyWhereItDecides) {
  struct Case {
    Condition condition;
    bool setting;
    bool playsIdle;
    bool playsHovered;
    bool takesHover;
  };
  // The setting matters only under UseDefault; the other two conditions give the same results with
  // it on or off. Hover is taken exactly in the rows where the idle and hovered results differ, so
  // a new condition should keep takesHover equal to playsIdle != playsHovered.
  const Case cases[] = {
      {Condition::Always, false, true, true, false},
      {Condition::Always, true, true, true, false},
      {Condition::OnHover, false, false, true, true},
      {Condition::OnHover, true, false, true, true},
      {Condition::UseDefault, true, true, true, false},
      {Condition::UseDefault, false, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stickerPlays(c.condition, c.setting, false), c.playsIdle) << c.condition << c.setting;
    EXPECT_EQ(stickerPlays(c.condition, c.setting, true), c.playsHovered) << c.condition << c.setting;
    EXPECT_EQ(stickerTakesHover(c.condition, c.setting), c.takesHover) << c.condition << c.setting;
  }
}

TEST(StickerItemViewModel, HoverReportsCountOnlyWhereTheyDecideAndTheSettingFollows) {
  StickerItemViewModel model;
  model.setStickerValue(QVariant::fromValue(item("5", StickerFormat::lottie)));
  model.setCondition(Condition::UseDefault);
  model.setAlwaysAnimate(false);
  EXPECT_FALSE(model.playing());
  model.reportHover(true);
  EXPECT_TRUE(model.playing());
  model.reportHover(false);
  EXPECT_FALSE(model.playing()) << "paused when the pointer leaves";

  // The last report before this was that the pointer left, so the model enters this part with no
  // hover kept from the first one.
  model.setAlwaysAnimate(true);
  EXPECT_TRUE(model.playing());
  // This report must be dropped and not stored for later. If it were kept, turning the setting off
  // on the next line would leave the sticker playing.
  model.reportHover(true);
  model.setAlwaysAnimate(false);
  EXPECT_FALSE(model.playing()) << "the report came while the setting was on and was dropped";

  model.setCondition(Condition::Always);
  model.reportHover(true);
  EXPECT_TRUE(model.playing());
  // Playing comes from the condition alone here; the report just made has left no trace in the
  // hover state.
  EXPECT_FALSE(model.hovered());
}

TEST(StickerViewRules, ErrorSymbolGridRowsCellsAndBanner) {
  // The symbol is 10 smaller than the sticker, 95 giving 85, and never below 1: a size of 4 would
  // otherwise come to -6.
  EXPECT_EQ(stickerErrorSymbolSize(95), 85);
  EXPECT_EQ(stickerErrorSymbolSize(160), 150);
  EXPECT_EQ(stickerErrorSymbolSize(240), 230);
  EXPECT_EQ(stickerErrorSymbolSize(4), 1) << "never a size of nothing";

  // Each row is a half-open range of sticker indexes, three to a row, and the last takes what is
  // left: 7 stickers end with {6, 7}, a row of one.
  EXPECT_EQ(stickerGridRows(7), (std::vector<StickerGridRow>{{0, 3}, {3, 6}, {6, 7}}));
  EXPECT_EQ(stickerGridRows(3), (std::vector<StickerGridRow>{{0, 3}}));
  EXPECT_TRUE(stickerGridRows(0).empty());

  // The cell whose index equals the second argument gets 1.1 and 1.0. All others get 1.0 and 0.5,
  // as does a cell when there is no such index.
  EXPECT_EQ(stickerCellLook(4, 4), (StickerCellLook{1.1, 1.0}));
  EXPECT_EQ(stickerCellLook(3, 4), (StickerCellLook{1.0, 0.5}));
  EXPECT_EQ(stickerCellLook(0, std::nullopt), (StickerCellLook{1.0, 0.5}));

  // The banner address takes its base from the configuration and not from an argument, so this
  // object has to stay in scope for the calls below.
  const test::ConfigOverride cdn([](ambrell::AmbrellConfig& c) { c.cdnURL = "https://cdn.example/"; });
  EXPECT_EQ(stickerPackBannerAddress(std::string("710123")),
            QUrl(QStringLiteral("https://cdn.example/app-assets/710982414301790216/store/710123.webp?size=1024")));
  EXPECT_EQ(stickerPackBannerAddress(std::nullopt), std::nullopt);
  // A pack id with anything but digits in it gives no address, the same answer as for a missing
  // id.
  EXPECT_EQ(stickerPackBannerAddress(std::string("x/../y")), std::nullopt);
}

// A real animation from the application's resources, for the tests that need a document the loader
// accepts. The open is checked with EXPECT because a fatal ASSERT cannot be used in a function
// that returns a value.
QByteArray vectorDocument() {
  QFile file(QStringLiteral(":/animations/typing-dots.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Sends the bytes as they are, without parsing them, so a test can also serve a body that is no
// animation or is too large.
fakeservice::HttpReply fileReply(QByteArray body, QByteArray type = "application/json") {
  fakeservice::HttpReply reply;
  reply.headers.emplace_back("Content-Type", std::move(type));
  reply.body = std::move(body);
  return reply;
}

// The application's message services on a REST client signed in to the double, whose web address
// also stands for the CDN; usage reports are recorded.
class StickerWorld : public ::testing::Test {
 protected:
  // The double has to be started first, since the override asks it for its address. All members,
  // the REST client included, are already constructed when this body runs and so before the
  // override is in place.
  StickerWorld() {
    EXPECT_TRUE(service.start());
    config.emplace([this](ambrell::AmbrellConfig& c) {
      c.baseURL = service.baseURL();
      c.cdnURL = service.baseURL().toString().toStdString();
    });
    rest.setToken(ambrell::Secret("sticker-world-token-Lp42"));
  }

  // The number of requests whose decoded path is `path` (an API path, or a whole one with "/").
  int requestsFor(const QString& path) {
    int count = 0;
    for (const auto& request : service.rest().requests()) {
      // Adds 1 for a match and 0 otherwise. With a leading slash the request's whole path is
      // compared as bytes, which suits CDN files; without one the decoded API path is compared.
      count += path.startsWith(u'/') ? request.path() == path.toUtf8() : request.decodedApiPath() == path;
    }
    return count;
  }

  // Returns copies picked out at the moment of the call, so a test has to call it again to see
  // later reports.
  std::vector<test::RecordingAnalyticsClient::Event> popoutEvents() const {
    std::vector<test::RecordingAnalyticsClient::Event> found;
    for (const auto& event : analyticsClient.events())
      if (event.name == QStringLiteral("open_popout")) found.push_back(event);
    return found;
  }

  // Members are built in this order and destroyed in reverse. The deletion and lookup need the
  // client, and the services need all four objects they are given, so each must stay below what it
  // is built from. The double comes first and therefore outlives everything that talks to it.
  fakeservice::FakeService service;
  std::optional<test::ConfigOverride> config;
  ambrell::DiscordREST rest;
  test::RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  // GoogleTest makes a new fixture for each test, so each gets an empty cache folder and no
  // document fetched by one test can answer another.
  QTemporaryDir folder;
  ImageLoader imageLoader{test::AppTestServices::urlCache(folder.filePath(QStringLiteral("urlcache")))};
  RestMessageDeletion deletion{rest};
  RestStickerLookup lookup{rest};
  MessageContentServices services{deletion, lookup, analytics, imageLoader};
};

using StickerDocumentLoad = StickerWorld;

TEST_F(StickerDocumentLoad, AVectorStickerIsReadyOnceFetchedAndLaterViewsTakeItWithoutARequest) {
  service.rest().script("GET", QStringLiteral("/stickers/*"), fileReply(vectorDocument()));
  // Each call makes a separate model, as a new view would, on the same shared document store. The
  // services and the sticker are set before loading, because the load needs both.
  const auto load = [&] {
    auto model = std::make_unique<StickerItemViewModel>();
    model->attach(services.stickerDocuments());
    model->setStickerValue(QVariant::fromValue(item("31", StickerFormat::lottie)));
    model->loadDocument();
    return model;
  };
  const auto first = load();
  // Still loading for certain, because the event loop has not run since the request was made.
  EXPECT_EQ(first->vectorPhase(), StickerItemViewModel::Loading);
  // Waits for any end of loading, not for Ready, so a failed load shows up at once as the wrong
  // phase and not as a timeout.
  ASSERT_TRUE(waitUntil([&] { return first->vectorPhase() != StickerItemViewModel::Loading; }));
  EXPECT_EQ(first->vectorPhase(), StickerItemViewModel::Ready);
  EXPECT_EQ(first->document(), vectorDocument());
  EXPECT_EQ(requestsFor(QStringLiteral("/stickers/31.json")), 1);

  const auto second = load();
  ASSERT_TRUE(waitUntil([&] { return second->vectorPhase() == StickerItemViewModel::Ready; }));
  // The count stays at the first view's single request, which shows that the second took the
  // document already fetched.
  EXPECT_EQ(requestsFor(QStringLiteral("/stickers/31.json")), 1);
}

TEST_F(StickerDocumentLoad, AMissingOversizedOrForeignDocumentFailsForGood) {
  struct Case {
    const char* what;
    fakeservice::HttpReply reply;
  };
  const Case cases[] = {
      {"not found", fakeservice::HttpReply::error(404, 0, "404: Not Found")},
      {"not an animation", fileReply(R"({"hello": "world"})")},
      {"larger than a sticker may be", fileReply(QByteArray(maxStickerDocumentBytes + 1, ' '))},
  };
  // Raised before each use, so the cases run as stickers 41, 42 and 43 and an outcome remembered
  // for one cannot decide the next.
  int id = 40;
  for (const Case& c : cases) {
    service.rest().script("GET", QStringLiteral("/stickers/*"), c.reply);
    StickerItemViewModel model;
    model.attach(services.stickerDocuments());
    model.setStickerValue(QVariant::fromValue(item(std::to_string(++id), StickerFormat::lottie)));
    model.loadDocument();
    ASSERT_TRUE(waitUntil([&] { return model.vectorPhase() != StickerItemViewModel::Loading; })) << c.what;
    EXPECT_EQ(model.vectorPhase(), StickerItemViewModel::Failed) << c.what;
    // The phase is read straight after this call with no wait: a retry would have put the model
    // back to Loading.
    model.loadDocument();
    EXPECT_EQ(model.vectorPhase(), StickerItemViewModel::Failed) << c.what << ": no retry";
  }
}

TEST_F(StickerDocumentLoad, AnIdThatMayNotBeInAnAddressFailsWithoutARequest) {
  StickerItemViewModel model;
  model.attach(services.stickerDocuments());
  model.setStickerValue(QVariant::fromValue(item("../me", StickerFormat::lottie)));
  EXPECT_TRUE(model.url().isEmpty());
  model.loadDocument();
  // Failed already when loadDocument returns, since without an address there is nothing to wait
  // for.
  EXPECT_EQ(model.vectorPhase(), StickerItemViewModel::Failed);
  // Lets anything still queued run first; otherwise a request about to be sent would be missed by
  // the count of zero.
  test::drainEvents();
  EXPECT_TRUE(service.rest().requests().empty());
}

// Without a pack the key is left out altogether, not sent as null. The name "Wave" differs from
// the item's "wave", so a test can tell that the shown name came from the record.
json::object stickerRecord(std::optional<std::string> packID) {
  json::object record{{"id", "31"}, {"name", "Wave"}, {"description", "Hello there"}, {"tags", "wave"},
                      {"type", 1},    {"format_type", 3}};
  if (packID) record["pack_id"] = *packID;
  return record;
}

json::object packList() {
  const auto pack = [](const char* id, const char* name, int count) {
    json::array stickers;
    for (int i = 0; i < count; ++i)
      stickers.push_back(json::object{{"id", std::to_string(500 + i)}, {"name", "s" + std::to_string(i)}, {"format_type", 1}});
    return json::object{{"id", id}, {"stickers", stickers}, {"name", name}, {"sku_id", "1"}, {"description", "A pack"}};
  };
  // The wanted pack, 72, comes second, so taking the first of the list would be noticed. Its seven
  // stickers fill two rows of three and one row of one. Neither pack names a banner.
  return {{"sticker_packs", json::array{pack("71", "Other", 1), pack("72", "Greetings", 7)}}};
}

class StickerPopover : public StickerWorld {
 protected:
  // The base fixture is complete before this body runs, so the services exist when the model is
  // attached. The model, a member of the derived class, is also destroyed before them.
  StickerPopover() {
    model.attach(services);
    model.setStickerValue(QVariant::fromValue(item("31", StickerFormat::lottie)));
  }
  MessageStickerViewModel model;
};

TEST_F(StickerPopover, OpensOnLoadingReportsWhenTheRecordArrivesAndLaterAtOnce) {
  service.rest().script("GET", QStringLiteral("stickers/*"),
                        fakeservice::HttpReply::json(200, stickerRecord("72")));
  model.click();
  EXPECT_EQ(model.page(), MessageStickerViewModel::Loading);
  EXPECT_TRUE(popoutEvents().empty()) << "not before the record is there";
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Details; }));
  ASSERT_EQ(popoutEvents().size(), 1u);
  // Must be a copy: popoutEvents returns a temporary vector, and a reference into it would dangle
  // after this statement.
  const auto properties = popoutEvents().front().properties;
  EXPECT_EQ(property(properties, QStringLiteral("type")), QStringLiteral("Sticker Popout"));
  EXPECT_EQ(property(properties, QStringLiteral("sticker_pack_id")), QStringLiteral("72"));
  EXPECT_EQ(property(properties, QStringLiteral("sticker_id")), QStringLiteral("31"));
  EXPECT_EQ(model.name(), QStringLiteral("Wave"));
  EXPECT_EQ(model.description(), QStringLiteral("Hello there"));
  EXPECT_TRUE(model.offersPack());

  model.click();
  EXPECT_EQ(model.page(), MessageStickerViewModel::Closed);
  model.click();
  EXPECT_EQ(model.page(), MessageStickerViewModel::Details);
  // One report came with the record, one with the click that closed the popover and one with the
  // click that opened it again; closing counts too.
  EXPECT_EQ(popoutEvents().size(), 3u) << "each later click reports at once";
  // The record is kept after the first answer, so opening again shows the details without another
  // request.
  EXPECT_EQ(requestsFor(QStringLiteral("stickers/31")), 1);
}

TEST_F(StickerPopover, ARecordWithoutPackOffersNoPackAndReportsAnEmptyPackID) {
  service.rest().script("GET", QStringLiteral("stickers/*"), fakeservice::HttpReply::json(200, stickerRecord(std::nullopt)));
  model.click();
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Details; }));
  EXPECT_FALSE(model.offersPack());
  ASSERT_EQ(popoutEvents().size(), 1u);
  // Expects the property to be present and empty; if it were left out, the helper would return
  // "<absent>" and this would fail.
  EXPECT_EQ(property(popoutEvents().front().properties, QStringLiteral("sticker_pack_id")), QString());
}

TEST_F(StickerPopover, AFailedRecordRequestStaysLoadingAndTheNextClickAsksAgain) {
  service.rest().script("GET", QStringLiteral("stickers/*"), fakeservice::HttpReply::error(500, 0, "500: Internal"), 1);
  model.click();
  // The page is Loading both before and after the failure, so it cannot be waited on. The test
  // waits for the request to reach the double, then drains the events so that the reply is handled
  // before the page is checked.
  ASSERT_TRUE(waitUntil([&] { return requestsFor(QStringLiteral("stickers/31")) == 1; }));
  test::drainEvents();
  EXPECT_EQ(model.page(), MessageStickerViewModel::Loading);
  EXPECT_TRUE(popoutEvents().empty());

  service.rest().script("GET", QStringLiteral("stickers/*"), fakeservice::HttpReply::json(200, stickerRecord("72")));
  model.click();  // closes the popover and asks again
  model.click();
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Details; }));
  // At least two and not exactly two, because the click that opens the popover again may also ask
  // while the record is not there yet.
  EXPECT_GE(requestsFor(QStringLiteral("stickers/31")), 2);
}

TEST_F(StickerPopover, ThePackIsFoundByIdShownAndLeftByTheBackArrow) {
  service.rest().script("GET", QStringLiteral("stickers/*"), fakeservice::HttpReply::json(200, stickerRecord("72")));
  service.rest().script("GET", QStringLiteral("sticker-packs"), fakeservice::HttpReply::json(200, packList()));
  model.click();
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Details; }));
  // The pack page appears only once the list has arrived and the record's pack id, 72, has been
  // found in it, hence the wait.
  model.viewPack();
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Pack; }));
  const QVariantMap pack = model.pack();
  EXPECT_EQ(pack.value(QStringLiteral("name")), QStringLiteral("Greetings"));
  EXPECT_EQ(pack.value(QStringLiteral("count")).toInt(), 7);
  EXPECT_EQ(pack.value(QStringLiteral("rows")).toList().size(), 3);
  EXPECT_FALSE(pack.value(QStringLiteral("hasBanner")).toBool());

  // Leaving the pack goes back one page to the details and does not close the popover.
  model.setPackPresenting(false);
  EXPECT_EQ(model.page(), MessageStickerViewModel::Details);
  // The first click closes the popover and the second opens it again.
  model.click();
  model.click();
  EXPECT_EQ(model.page(), MessageStickerViewModel::Details) << "the popover always opens on the details";
}

TEST_F(StickerPopover, NoMatchingPackOrAFailedListShowsNothingUntilClosed) {
  // Pack 99 is not in the list, which holds only 71 and 72, so the first reply below succeeds but
  // has no match; the second is a failed request. Both must end on the same empty page.
  service.rest().script("GET", QStringLiteral("stickers/*"), fakeservice::HttpReply::json(200, stickerRecord("99")));
  model.click();
  ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Details; }));
  for (const auto& reply : {fakeservice::HttpReply::json(200, packList()), fakeservice::HttpReply::error(502, 0, "502")}) {
    service.rest().script("GET", QStringLiteral("sticker-packs"), reply);
    // Takes the model back from the Empty page of the pass before. Without it the second wait
    // would be met at once by the old page, and the failed list would not be tested.
    model.setPackPresenting(false);
    model.viewPack();
    ASSERT_TRUE(waitUntil([&] { return model.page() == MessageStickerViewModel::Empty; }));
    EXPECT_TRUE(model.pack().isEmpty());
  }
}

}  // namespace
}  // namespace tarnwick
