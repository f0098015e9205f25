// Changing the user's own presence: the plan of one change, and the change against the service double
// (the presence map at once, the gateway's presence update, the stored settings, the rollback).
#include <google/protobuf/descriptor.h>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "app/accounts/CurrentUserFooterViewModel.h"
#include "app/accounts/PresenceUpdate.h"
#include "tests/app/accounts/SignedInSession.h"
#include "tests/fakeservice/gateway/Opcodes.h"

namespace tarnwick {
namespace {

using ambrell::ActivityType;
using ambrell::PresenceStatus;

ambrell::Activity activity(const std::string& name, ActivityType type, std::optional<std::string> state = std::nullopt) {
  ambrell::Activity made;
  made.name = name;
  made.type = type;
  made.state = std::move(state);
  return made;
}

ambrell::Activity customWithEmoji(const std::string& state) {
  ambrell::Activity custom = activity("Custom Status", ActivityType::custom, state);
  // The id is text here and a number in the stored settings, so it is made of digits only:
  // "112233" is expected back as 112233.
  custom.emoji = ambrell::ActivityEmoji{"party", "112233", false};
  return custom;
}

ambrell::Presence entry(PresenceStatus status, std::vector<ambrell::Activity> activities) {
  ambrell::Presence presence;
  presence.user_id = "42";
  presence.status = status;
  presence.client_status.web = status;
  presence.activities = std::move(activities);
  return presence;
}

// The parts of an outgoing activity that the plan's test compares, so that a table row can spell
// them out in braces. An activity without an emoji and one whose emoji has no name look alike
// here.
struct Sent {
  std::string name;
  int type;
  std::optional<std::string> state;
  std::optional<std::string> emojiName;
};

std::vector<Sent> sent(const std::vector<ambrell::ActivityOutgoing>& activities) {
  std::vector<Sent> list;
  for (const auto& a : activities)
    list.push_back({a.name, int(a.type.rawValue()), a.state, a.emoji ? a.emoji->name : std::nullopt});
  return list;
}

// Comparing two vectors of Sent needs this operator. It and PrintTo are found through the type's
// own namespace, so both have to stay beside Sent.
bool operator==(const Sent& a, const Sent& b) {
  return a.name == b.name && a.type == b.type && a.state == b.state && a.emojiName == b.emojiName;
}

void PrintTo(const Sent& s, std::ostream* out) {
  *out << "{" << s.name << "," << s.type << "," << s.state.value_or("<none>") << "," << s.emojiName.value_or("<none>") << "}";
}

// The settings message's fields in use, by number.
std::vector<int> setFields(const google::protobuf::Message& message) {
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  // ListFields reports only the fields that are set, in the order of their numbers, so comparing
  // the result with {11} also shows that no other field is present.
  message.GetReflection()->ListFields(message, &fields);
  std::vector<int> numbers;
  for (const auto* field : fields) numbers.push_back(field->number());
  return numbers;
}

TEST(PresenceUpdatePlan, WhatEachCallerSendsAndStores) {
  const ambrell::Activity game = activity("Chess", ActivityType::game);
  const ambrell::Activity custom = customWithEmoji("Out for lunch");
  struct Row {
    const char* name;
    std::optional<ambrell::Presence> current;
    // None keeps the custom status the entry has. Any text replaces it, even an empty one or one
    // of spaces, which is neither trimmed nor taken as a wish to clear.
    std::optional<std::string> customStatus;
    // Drops the custom status from what is sent and from what is stored; the other activities
    // stay.
    bool clear;
    std::vector<Sent> activities;
    std::optional<std::string> customText;  // none: no custom status in the settings
    std::string emojiName;
    uint64_t emojiID;
  };
  // In the "save" row the entry holds the custom status and then Chess. The old custom status is
  // taken out, Chess stays, and "Back soon" goes to the end without the old "party" emoji. In the
  // last row the missing text stays missing in the activity sent but is stored as an empty text.
  const Row rows[] = {
      {"menu with a custom status", entry(PresenceStatus::online, {game, custom}), std::nullopt, false,
       {{"Chess", 0, std::nullopt, std::nullopt}, {"Custom Status", 4, "Out for lunch", "party"}}, "Out for lunch", "party",
       112233},
      {"menu without a custom status", entry(PresenceStatus::online, {game}), std::nullopt, false,
       {{"Chess", 0, std::nullopt, std::nullopt}}, std::nullopt, "", 0},
      {"menu without an entry", std::nullopt, std::nullopt, false, {}, std::nullopt, "", 0},
      {"clear", entry(PresenceStatus::dnd, {custom, game}), std::nullopt, true, {{"Chess", 0, std::nullopt, std::nullopt}},
       std::nullopt, "", 0},
      {"save", entry(PresenceStatus::idle, {custom, game}), "Back soon", false,
       {{"Chess", 0, std::nullopt, std::nullopt}, {"Custom Status", 4, "Back soon", std::nullopt}}, "Back soon", "", 0},
      {"save an empty text", std::nullopt, "", false, {{"Custom Status", 4, "", std::nullopt}}, "", "", 0},
      {"save spaces", std::nullopt, "   ", false, {{"Custom Status", 4, "   ", std::nullopt}}, "   ", "", 0},
      {"a custom status without text", entry(PresenceStatus::online, {activity("Custom Status", ActivityType::custom)}),
       std::nullopt, false, {{"Custom Status", 4, std::nullopt, std::nullopt}}, "", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The status passed in wins over the entry's own, so the rows that start from online or dnd
    // come out as idle as well.
    const PresenceStatus status = PresenceStatus::idle;
    const PresenceUpdatePlan plan = planPresenceUpdate(row.current, "42", status, row.customStatus, row.clear);
    EXPECT_EQ(sent(plan.activities), row.activities);

    // The local entry: the new status on the desktop, the activities as they were.
    EXPECT_EQ(plan.localEntry.user_id, "42");
    EXPECT_EQ(plan.localEntry.status, status);
    EXPECT_EQ(plan.localEntry.client_status.desktop, status);
    // entry() fills in the web status, so its absence here shows that the client statuses are made
    // anew and not carried over.
    EXPECT_EQ(plan.localEntry.client_status.web, std::nullopt);
    EXPECT_EQ(plan.localEntry.client_status.mobile, std::nullopt);
    // This differs from the list that is sent: in the "clear" row the gateway gets Chess alone,
    // while the local entry still holds the custom status and Chess.
    EXPECT_EQ(plan.localEntry.activities, row.current ? row.current->activities : std::vector<ambrell::Activity>{});

    // The one field set is the status group read below, so changing the presence writes no other
    // part of the user's settings.
    EXPECT_EQ(setFields(plan.settings), std::vector<int>{11});
    const StatusSettings& stored = plan.settings.status();
    EXPECT_EQ(stored.status().value(), "idle");
    EXPECT_FALSE(stored.has_show_current_game());
    // Settled before the fields are read, because protobuf answers custom_status() with an empty
    // default message when none is set, and the "save an empty text" row would look the same as a
    // row without one.
    ASSERT_EQ(stored.has_custom_status(), row.customText.has_value());
    if (!row.customText) continue;
    EXPECT_EQ(stored.custom_status().text(), *row.customText);
    EXPECT_EQ(stored.custom_status().emoji_name(), row.emojiName);
    EXPECT_EQ(stored.custom_status().emoji_id(), row.emojiID);
    EXPECT_EQ(stored.custom_status().expires_at_ms(), 0u);
  }
}

// The footer over a session signed in to the double, with the user's entry set as a test needs.
struct FooterWorld {
  test::SignedInSession session;
  // Signing in happens while the members are built, after the session exists and before the footer
  // is made from its services. A test has to check this flag before it relies on the rest.
  bool signedIn = session.signIn();
  CurrentUserFooterViewModel footer{session.app.accountServices};

  ambrell::DiscordGateway& gateway() { return session.app.gateway; }
  // Gives a copy, so a test can keep it and compare it with the entry after later changes to the
  // map.
  std::optional<ambrell::Presence> ownEntry() {
    const auto found = gateway().presences().find(session.userID());
    return found == gateway().presences().end() ? std::nullopt : std::optional(found->second);
  }
  // Replaces the "42" that entry() writes with the id of the signed-in user, so that the entry
  // agrees with the key it is stored under. None stands for having no entry.
  void setOwnEntry(std::optional<ambrell::Presence> presence) {
    if (presence) presence->user_id = session.userID();
    gateway().setPresence(session.userID(), std::move(presence));
  }
  // Requests are counted from 1 since the record was last cleared, so count 1 is the element at
  // index 0. Null means that too few arrived, which callers check first.
  const fakeservice::RecordedRequest* settingsRequest(std::size_t count) {
    if (!session.service.rest().waitForRequests(count)) return nullptr;
    return &session.service.rest().requests()[count - 1];
  }
  // The flag goes down only when no update is waiting any more, so after this returns true the
  // outcome, a rollback included, can be read from the map.
  bool idle() { return test::waitUntil([&] { return !footer.settingPresence(); }); }
};

// Undoes the request's packing from the outside in: the body is JSON, its "settings" member is
// base64 text, and the decoded bytes are the protobuf message.
Discord::UserSettings decodedSettings(const fakeservice::RecordedRequest& request) {
  const auto body = boost::json::parse(std::string_view(request.body.constData(), std::size_t(request.body.size())));
  const auto& text = body.at("settings").as_string();
  const QByteArray bytes = QByteArray::fromBase64(QByteArray(text.data(), qsizetype(text.size())));
  Discord::UserSettings settings;
  // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(settings.ParseFromArray(bytes.constData(), int(bytes.size())));
  return settings;
}

TEST(PresenceUpdate, AStatusGoesToTheMapTheGatewayAndTheStoredSettings) {
  FooterWorld world;
  ASSERT_TRUE(world.signedIn);
  // With no entry to begin with, the one found after the choice comes wholly from the footer.
  world.setOwnEntry(std::nullopt);
  // Forgets what was requested up to now, so that request 1 below is the settings change.
  world.session.service.rest().clearRequests();

  world.footer.choosePresence(QStringLiteral("idle"));
  // The map first, before anything was answered.
  const auto local = world.ownEntry();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->status, PresenceStatus::idle);
  EXPECT_EQ(local->client_status.desktop, PresenceStatus::idle);
  EXPECT_TRUE(local->activities.empty());
  EXPECT_EQ(world.footer.status(), "idle");
  EXPECT_TRUE(world.footer.settingPresence());

  const auto* frame = world.session.service.gateway().waitForFrame(fakeservice::opcode::presenceUpdate);
  ASSERT_NE(frame, nullptr);
  // The whole object is compared, so an additional key would fail too, and the activities have to
  // be present as an empty array.
  EXPECT_EQ(frame->d, boost::json::parse(R"({"since":0,"activities":[],"status":"idle","afk":false})"));

  const auto* request = world.settingsRequest(1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->method, "PATCH");
  EXPECT_EQ(request->apiPath(), "users/@me/settings-proto/1");
  const Discord::UserSettings settings = decodedSettings(*request);
  EXPECT_EQ(setFields(settings), std::vector<int>{11});
  EXPECT_EQ(settings.status().status().value(), "idle");
  EXPECT_FALSE(settings.status().has_custom_status());
  EXPECT_TRUE(world.idle());
  // A successful answer leaves the entry as the choice made it.
  EXPECT_EQ(world.ownEntry()->status, PresenceStatus::idle);
}

TEST(PresenceUpdate, ASavedCustomStatusIsSentAsTheLastActivity) {
  FooterWorld world;
  ASSERT_TRUE(world.signedIn);
  // The old custom status stands before Chess. Finding Chess at index 0 and the new text at index
  // 1 below shows that the old one was removed and the new one appended, not changed in place.
  world.setOwnEntry(entry(PresenceStatus::dnd, {customWithEmoji("old"), activity("Chess", ActivityType::game)}));
  world.footer.saveCustomStatus(QStringLiteral("Back soon"));
  const auto* frame = world.session.service.gateway().waitForFrame(fakeservice::opcode::presenceUpdate);
  ASSERT_NE(frame, nullptr);
  const auto& activities = frame->d.at("activities").as_array();
  ASSERT_EQ(activities.size(), 2u);
  EXPECT_EQ(activities[0].at("name").as_string(), "Chess");
  // The exact comparison also shows that no emoji key is sent, although the replaced status had
  // one.
  EXPECT_EQ(activities[1], boost::json::parse(R"({"name":"Custom Status","type":4,"state":"Back soon"})"));
  // Saving a text leaves the status alone: the entry was dnd and dnd is what goes out.
  EXPECT_EQ(frame->d.at("status").as_string(), "dnd");
  // The local entry keeps the activities it had until the service says otherwise.
  EXPECT_EQ(world.ownEntry()->activities.size(), 2u);
  EXPECT_EQ(world.ownEntry()->activities[0].state, "old");
  EXPECT_TRUE(world.idle());
}

// A failed settings request puts the entry back as it was (or removes it), but only while the entry
// is still the one that update set; the flag stays up while any update is waiting.
TEST(PresenceUpdate, AFailedRequestRollsBackOnlyItsOwnChange) {
  struct Row {
    const char* name;
    std::optional<ambrell::Presence> before;
  };
  const Row rows[] = {{"an entry before", entry(PresenceStatus::online, {activity("Chess", ActivityType::game)})},
                      {"no entry before", std::nullopt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FooterWorld world;
    ASSERT_TRUE(world.signedIn);
    world.setOwnEntry(row.before);
    // Read back from the map instead of taken from the row, because setOwnEntry changes the user
    // id and the row's entry would no longer compare equal.
    const auto before = world.ownEntry();
    world.session.service.rest().script("PATCH", QStringLiteral("users/@me/settings-proto/1"),
                                        fakeservice::HttpReply::error(429, 0, "You are being rate limited."), 1);
    world.footer.choosePresence(QStringLiteral("dnd"));
    // The new status shows before the failure has been dealt with; idle() then waits until the
    // rollback is over.
    EXPECT_EQ(world.ownEntry()->status, PresenceStatus::dnd);
    ASSERT_TRUE(world.idle());
    EXPECT_EQ(world.ownEntry(), before);
  }

  // Two updates overlap here. "idle" goes out first and its failure is held back for 400 ms; "dnd"
  // follows and is answered in the meantime. When the failure arrives, the entry is the one "dnd"
  // set, so the first update has nothing of its own left to take back.
  FooterWorld world;
  ASSERT_TRUE(world.signedIn);
  world.setOwnEntry(entry(PresenceStatus::online, {}));
  fakeservice::HttpReply slowFailure = fakeservice::HttpReply::error(429, 0, "You are being rate limited.");
  slowFailure.delay = std::chrono::milliseconds(400);
  // The failure is scripted for a single request, which the first update uses up; the second gets
  // the double's ordinary answer.
  world.session.service.rest().script("PATCH", QStringLiteral("users/@me/settings-proto/1"), slowFailure, 1);
  world.footer.choosePresence(QStringLiteral("idle"));
  world.footer.choosePresence(QStringLiteral("dnd"));
  // The second update is answered first; the first is still waiting.
  ASSERT_NE(world.settingsRequest(2), nullptr);
  EXPECT_TRUE(test::waitUntil([&] { return world.session.service.rest().requests().size() == 2; }));
  // The slow failure is still to come, so the flag has to stay up whether or not the second update
  // has finished.
  EXPECT_TRUE(world.footer.settingPresence());
  ASSERT_TRUE(world.idle());
  // A rollback that did not compare the entry first would have put back online here and lost the
  // later choice.
  EXPECT_EQ(world.ownEntry()->status, PresenceStatus::dnd);
}

}  // namespace
}  // namespace tarnwick
