/*
 * Keeps the signed-in accounts, their tokens and the active account's id in step between memory,
 * the preferences and the keychain. Records are loaded in the constructor, while tokens arrive
 * later through readStoredTokens and takeStoredTokens. setToken and removeToken change memory
 * alone, so their callers follow them with writeTokenCache, which waits, saves the whole token
 * object or merges into a fresh keychain read, depending on tokensRead_ and tokensKnown_.
 * onSignedIn, invalidate and logOut combine these steps and announce the outcome by signals.
 */
#include "app/accounts/AccountSwitcher.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/core/AppLog.h"
#include "app/core/CrashReporter.h"
#include "app/core/Keychain.h"
#include "app/core/Preferences.h"

namespace tarnwick {

namespace {

const AppLogger log("AccountSwitcher");

// Plain text replacement instead of printf formatting: "%s" becomes the id, and nothing inside the
// id is read as a format.
std::string withID(const char* format, const std::string& id) {
  return QString::fromLatin1(format).replace(QLatin1String("%s"), QString::fromStdString(id)).toStdString();
}

// The result holds the tokens in clear text, as in {"1":"abc"}, so it must go nowhere but the
// keychain; both callers pass it straight to save.
QByteArray encodeTokens(const std::map<std::string, ambrell::Secret>& tokens) {
  QJsonObject object;
  for (const auto& [id, token] : tokens) object.insert(QString::fromStdString(id), QString::fromStdString(token.reveal()));
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The token object; nothing when the data is not a JSON object of text values.
std::optional<std::map<std::string, ambrell::Secret>> decodeTokens(const QByteArray& data) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  std::map<std::string, ambrell::Secret> tokens;
  const QJsonObject object = document.object();
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    // One value that is not text rejects the whole object: {"1":"abc","2":5} gives nothing, not a
    // map with just "1".
    if (!it.value().isString()) return std::nullopt;
    tokens.emplace(it.key().toStdString(), ambrell::Secret(it.value().toString().toStdString()));
  }
  return tokens;
}

// Length and order count too, so a list whose records merely changed places is not the same.
bool sameList(const std::vector<AccountMeta>& a, const std::vector<AccountMeta>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const AccountMeta& x, const AccountMeta& y) { return x.sameDisplay(y); });
}

}  // namespace

AccountSwitcher::AccountSwitcher(Keychain& keychain, Preferences& preferences, QObject* parent)
    : QObject(parent), keychain_(keychain), preferences_(preferences) {
  loadAccounts();
}

void AccountSwitcher::readStoredTokens() {
  if (std::exchange(readStarted_, true)) return;
  // The callback is given no context object, so the QPointer is what keeps an answer that arrives
  // after the store is gone from touching it.
  keychain_.preload({tokenKeychainKey, legacyTokenKeychainKey}, [self = QPointer<AccountSwitcher>(this)] {
    if (self) self->takeStoredTokens();
  });
}

void AccountSwitcher::loadAccounts() {
  accounts_ = decodeAccountList(preferences_.value(META_KEY).toByteArray());
}

void AccountSwitcher::writeAccounts() { preferences_.setValue(META_KEY, encodeAccountList(accounts_)); }

void AccountSwitcher::takeStoredTokens() {
  tokensRead_ = true;
  bool rewrite = false;
  switch (keychain_.state(tokenKeychainKey)) {
    case Keychain::ReadState::found:
      // Known even when decoding fails below: the item was read, and an undecodable object is
      // replaced by an empty one plus this run's changes.
      tokensKnown_ = true;
      if (auto stored = decodeTokens(*keychain_.loadData(tokenKeychainKey))) {
        tokens_ = std::move(*stored);
      } else {
        log.error("Failed to decode tokens, might be corrupted. Resetting token storage...");
        tokens_.clear();
        rewrite = true;
      }
      break;
    case Keychain::ReadState::absent:
      log.error("Token data doesn't exist in keychain");
      // Records without any token object: more likely a keychain that answered wrongly than tokens
      // that are all gone, so nothing is dropped or overwritten on the strength of it.
      tokensKnown_ = accounts_.empty();
      if (tokensKnown_) tokens_.clear();
      break;
    case Keychain::ReadState::unreadable:
      log.error("Token data cannot be read from the keychain; stored accounts wait until it can");
      break;
  }
  // tokens_ may just have been replaced by the keychain's content, so changes made while the read
  // was running are laid over it here. The call stands left of the || so that it runs even when a
  // rewrite is already due.
  if (tokensKnown_) rewrite = takeUnstoredTokenChanges(tokens_) || rewrite;
  // Changes made before an unreadable answer ask the keychain again, as a write would.
  if (rewrite || !unstoredTokenChanges_.empty()) writeTokenCache();
  // Sent for every outcome, including an unreadable keychain, so a listener has to look at
  // tokensKnown() before it takes a missing token as gone.
  Q_EMIT storedTokensRead();
}

void AccountSwitcher::writeTokenCache() {
  // The read of the stored tokens takes this run's changes when it ends.
  if (!tokensRead_) return;
  // Saving replaces the whole object, which is right only while tokens_ is complete; with unknown
  // tokens it would wipe the other accounts' entries.
  if (tokensKnown_) {
    keychain_.save(tokenKeychainKey, encodeTokens(tokens_));
    return;
  }
  mergeStoredTokens();
}

void AccountSwitcher::mergeStoredTokens() {
  // A merge under way takes every change made until it ends.
  if (mergeRunning_) return;
  mergeRunning_ = true;
  keychain_.reload(tokenKeychainKey, this, [this](Keychain::ReadState state) {
    // Reset before any return, so that after an unreadable answer the next write can start another
    // merge; the changes stay queued for it.
    mergeRunning_ = false;
    if (state == Keychain::ReadState::unreadable) {
      log.error("Tokens cannot be stored while the keychain cannot be read; they are kept for this run");
      return;
    }
    // Stays empty when the item is absent or cannot be decoded; the object saved below then
    // consists of this run's changes alone.
    std::map<std::string, ambrell::Secret> stored;
    if (state == Keychain::ReadState::found) {
      if (auto decoded = decodeTokens(*keychain_.loadData(tokenKeychainKey))) stored = std::move(*decoded);
      else log.error("Failed to decode tokens, might be corrupted. Resetting token storage...");
    }
    takeUnstoredTokenChanges(stored);
    // Replacing tokens_ loses nothing from this run, because the queued changes were applied to
    // `stored` first. From here on, setToken and removeToken stop queuing.
    tokens_ = std::move(stored);
    tokensKnown_ = true;
    log.info("Keychain can be read again; this run's token changes were added to it");
    keychain_.save(tokenKeychainKey, encodeTokens(tokens_));
  });
}

// A queued token overwrites the stored one, and a queued empty value erases it. With tokens {1:a,
// 2:b} and changes {2:none, 3:c}, the result is {1:a, 3:c}. The return value tells the caller
// whether the keychain needs a rewrite.
bool AccountSwitcher::takeUnstoredTokenChanges(std::map<std::string, ambrell::Secret>& tokens) {
  if (unstoredTokenChanges_.empty()) return false;
  for (const auto& [id, change] : unstoredTokenChanges_) {
    if (change) tokens.insert_or_assign(id, *change);
    else tokens.erase(id);
  }
  unstoredTokenChanges_.clear();
  return true;
}

void AccountSwitcher::setToken(const std::string& id, const ambrell::Secret& token) {
  tokens_.insert_or_assign(id, token);
  // The queue keeps one entry per id, so the latest change wins: a token set and then removed
  // leaves a removal.
  if (!tokensKnown_) unstoredTokenChanges_.insert_or_assign(id, token);
}

void AccountSwitcher::removeToken(const std::string& id) {
  tokens_.erase(id);
  // Queued even when tokens_ has no such id: the unread keychain may hold a token for it, which
  // the merge then erases.
  if (!tokensKnown_) unstoredTokenChanges_.insert_or_assign(id, std::nullopt);
}

// Takes out duplicates of the id in one go and signals once, or not at all when nothing matched.
// The preferences are untouched; storing the list is up to writeAccounts.
bool AccountSwitcher::removeRecords(const std::string& id) {
  const auto removed = std::erase_if(accounts_, [&](const AccountMeta& account) { return account.id == id; });
  if (removed > 0) Q_EMIT accountsChanged();
  return removed > 0;
}

std::optional<std::string> AccountSwitcher::activeAccountID() const {
  const QVariant value = preferences_.value(ACTIVE_KEY);
  // An invalid value means that the key is not stored, which differs from a stored empty text.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

// The map is keyed by id, so this scans it in id order; were two accounts to share a token, the id
// that sorts first would be returned.
std::optional<std::string> AccountSwitcher::accountWithToken(const ambrell::Secret& token) const {
  for (const auto& [id, stored] : tokens_)
    if (stored == token) return id;
  return std::nullopt;
}

std::optional<ambrell::Secret> AccountSwitcher::getActiveToken() {
  if (auto legacy = keychain_.load(legacyTokenKeychainKey)) {
    log.info("Found token in old key! Logging in with this token...");
    return ambrell::Secret(legacy->toStdString());
  }
  if (accounts_.empty()) return std::nullopt;
  // The first account is the fallback, and the active id counts only if it has a record. With
  // accounts [1, 2], active "2" picks 2, while active "9" or none picks 1.
  std::string id = accounts_.front().id;
  if (const auto active = activeAccountID();
      active && std::any_of(accounts_.begin(), accounts_.end(), [&](const AccountMeta& a) { return a.id == *active; })) {
    id = *active;
  }
  if (const auto it = tokens_.find(id); it != tokens_.end()) return it->second;
  // Must come before the removal below: a missing token proves that the account is unusable only
  // once the keychain has been read.
  if (!tokensKnown_) {
    log.error(withID("The token of account ID %s is unknown while the keychain cannot be read", id));
    return std::nullopt;
  }
  log.error(withID("Account meta exists for account ID %s, but token was not found in keychain!", id));
  removeRecords(id);
  return std::nullopt;
}

void AccountSwitcher::onSignedIn(const ambrell::CurrentUser& user) {
  // Kept for the comparison at the end, so that the edits below lead to one accountsChanged
  // instead of one each.
  const std::vector<AccountMeta> before = accounts_;

  // Handled before the pending token, so when both exist the pending one is written last and stays
  // under the user's id.
  if (auto legacy = keychain_.load(legacyTokenKeychainKey)) {
    keychain_.remove(legacyTokenKeychainKey);
    setToken(user.id, ambrell::Secret(legacy->toStdString()));
    writeTokenCache();
    log.info("Migrated old token to new storage");
  }

  bool changed = pendingToken_.has_value();
  // Both values are read before setPendingToken resets them, as the signal at the end still needs
  // them.
  const bool signedInWithPendingToken = pendingToken_.has_value();
  const bool addedAccount = pendingTokenAddsAccount_;
  if (pendingToken_) {
    const ambrell::Secret token = *pendingToken_;
    setPendingToken(std::nullopt);
    setToken(user.id, token);
    writeTokenCache();
  }

  const AccountMeta current = AccountMeta::forUser(user);
  const auto isUser = [&](const AccountMeta& account) { return account.id == user.id; };
  if (std::none_of(accounts_.begin(), accounts_.end(), isUser)) {
    accounts_.insert(accounts_.begin(), current);
    changed = true;
  }
  // The search cannot fail, since a missing record was inserted just above. It finds the first
  // record of the user, so any later one counts as the duplicate.
  const std::size_t userIndex = std::size_t(std::find_if(accounts_.begin(), accounts_.end(), isUser) - accounts_.begin());
  if (!accounts_[userIndex].sameDisplay(current)) {
    log.info("User meta for current user is outdated, it will be updated");
    accounts_[userIndex] = current;
    changed = true;
  }

  // Repair: drop later duplicates and, once the tokens are known, records without a token.
  const std::vector<AccountMeta> snapshot = accounts_;
  std::vector<std::string> seen;
  std::size_t removed = 0;
  // Walks the snapshot, because erasing shifts the positions in accounts_; `position - removed`
  // corrects for that. With ids [1, 1, 2, 2], all having tokens, position 1 is erased at index 1
  // and position 3 at index 2, leaving [1, 2].
  for (std::size_t position = 0; position < snapshot.size(); ++position) {
    const std::string& id = snapshot[position].id;
    const bool duplicate = std::find(seen.begin(), seen.end(), id) != seen.end();
    const bool withoutToken = tokensKnown_ && !tokens_.contains(id);
    if (!duplicate && !withoutToken) {
      seen.push_back(id);
      continue;
    }
    // Being the user's first record, it is no duplicate and gets here only for lack of a token. It
    // is kept, and the repair stops, so the records after it stay unchecked.
    if (position == userIndex) {
      log.error("Attempting to remove the current user's meta!");
      break;
    }
    accounts_.erase(accounts_.begin() + std::ptrdiff_t(position - removed));
    ++removed;
    log.error(withID("Found dupe, or no token found in keychain for account %s", id));
    changed = true;
  }

  if (changed) {
    log.error("Fixing account meta inconsistencies");
    writeAccounts();
  }

  if (accounts_.empty()) {
    log.error("Accounts empty! This should never happen!");
  } else {
    auto first = std::find_if(accounts_.begin(), accounts_.end(), isUser);
    if (first == accounts_.end()) first = accounts_.begin();
    // Moves the user's record to the front and shifts those before it by one, keeping their order:
    // [1, 2, 3, 4] with user 3 becomes [3, 1, 2, 4].
    std::rotate(accounts_.begin(), first, first + 1);
    CrashReporter::setUser(user.id);
  }

  // A new sign-in is the account the user wants next time too.
  if (signedInWithPendingToken && activeAccountID() != user.id) setActiveAccount(user.id);

  if (!sameList(before, accounts_)) Q_EMIT accountsChanged();
  // Sent last, so listeners find the list, the tokens and the active id already updated.
  if (signedInWithPendingToken) Q_EMIT signedInWithNewToken(QString::fromStdString(user.id), addedAccount);
}

void AccountSwitcher::checkTokenStored(const std::string& id, QObject* context, std::function<void(bool stored)> done) {
  const auto token = tokens_.find(id);
  if (token == tokens_.end()) {
    // In this case the answer comes before the method returns, so callers must be ready for `done`
    // to run at once.
    done(false);
    return;
  }
  // The token is copied now, so the answer is about the token held at the time of the call, even
  // if this run changes it before the reload ends.
  keychain_.reload(tokenKeychainKey, context, [this, id, expected = token->second, done = std::move(done)](Keychain::ReadState state) {
    if (state != Keychain::ReadState::found) return done(false);
    const auto stored = decodeTokens(*keychain_.loadData(tokenKeychainKey));
    done(stored && stored->contains(id) && stored->at(id) == expected);
  });
}

void AccountSwitcher::refusePendingToken() {
  if (!pendingToken_) return;
  const bool addedAccount = pendingTokenAddsAccount_;
  // Each refused token is remembered once, however often it is refused.
  if (!wasRefused(*pendingToken_)) refusedTokens_.push_back(*pendingToken_);
  setPendingToken(std::nullopt);
  Q_EMIT pendingTokenRefused(addedAccount);
}

bool AccountSwitcher::wasRefused(const ambrell::Secret& token) const {
  return std::find(refusedTokens_.begin(), refusedTokens_.end(), token) != refusedTokens_.end();
}

void AccountSwitcher::invalidate() {
  const auto active = activeAccountID();
  if (!active) return;
  // Token and record go before front() is read below, so the next active account is a remaining
  // one: [1, 2] with 1 active ends with 2 active, and [1] ends with none.
  removeToken(*active);
  writeTokenCache();
  removeRecords(*active);
  std::printf("has accounts? %s\n", accounts_.empty() ? "false" : "true");
  std::fflush(stdout);
  setActiveAccount(accounts_.empty() ? std::nullopt : std::optional(accounts_.front().id));
}

// The id is taken by value because a coroutine can outlive its caller's argument.
QCoro::Task<void> AccountSwitcher::logOut(std::string id) {
  const auto it = tokens_.find(id);
  if (it == tokens_.end()) co_return;
  // Copied before removeToken erases the entry that `it` points to; the request below still needs
  // the token.
  const ambrell::Secret token = it->second;
  removeToken(id);
  writeTokenCache();
  removeRecords(id);
  writeAccounts();
  if (activeAccountID() == id) setActiveAccount(accounts_.empty() ? std::nullopt : std::optional(accounts_.front().id));

  // The account's own token goes with its own client: the shared one may hold another account's.
  ambrell::DiscordREST client;
  client.setToken(token);
  try {
    // The account is already forgotten locally, so a refused or failed request does not bring it
    // back. No member of the store is used after this suspension.
    co_await client.logOut();
  } catch (const ambrell::RequestError& error) {
    log.error("Logging the account out at the service failed", {{"kind", error.what()}});
  }
  CrashReporter::clearUser();
}

void AccountSwitcher::setActiveAccount(const std::optional<std::string>& id) {
  // Cleared on every call, even when the id stays the same, so no view state of the previous
  // account carries over to the next.
  clearAccountSpecificPrefKeys();
  if (id) preferences_.setValue(ACTIVE_KEY, QString::fromStdString(*id));
  else preferences_.remove(ACTIVE_KEY);
}

void AccountSwitcher::clearAccountSpecificPrefKeys() {
  for (const QString& prefix : keyPrefixesToRemove) preferences_.removeWithPrefix(prefix);
}

}  // namespace tarnwick
