#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "app/navigation/ServerFolderModel.h"
#include "app/shell/ServerRailModel.h"
#include "tests/app/accounts/AccountStoreFixture.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// The main window (Main.qml) over the application's own objects, against the service double and the
// test keyring, launched with what earlier runs stored, for walks that read the application's state,
// not pixels.
class AppWalk : public ::testing::Test, protected ServiceDoubleInUse {
 protected:
  using Phase = UIState::LoadingState;
  static constexpr std::chrono::milliseconds kReconnectWait{15'000};

  void SetUp() override { ASSERT_TRUE(started) << service.errorString().toStdString(); }
  void TearDown() override {
    window.reset();
    engine.reset();
    app.reset();
    drainEvents();
  }

  // Stores accounts as earlier runs left them: a record and a token per id ("token-" + id).
  void storeAccounts(const std::vector<std::string>& ids, const std::string& active) {
    std::vector<AccountMeta> records;
    std::map<std::string, std::string> tokens;
    for (const auto& id : ids) {
      records.push_back(AccountStoreFixture::record(id));
      tokens[id] = "token-" + id;
    }
    stored.storeRecords(records);
    stored.storeTokens(tokens);
    stored.preferences.setValue(AccountSwitcher::ACTIVE_KEY, QString::fromStdString(active));
  }
  std::string demoUser() { return service.model().currentUserID(); }

  // Starts the application over the stored profile and shows its main window, with its menus (read
  // in the background after the window).
  void launch() {
    app = std::make_unique<AppTestServices>(
        StoredProfile{stored.folder.filePath(QStringLiteral("preferences.ini")), stored.scope});
    QObject::connect(&app->state, &UIState::loadingStateChanged, [this] { phases.push_back(app->state.loadingState()); });
    engine = std::make_unique<QQmlEngine>();
    app->provide(*engine);
    QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")));
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    drainEvents();
    ASSERT_TRUE(waitUntil([&] { return find("applicationMenu") != nullptr; })) << "the menus were not made";
  }
  // Waits for the main window's content beneath the loading overlay (read in the background).
  bool waitForContent() { return waitUntil([&] { return find("contentView") != nullptr; }); }
  // Waits for a READY reaction since the phases were last cleared (the history may end the loading
  // right after it, so the phase itself can have moved on).
  bool waitForReady() { return waitUntil([&] { return readyReactions() > 0; }, kReconnectWait); }
  template <class T = QObject>
  T* find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  QString screen() const { return find<QQuickItem>("screen")->property("item").value<QObject*>()->objectName(); }

  // The rail's entries below Home: "guild <id> <name>" or "folder <name> [<guild ids>]".
  std::vector<std::string> rail() const {
    std::vector<std::string> entries;
    auto* model = window->findChild<ServerRailModel*>();
    if (!model) return {"(no rail)"};
    for (const auto& row : model->rows()) {
      if (!row.isFolder) {
        entries.push_back("guild " + row.guildID.toStdString() + " " + row.name.toStdString());
        continue;
      }
      std::string guilds;
      for (const auto& guild : row.folder->rows()) guilds += (guilds.empty() ? "" : " ") + guild.key.toStdString();
      entries.push_back("folder " + row.name.toStdString() + " [" + guilds + "]");
    }
    return entries;
  }

  std::vector<std::string> identifiedWith() {
    std::vector<std::string> tokens;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::identify))
      tokens.emplace_back(frame->d.at("token").as_string());
    return tokens;
  }
  std::size_t voiceStates() {
    std::size_t count = 0;
    for (const auto* frame : service.gateway().framesWithOp(fakeservice::opcode::voiceStateUpdate))
      count += frame->d.at("self_video") == false;
    return count;
  }
  // Waits until the double has `count` voice-state frames, then a moment longer, so that a frame
  // too many would be there too.
  bool voiceStatesReach(std::size_t count) {
    const bool reached = waitUntil([&] { return voiceStates() >= count; }, kReconnectWait);
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    return reached;
  }
  // Ends the session at the double so that the client identifies afresh, and waits for the READY
  // reaction: the only setter of `gatewayConn` is the main window's READY handler, so the phases
  // recorded meanwhile count the reactions.
  void newSession() {
    const std::size_t before = identifiedWith().size();
    phases.clear();
    service.gateway().latest()->invalidateSession(false);
    ASSERT_TRUE(waitUntil([&] { return identifiedWith().size() > before; }, kReconnectWait));
    ASSERT_TRUE(waitForReady());
    settle();
  }
  long readyReactions() const { return std::count(phases.begin(), phases.end(), Phase::gatewayConn); }
  // What the running event loop would have done by now, objects deleted later included.
  static void settle() {
    drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainEvents();
  }

  AccountStoreFixture stored;
  std::unique_ptr<AppTestServices> app;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickWindow> window;
  std::vector<Phase> phases;
};

}  // namespace tarnwick::test
