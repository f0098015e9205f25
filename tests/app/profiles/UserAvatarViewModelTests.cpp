// The avatar button's click against the service double's profile route, through the real REST client.
#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include "app/core/AnalyticsWrapper.h"
#include "app/core/Preferences.h"
#include "app/profiles/ProfileCache.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/RestProfileFetcher.h"
#include "app/profiles/UserAvatarViewModel.h"
#include "tests/app/profiles/ProfileRecords.h"
#include "tests/app/profiles/RecordingProfileSession.h"
#include "tests/support/CheckedModel.h"
#include "tests/support/RecordingAnalyticsClient.h"
#include "tests/support/RestFixture.h"

namespace tarnwick {
namespace {

// The demo world: the signed-in account, a member of both guilds with a role in each, and a user who
// is in neither.
constexpr const char* kMe = "555721791897731073";
constexpr const char* kMira = "452441250201731074";
constexpr const char* kOllie = "222324955545731080";
constexpr const char* kDevelopers = "838746714931331081";
constexpr const char* kMaintainer = "838761814425731091";
constexpr const char* kHikers = "734379009638531093";

// One profile request as the service saw it. guildID is nullopt when the query had no guild_id,
// and mutualGuilds stays text, so that a missing parameter (empty) differs from one sent as
// "false".
struct ProfileRequest {
  std::string userID;
  std::optional<std::string> guildID;
  std::string mutualGuilds;
  bool operator==(const ProfileRequest&) const = default;
};

// Lets a failed comparison print readable requests, with "none" for a missing guild.
std::ostream& operator<<(std::ostream& out, const ProfileRequest& request) {
  return out << request.userID << " guild=" << request.guildID.value_or("none") << " mutual=" << request.mutualGuilds;
}

// The REST client's profiles, counting the fetches that have not ended yet, so that a test can wait
// for every answer before its service and cache go.
class InFlightFetcher : public ProfileFetcher {
 public:
  explicit InFlightFetcher(ambrell::DiscordREST& rest) : rest_(rest) {}

  QCoro::Task<ambrell::UserProfile> fetchProfile(std::string userID, std::optional<std::string> guildID) override {
    // Lives in the coroutine's frame across the wait for the answer, so the count drops when the
    // fetch ends, whether it returns a profile or throws.
    const Counted counted(running);
    co_return co_await rest_.fetchProfile(std::move(userID), std::move(guildID));
  }

  int running = 0;

 private:
  // Holds a reference to the fetcher's counter, so the fetcher has to outlive the fetches it
  // started.
  struct Counted {
    explicit Counted(int& count) : count(count) { ++count; }
    ~Counted() { --count; }
    int& count;
  };

  RestProfileFetcher rest_;
};

class UserAvatarModelTest : public test::RestFixture {
 protected:
  void TearDown() override {
    // Comes before the base's teardown because a test may end with fetches under way, such as the
    // second answer after the two clicks that follow a failed fetch. They still need the fetcher
    // and the cache.
    EXPECT_TRUE(test::waitUntil([&] { return fetcher.running == 0; }));
    RestFixture::TearDown();
  }

  void SetUp() override {
    RestFixture::SetUp();
    ambrell::CurrentUser account;
    account.id = kMe;
    account.username = "robin.tarn";
    account.discriminator = "0";
    // The test of the account's own profile expects this to come out as the nitro premium type.
    account.premium = true;
    session.account = account;
    context.setRoles({test::role(kMaintainer, "Maintainer", 3447003), test::role("838776913920131092", "Contributor")});
  }

  // Makes an avatar that is ready to click. Nothing is fetched before click(), so a test can still
  // fill the cache or attach a spy.
  std::unique_ptr<UserAvatarViewModel> avatar(const std::string& userID, const QString& guildID, const QString& webhookID = {}) {
    auto model = std::make_unique<UserAvatarViewModel>(services);
    model->setUser(test::user(userID));
    model->setGuildID(guildID);
    model->setWebhookID(webhookID);
    model->setServerContext(&context);
    return model;
  }

  // The profile requests that arrived, in order.
  std::vector<ProfileRequest> profileRequests() {
    std::vector<ProfileRequest> found;
    for (const auto& request : service.rest().requests()) {
      const QString path = request.decodedApiPath();
      if (!path.startsWith(QLatin1String("users/")) || !path.endsWith(QLatin1String("/profile"))) continue;
      // For "users/452441250201731074/profile" the section between the two slashes is the user id.
      // The guild starts as nullopt and is filled only when the query names one.
      ProfileRequest seen{path.section(u'/', 1, 1).toStdString(), std::nullopt, ""};
      for (const auto& [name, value] : request.queryItems()) {
        if (name == QLatin1String("guild_id")) seen.guildID = value.toStdString();
        if (name == QLatin1String("with_mutual_guilds")) seen.mutualGuilds = value.toStdString();
      }
      found.push_back(seen);
    }
    return found;
  }

  // Waits for every fetch to end, then clicks an avatar that always fetches and waits for its
  // answer: a request that a click made would be in the list before the sentinel's.
  void clickSentinel() {
    // The sentinel has an empty cache of its own but shares the fetcher, so its click misses the
    // cache and its request lands in the same list. It has no guild, so it adds the entry {kOllie,
    // no guild, "false"} at the end. Its cache and services are locals, which is why the second
    // wait must end before this returns.
    ASSERT_TRUE(test::waitUntil([&] { return fetcher.running == 0; }));
    ProfileCache empty;
    ProfileServices fresh{fetcher, session, preferences, analytics, empty};
    UserAvatarViewModel sentinel(fresh);
    sentinel.setUser(test::user(kOllie));
    sentinel.click();
    ASSERT_TRUE(test::waitUntil([&] { return fetcher.running == 0; }));
    ASSERT_TRUE(sentinel.profile());
  }

  // The next profile request is answered after `delay` with a profile of that user name.
  void answerNextProfileLate(const std::string& userID, const std::string& username, std::chrono::milliseconds delay) {
    // The user name is the mark by which a test tells this answer from the service's normal one.
    const boost::json::object profile{
        {"connected_accounts", boost::json::array()},
        {"user", {{"id", userID}, {"username", username}, {"discriminator", "0"}}}};
    fakeservice::HttpReply reply = fakeservice::HttpReply::json(200, profile);
    reply.delay = delay;
    // The pattern fits the profile of whichever user is asked for next; userID only fills the
    // body. The 1 limits the script to one request, after which normal answers return.
    service.rest().script("GET", QStringLiteral("users/*/profile"), reply, 1);
  }

  // Tells when the first fetch of an avatar has ended. A failure stays set after a later success,
  // so this cannot be used to wait for a second fetch.
  static bool settled(const UserAvatarViewModel& model) { return model.profile().has_value() || model.loadFullFailed(); }

  // The user ids of the popout reports, in the order in which they were made, checking the type of
  // each report on the way.
  std::vector<QString> popoutEvents() const {
    std::vector<QString> users;
    for (const auto& event : analyticsClient.events()) {
      if (event.name != QLatin1String("open_popout")) continue;
      EXPECT_EQ(std::get<QString>(event.properties.at(QStringLiteral("type"))), QStringLiteral("Profile Popout"));
      users.push_back(std::get<QString>(event.properties.at(QStringLiteral("other_user_id"))));
    }
    return users;
  }

  InFlightFetcher fetcher{rest};
  test::RecordingProfileSession session;
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  test::RecordingAnalyticsClient analyticsClient;
  AnalyticsWrapper analytics{analyticsClient, QStringLiteral("en")};
  ProfileCache cache;
  // Built from the members above, so it has to be declared after them; preferences in turn needs
  // folder.
  ProfileServices services{fetcher, session, preferences, analytics, cache};
  ServerContext context;
};

TEST_F(UserAvatarModelTest, AClickFetchesWhatTheCacheAndTheAccountCannotGive) {
  using Presence = std::pair<std::string, std::string>;
  // request is nullopt where the click must not ask for a profile, and presence lists the expected
  // pairs of guild and user. For kMira in kHikers that is one request with the guild and one pair
  // {kHikers, kMira}; for "@me" the guild is dropped from the request and no presence is asked
  // for.
  const struct {
    const char* what;
    const char* userID;
    QString guildID;
    QString webhookID;
    std::optional<ProfileRequest> request;
    std::vector<Presence> presence;
  } cases[] = {
      {"own profile in the direct messages: built here", kMe, "@me", {}, std::nullopt, {}},
      {"own profile in a guild: the local one has no member record", kMe, kDevelopers, {},
       ProfileRequest{kMe, kDevelopers, "false"}, {{kDevelopers, kMe}}},
      {"another user without guild", kMira, {}, {}, ProfileRequest{kMira, std::nullopt, "false"}, {}},
      {"another user in the direct messages: requested without guild", kMira, "@me", {},
       ProfileRequest{kMira, std::nullopt, "false"}, {}},
      {"another user in a guild", kMira, kHikers, {}, ProfileRequest{kMira, kHikers, "false"}, {{kHikers, kMira}}},
      {"a webhook never", kOllie, kDevelopers, "990001", std::nullopt, {{kDevelopers, kOllie}}},
      {"a webhook in the direct messages", kOllie, "@me", "990001", std::nullopt, {}},
  };
  // The cache is kept from case to case. The cases that fetch all differ in guild or user, so no
  // earlier answer can serve a later one.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    service.rest().clearRequests();
    session.presenceRequests.clear();
    auto model = avatar(each.userID, each.guildID, each.webhookID);
    model->click();
    EXPECT_TRUE(model->infoPresenting());
    // Checked without waiting: the presence is asked for during the click itself, for a webhook in
    // a guild too.
    EXPECT_EQ(session.presenceRequests, each.presence);
    clickSentinel();
    std::vector<ProfileRequest> expected;
    if (each.request) expected.push_back(*each.request);
    // The sentinel's own request comes last, so an unexpected one from the case would stand before
    // it and fail the comparison.
    expected.push_back({kOllie, std::nullopt, "false"});
    EXPECT_EQ(profileRequests(), expected);
    EXPECT_FALSE(model->loadFullFailed());
    EXPECT_EQ(model->isWebhook(), !each.webhookID.isEmpty());
  }
}

TEST_F(UserAvatarModelTest, TheButtonShowsAStillImageAtTwiceItsSize) {
  ambrell::User animated = test::user(kMira);
  animated.avatar = "a_f00d";
  UserAvatarViewModel reply(services);
  reply.setUser(animated);
  reply.setSize(16);
  EXPECT_TRUE(reply.avatarURL().toString().endsWith(QStringLiteral("/avatars/452441250201731074/a_f00d.png?size=32")))
      << reply.avatarURL().toString().toStdString() << ": never the animated image";
  reply.setSize(40);
  // The number in the address is not simply doubled at every size: 16 asks for 32, but 40 asks for
  // 160 and not for 80.
  EXPECT_TRUE(reply.avatarURL().toString().endsWith(QStringLiteral("a_f00d.png?size=160")));
  // Without an avatar the user gets a numbered default picture; discriminator 7 leads to number 2,
  // the remainder of 7 divided by 5.
  reply.setUser(test::user(kMira, "mira.k", "7"));
  EXPECT_TRUE(reply.avatarURL().toString().endsWith(QStringLiteral("/embed/avatars/2.png")));
}

TEST_F(UserAvatarModelTest, OwnProfileInTheDirectMessagesIsBuiltHereAndNotCached) {
  auto model = avatar(kMe, "@me");
  model->click();
  // No wait is needed: the profile is put together from the session's account during the click.
  ASSERT_TRUE(model->profile());
  const ambrell::UserProfile& own = *model->profile();
  EXPECT_EQ(own.user.id, kMe);
  EXPECT_EQ(own.user.premium_type, ambrell::UserPremiumType::nitro);
  EXPECT_FALSE(own.guild_member);
  EXPECT_FALSE(own.premium_type);
  EXPECT_FALSE(own.mutual_guilds);
  EXPECT_TRUE(own.connected_accounts.empty());
  EXPECT_FALSE(cache.value({std::string("@me"), kMe}));
  EXPECT_FALSE(model->showsRoles()) << "no roles block in the direct messages";
}

TEST_F(UserAvatarModelTest, CachesUnderTheGuildItWasShownInAndAsksAgainOnlyWithoutAMember) {
  auto inDirectMessages = avatar(kMira, "@me");
  inDirectMessages->click();
  ASSERT_TRUE(test::waitUntil([&] { return settled(*inDirectMessages); }));
  EXPECT_TRUE(cache.value({std::string("@me"), kMira})) << "the key keeps \"@me\" although the request had no guild";
  // The two keys differ even though both lead to the same request, so an avatar without a guild
  // would have to ask for itself.
  EXPECT_FALSE(cache.value({std::nullopt, kMira}));

  auto inGuild = avatar(kMira, kDevelopers);
  inGuild->click();
  ASSERT_TRUE(test::waitUntil([&] { return settled(*inGuild); }));
  ASSERT_TRUE(cache.value({std::string(kDevelopers), kMira}));
  EXPECT_TRUE(inGuild->profile()->guild_member);
  EXPECT_EQ(inGuild->rolesHeadingKey(), QStringLiteral("user.roles.one"));
  inGuild->click();  // closes; the member record is there, so nothing is asked
  EXPECT_FALSE(inGuild->infoPresenting());

  // A new avatar of the same user in the same guild opens with the cached profile, without a request.
  auto again = avatar(kMira, kDevelopers);
  // The model is new, so the profile it has right after the click can only come from the cache.
  again->click();
  ASSERT_TRUE(again->profile());
  EXPECT_EQ(again->roles()->count(), 1);

  // Someone who is not a member of the guild is asked again at every click, the closing one too.
  auto stranger = avatar(kOllie, kDevelopers);
  stranger->click();
  ASSERT_TRUE(test::waitUntil([&] { return settled(*stranger); }));
  EXPECT_EQ(stranger->rolesHeadingKey(), QStringLiteral("user.roles.loading"));
  EXPECT_TRUE(stranger->showsRoles());
  EXPECT_EQ(stranger->roles()->count(), 0);
  // Starts another fetch although the popover closes, because the cached profile has no member
  // record; the sentinel below waits for it to end.
  stranger->click();
  EXPECT_FALSE(stranger->infoPresenting());

  clickSentinel();
  // One request from the direct messages, one from the first click in the guild, none from its
  // closing click or from the cached avatar, two from the stranger, and the sentinel's at the end.
  EXPECT_EQ(profileRequests(), (std::vector<ProfileRequest>{{kMira, std::nullopt, "false"},
                                                            {kMira, kDevelopers, "false"},
                                                            {kOllie, kDevelopers, "false"},
                                                            {kOllie, kDevelopers, "false"},
                                                            {kOllie, std::nullopt, "false"}}));
  // Mira's four are one click in the direct messages, two in the guild and one on the new avatar.
  // Ollie's three are the stranger's two and the sentinel's, which reports to the same analytics.
  EXPECT_EQ(popoutEvents(), (std::vector<QString>{kMira, kMira, kMira, kMira, kOllie, kOllie, kOllie}))
      << "one report per click, closing clicks included";
}

TEST_F(UserAvatarModelTest, ACachedProfileReplacesTheOwnOneBuiltHere) {
  ambrell::UserProfile cached = test::profileOf(test::user(kMe, "from-cache"), std::vector<std::string>{kMaintainer});
  cache.set({std::string(kDevelopers), kMe}, cached);
  auto model = avatar(kMe, kDevelopers);
  model->click();
  ASSERT_TRUE(model->profile());
  EXPECT_EQ(model->profile()->user.username, "from-cache");
  EXPECT_EQ(model->rolesHeadingKey(), QStringLiteral("user.roles.one"));
  clickSentinel();
  // The one request is the sentinel's.
  EXPECT_EQ(profileRequests().size(), 1u) << "a member record in the cache needs no request";
}

TEST_F(UserAvatarModelTest, AFailedFetchIsShownAndStaysShownAfterALaterSuccess) {
  // Fails one request only, so the later clicks get the service's normal answers.
  service.rest().script("GET", QStringLiteral("users/*/profile"), fakeservice::HttpReply::error(500, 0, "broken"), 1);
  auto model = avatar(kOllie, kDevelopers);
  model->click();
  ASSERT_TRUE(test::waitUntil([&] { return model->loadFullFailed(); }));
  EXPECT_FALSE(model->profile());
  EXPECT_FALSE(model->showsRoles()) << "no profile, no roles block";
  EXPECT_FALSE(cache.value({std::string(kDevelopers), kOllie}));
  // Notes depend on the user id alone and are stored even though no profile was loaded.
  model->setNote(QStringLiteral("still editable"));
  EXPECT_EQ(preferences.value(QStringLiteral("notes.") + kOllie).toString(), QStringLiteral("still editable"));

  // The first click closes the popover and the second opens it again; the failure left nothing in
  // the cache, so the profile has to be fetched anew.
  model->click();
  model->click();
  ASSERT_TRUE(test::waitUntil([&] { return model->profile().has_value(); }));
  EXPECT_TRUE(model->loadFullFailed());
}

TEST_F(UserAvatarModelTest, EachFetchAppliesItsResultWhenItEndsTheLastToEndWinning) {
  answerNextProfileLate(kMira, "slow", std::chrono::milliseconds(400));
  auto model = avatar(kMira, {});
  model->click();                                    // the slow one
  // The slow request has to reach the service before the second click, or the second one could
  // take the scripted answer and the order would be reversed.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  model->click();                                    // closes, and asks again: no member record yet
  ASSERT_TRUE(test::waitUntil([&] { return model->profile().has_value(); }));
  EXPECT_EQ(model->profile()->user.username, "mira.k") << "the quick answer arrives first";
  // The older request ends about 400 ms after it was made and replaces the newer answer: what
  // counts is when a fetch ends, not when it began. The cache follows the same rule.
  ASSERT_TRUE(test::waitUntil([&] { return model->profile()->user.username == "slow"; }));
  EXPECT_EQ(cache.value({std::nullopt, kMira})->user.username, "slow");
}

TEST_F(UserAvatarModelTest, AnAnswerAfterTheViewIsGoneStillFillsTheCache) {
  answerNextProfileLate(kOllie, "late", std::chrono::milliseconds(200));
  auto model = avatar(kOllie, kHikers);
  QSignalSpy changes(model.get(), &UserAvatarViewModel::profileChanged);
  model->click();
  // Makes sure that the fetch is under way before the avatar is destroyed.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  model.reset();
  // With the model gone, the cache is the only place where the answer can be seen. The spy
  // outlives the model and must stay at zero.
  ASSERT_TRUE(test::waitUntil([&] { return cache.value({std::string(kHikers), kOllie}).has_value(); }));
  EXPECT_EQ(cache.value({std::string(kHikers), kOllie})->user.username, "late");
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(UserAvatarModelTest, NotesAreLoadedAtEachOpeningAndStoredAsTyped) {
  // Two avatars of one user in different guilds share a note, since its key holds only the user
  // id. Each model keeps its own copy from the last loadNote(), so a change made in one shows in
  // the other only after that one loads again.
  auto first = avatar(kMira, kDevelopers);
  auto second = avatar(kMira, kHikers);
  first->loadNote();
  EXPECT_EQ(first->note(), QString());
  first->setNote(QStringLiteral("met at the meetup"));
  second->loadNote();
  EXPECT_EQ(second->note(), QStringLiteral("met at the meetup"));
  second->setNote(QStringLiteral("  "));
  EXPECT_EQ(preferences.value(QStringLiteral("notes.") + kMira).toString(), QStringLiteral("  ")) << "spaces are a note";
  EXPECT_EQ(first->note(), QStringLiteral("met at the meetup")) << "until it opens again";
  first->loadNote();
  EXPECT_EQ(first->note(), QStringLiteral("  "));
  first->setNote(QString());
  EXPECT_FALSE(preferences.contains(QStringLiteral("notes.") + kMira)) << "an emptied note removes the key";
}

TEST_F(UserAvatarModelTest, RolesFollowThePanesRolesInItsOrder) {
  // The member lists Contributor before Maintainer, the reverse of the pane's order, so the row
  // checks below show which order wins. The key has no guild, to match the avatar's empty guild
  // id.
  cache.set({std::nullopt, kMira},
            test::profileOf(test::user(kMira), std::vector<std::string>{"838776913920131092", kMaintainer}));
  auto model = avatar(kMira, {});
  test::CheckedModel checkedRoles(*model->roles());
  model->click();
  EXPECT_TRUE(model->showsRoles()) << "no guild counts as a guild";
  ASSERT_EQ(model->roles()->count(), 2);
  const auto name = [&](int row) { return model->roles()->index(row).data(ProfileRolesModel::NameRole).toString(); };
  EXPECT_EQ(name(0), QStringLiteral("Maintainer"));
  EXPECT_EQ(name(1), QStringLiteral("Contributor"));
  // The fixture gives this role the colour 3447003, which is 0x3498db in hexadecimal.
  EXPECT_EQ(model->roles()->index(0).data(ProfileRolesModel::ColorRole).value<QColor>(), QColor(0x34, 0x98, 0xdb));
  EXPECT_EQ(model->rolesHeadingKey(), QStringLiteral("user.roles.many"));

  QSignalSpy changed(model->roles(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(model->roles(), &QAbstractItemModel::modelReset);
  // Only the first role's name differs from the list set in SetUp. The spies were attached after
  // the rows arrived, so they count this update alone.
  context.setRoles({test::role(kMaintainer, "Maintainers", 3447003), test::role("838776913920131092", "Contributor")});
  ASSERT_EQ(changed.count(), 1) << "only the renamed row";
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0);
  // The third argument of dataChanged lists the roles that changed: the name alone, as the colour
  // stayed the same.
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{ProfileRolesModel::NameRole});
  EXPECT_EQ(reset.count(), 0);
  // The member still lists both roles, but one that the pane no longer knows loses its row, and
  // the heading follows the count.
  context.setRoles({test::role(kMaintainer, "Maintainers", 3447003)});
  EXPECT_EQ(model->roles()->count(), 1);
  EXPECT_EQ(model->rolesHeadingKey(), QStringLiteral("user.roles.one"));
}

}  // namespace
}  // namespace tarnwick
