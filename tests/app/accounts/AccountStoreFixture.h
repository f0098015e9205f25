#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "AmbrellCore/models/CurrentUser.h"
#include "app/accounts/AccountMeta.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/Keychain.h"
#include "app/core/Preferences.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestKeychain.h"

namespace tarnwick::test {

// One launch of the account store: its keychain and the store, which starts reading its tokens as
// main() has it do; unless asked not to, the launch waits for that read.
struct AccountStoreLaunch {
  AccountStoreLaunch(Preferences& preferences, const QString& scope, bool awaitTokens)
      : keychain(scope), accounts(keychain, preferences) {
    accounts.readStoredTokens();
    if (awaitTokens) waitUntil([this] { return accounts.tokensRead(); }, std::chrono::milliseconds(10000));
  }
  Keychain keychain;
  AccountSwitcher accounts;
};

// Preferences and a keychain scope that outlive single launches, with ways to put stored state in
// place before a launch and to read what a launch left behind.
struct AccountStoreFixture {
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  QString scope = uniqueKeychainScope();

  // Ends the previous launch (its keychain writes finish first) and starts the next one.
  AccountStoreLaunch& launch(bool awaitTokens = true) {
    if (current) waitForKeychain(current->keychain);
    current.reset();
    current = std::make_unique<AccountStoreLaunch>(preferences, scope, awaitTokens);
    return *current;
  }
  std::unique_ptr<AccountStoreLaunch> current;

  static AccountMeta record(const std::string& id, const std::string& name = "user") {
    return AccountMeta{id, "0001", name, QUrl(QStringLiteral("https://cdn.example/avatars/") + QString::fromStdString(id))};
  }
  // The record the store keeps for user(id) as it is now.
  static AccountMeta userRecord(const std::string& id) { return AccountMeta::forUser(user(id)); }
  static ambrell::CurrentUser user(const std::string& id, const std::string& name = "user", const std::string& discrim = "0001") {
    ambrell::CurrentUser user;
    user.id = id;
    user.username = name;
    user.discriminator = discrim;
    return user;
  }

  void storeRecords(const std::vector<AccountMeta>& records) {
    preferences.setValue(AccountSwitcher::META_KEY, encodeAccountList(records));
  }
  void storeKeychainItem(const QString& key, const QByteArray& data) {
    Keychain keychain(scope);
    keychain.save(key, data);
    waitForKeychain(keychain);
  }
  void storeTokens(const std::map<std::string, std::string>& tokens) {
    QJsonObject object;
    for (const auto& [id, token] : tokens) object.insert(QString::fromStdString(id), QString::fromStdString(token));
    storeKeychainItem(AccountSwitcher::tokenKeychainKey, QJsonDocument(object).toJson(QJsonDocument::Compact));
  }

  // What is stored now (the current launch's writes finished first).
  std::vector<std::string> storedRecordIDs() {
    std::vector<std::string> ids;
    for (const auto& account : decodeAccountList(preferences.value(AccountSwitcher::META_KEY).toByteArray()))
      ids.push_back(account.id);
    return ids;
  }
  // None when the keychain holds no token object.
  std::optional<std::map<std::string, std::string>> storedTokens() {
    if (current) waitForKeychain(current->keychain);
    PreloadedKeychain keychain(scope);
    const auto data = keychain.loadData(AccountSwitcher::tokenKeychainKey);
    if (!data) return std::nullopt;
    std::map<std::string, std::string> tokens;
    const QJsonObject object = QJsonDocument::fromJson(*data).object();
    for (auto it = object.begin(); it != object.end(); ++it) tokens[it.key().toStdString()] = it.value().toString().toStdString();
    return tokens;
  }
  bool keychainHas(const QString& key) {
    if (current) waitForKeychain(current->keychain);
    PreloadedKeychain keychain(scope);
    return keychain.state(key) == Keychain::ReadState::found;
  }
  std::optional<std::string> activeAccount() const {
    const QVariant value = preferences.value(AccountSwitcher::ACTIVE_KEY);
    return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
  }
};

inline std::vector<std::string> idsOf(const std::vector<AccountMeta>& accounts) {
  std::vector<std::string> ids;
  for (const auto& account : accounts) ids.push_back(account.id);
  return ids;
}

inline std::optional<std::string> revealed(const std::optional<ambrell::Secret>& token) {
  return token ? std::optional(token->reveal()) : std::nullopt;
}

}  // namespace tarnwick::test
