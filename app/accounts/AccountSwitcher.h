#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/util/Secret.h"
#include "app/accounts/AccountMeta.h"
#include "app/core/QmlServices.h"

namespace tarnwick {

class Keychain;
class Preferences;

// Every account the user has signed in with on this machine: their display records (`accounts`, in
// display order, stored in the preferences under "accountsMeta"), their tokens (one JSON object of id
// to token in the keychain item "authTokens"; never in the preferences, a file or a log) and the
// active account's id ("activeAcct"). One per process.
//
// The store reads its keychain items when asked (readStoredTokens), and the main window does not
// wait for them: until they are read (`tokensRead`), the tokens are unknown, as with a locked keychain
// below, and this run's token changes wait for the read and are then applied to what it found.
//
// When the keychain cannot be read at start (locked, its unlock prompt dismissed, no Secret Service,
// or "authTokens" missing while records exist), the stored tokens are unknown, not empty: no record
// is dropped for lack of a token and the token object is never written whole. The first write asks
// the keychain again; once it reads, only this run's additions and removals are applied to what it
// holds, so no other account's token is lost. Until then, new tokens are kept for this run only.
// Main thread only.
class AccountSwitcher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static inline const QString META_KEY = QStringLiteral("accountsMeta");
  static inline const QString ACTIVE_KEY = QStringLiteral("activeAcct");
  static inline const QStringList keyPrefixesToRemove = {QStringLiteral("lastCh."), QStringLiteral("lastSelectedGuild")};
  // Keychain items: the token object, and the single token that older versions kept.
  static inline const QString tokenKeychainKey = QStringLiteral("authTokens");
  static inline const QString legacyTokenKeychainKey = QStringLiteral("authToken");

  AccountSwitcher(Keychain& keychain, Preferences& preferences, QObject* parent = nullptr);

  static AccountSwitcher* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<AccountSwitcher>(engine); }

  const std::vector<AccountMeta>& accounts() const { return accounts_; }
  // The token of a sign-in in progress: set by the login screen, taken by the next onSignedIn().
  // `addsAccount`: the sign-in adds an account beside the stored ones (the add-account sheet) rather
  // than taking the main window's place (the login screen).
  const std::optional<ambrell::Secret>& pendingToken() const { return pendingToken_; }
  void setPendingToken(std::optional<ambrell::Secret> token, bool addsAccount = false) {
    pendingToken_ = std::move(token);
    pendingTokenAddsAccount_ = pendingToken_ && addsAccount;
  }
  bool pendingTokenAddsAccount() const { return pendingTokenAddsAccount_; }
  // The service refused the pending token: it is no longer pending, and is remembered (for this run,
  // in memory only) as refused, so that a page handing it out again is not believed twice.
  // Announces `pendingTokenRefused`.
  void refusePendingToken();
  // Whether the token is one the service refused in this run.
  bool wasRefused(const ambrell::Secret& token) const;
  // By account id: what the keychain held at start (when it could be read) and this run's changes.
  const std::map<std::string, ambrell::Secret>& tokens() const { return tokens_; }
  // Starts reading both keychain items into the keychain's mirror; once per store.
  void readStoredTokens();
  // Whether the keychain's answer to that read has come (whatever it was).
  bool tokensRead() const { return tokensRead_; }
  // Whether the keychain's token object has been read; false until then, and while it is locked or
  // unavailable.
  bool tokensKnown() const { return tokensKnown_; }

  // The token to connect with: the older versions' single token while it exists, else the active
  // account's, else the first account's. An account whose token is known to be gone leaves the list
  // (in memory) and gives none.
  std::optional<ambrell::Secret> getActiveToken();
  // After every READY: keeps the pending (or the older versions') token under the user's id, adds or
  // refreshes the user's record, drops duplicates and records without a token, puts the user first.
  // A pending token also makes the user the active account.
  void onSignedIn(const ambrell::CurrentUser& user);
  // The service refused the active account's token: forgets it and activates the first remaining one.
  void invalidate();
  // Forgets the account (its token, then its record; the next account becomes active when it was the
  // active one) and then logs its token out at the service with a client of its own. Does nothing for
  // an account without a token. Never fails; a failed request is logged.
  QCoro::Task<void> logOut(std::string id);
  // Clears the account-specific preferences, then stores the id as the active one (none removes it).
  void setActiveAccount(const std::optional<std::string>& id);
  // Removes the preferences that describe one account's view ("lastCh.*", "lastSelectedGuild*").
  Q_INVOKABLE void clearAccountSpecificPrefKeys();
  // The id stored under "activeAcct", if any.
  std::optional<std::string> activeAccountID() const;
  // The stored account whose token this is, if any.
  std::optional<std::string> accountWithToken(const ambrell::Secret& token) const;
  // Reads the token object back from the keychain, after every write requested before, and tells
  // whether it holds this run's token of the account; `done` is not called once `context` is gone.
  void checkTokenStored(const std::string& id, QObject* context, std::function<void(bool stored)> done);

 Q_SIGNALS:
  void accountsChanged();
  // The read of the stored tokens has ended: `tokensRead` is true from now on.
  void storedTokensRead();
  // A sign-in's token was refused (refusePendingToken); whether it was adding an account.
  void pendingTokenRefused(bool addedAccount);
  // A READY came for a sign-in's token (onSignedIn took it): the account's id, and whether the
  // sign-in added an account beside the stored ones.
  void signedInWithNewToken(const QString& id, bool addedAccount);

 private:
  void loadAccounts();
  void writeAccounts();
  // The read of the stored tokens has ended: takes what it found, with this run's changes applied.
  void takeStoredTokens();
  void writeTokenCache();
  void mergeStoredTokens();
  // Applies this run's unstored changes to `tokens` and forgets them; whether there were any.
  bool takeUnstoredTokenChanges(std::map<std::string, ambrell::Secret>& tokens);
  void setToken(const std::string& id, const ambrell::Secret& token);
  void removeToken(const std::string& id);
  // Removes every record with the id; whether one was there.
  bool removeRecords(const std::string& id);

  Keychain& keychain_;
  Preferences& preferences_;
  std::vector<AccountMeta> accounts_;
  std::optional<ambrell::Secret> pendingToken_;
  bool pendingTokenAddsAccount_ = false;
  std::vector<ambrell::Secret> refusedTokens_;
  std::map<std::string, ambrell::Secret> tokens_;
  bool readStarted_ = false;
  bool tokensRead_ = false;
  bool tokensKnown_ = false;
  // While the tokens are unknown: this run's changes by id (a token added, or none for one removed).
  std::map<std::string, std::optional<ambrell::Secret>> unstoredTokenChanges_;
  bool mergeRunning_ = false;
};

}  // namespace tarnwick
