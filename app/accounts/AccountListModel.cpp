/*
 * Turns the stored account list into rows for QML and passes a row's two actions on to the
 * functions of AccountActions.h. The services come through the constructor or, for an object that
 * QML creates, in componentComplete; until then no rows are built and both actions return without
 * effect. From then on a change of the store or of the current user rebuilds the whole list in
 * refresh.
 */
#include "app/accounts/AccountListModel.h"

#include <algorithm>

#include <QPointer>

#include "app/accounts/AccountActions.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/profiles/UserTag.h"

namespace tarnwick {

AccountListModel::AccountListModel(QObject* parent) : KeyedListModel(parent) {}

AccountListModel::AccountListModel(AccountServices& services, QObject* parent) : KeyedListModel(parent) {
  attach(services);
}

// QML has set the initial properties by now, so the first refresh can already mark the current
// account. Services given to the constructor are kept.
void AccountListModel::componentComplete() {
  if (!services_) attach(AccountServices::of(this));
}

void AccountListModel::attach(AccountServices& services) {
  services_ = &services;
  connect(&services.accounts(), &AccountSwitcher::accountsChanged, this, &AccountListModel::refresh);
  refresh();
}

void AccountListModel::setCurrentUserID(const QString& id) {
  if (id == currentUserID_) return;
  currentUserID_ = id;
  Q_EMIT currentUserIDChanged();
  if (services_) refresh();
}

// Needs services_ to be set; setCurrentUserID therefore checks it first, and attach sets it before
// connecting.
void AccountListModel::refresh() {
  const auto& accounts = services_->accounts().accounts();
  std::vector<AccountListRow> rows;
  rows.reserve(accounts.size());
  for (const AccountMeta& meta : accounts) {
    const QString id = QString::fromStdString(meta.id);
    // The store keeps one record per id; a second one would be the same account.
    if (std::any_of(rows.begin(), rows.end(), [&](const AccountListRow& row) { return row.key == id; })) continue;
    rows.push_back({id, QString::fromStdString(meta.name), shownTag(meta.discrim), meta.avatar,
                    !currentUserID_.isEmpty() && id == currentUserID_, true});
  }
  // This waits until the loop is over because the last stored record may be a skipped duplicate:
  // ids 1, 2, 1 give two rows, and row 2 loses its divider.
  if (!rows.empty()) rows.back().dividerBelow = false;
  applyRows(std::move(rows));
}

QVariant AccountListModel::data(const QModelIndex& index, int role) const {
  const AccountListRow* row = rowAt(index);
  if (!row) return {};
  switch (role) {
    case IdRole: return row->key;
    case NameRole: return row->name;
    case TagRole: return row->tag;
    case AvatarRole: return row->avatar;
    case IsCurrentRole: return row->isCurrent;
    case DividerBelowRole: return row->dividerBelow;
    default: return {};
  }
}

QHash<int, QByteArray> AccountListModel::roleNames() const {
  return {{IdRole, "accountID"}, {NameRole, "name"},           {TagRole, "tag"},
          {AvatarRole, "avatar"}, {IsCurrentRole, "isCurrent"}, {DividerBelowRole, "dividerBelow"}};
}

// The divider is compared too, since a row's neighbours can change it: an account added after the
// last row gives that row a divider.
QList<int> AccountListModel::changedRoles(const AccountListRow& shown, const AccountListRow& next) const {
  QList<int> roles;
  if (shown.name != next.name) roles.append(NameRole);
  if (shown.tag != next.tag) roles.append(TagRole);
  if (shown.avatar != next.avatar) roles.append(AvatarRole);
  if (shown.isCurrent != next.isCurrent) roles.append(IsCurrentRole);
  if (shown.dividerBelow != next.dividerBelow) roles.append(DividerBelowRole);
  return roles;
}

void AccountListModel::switchTo(const QString& id) {
  if (services_ && switchToAccount(*services_, id.toStdString())) Q_EMIT switched();
}

// The callback holds a guarded pointer because the logout can outlast this model. It runs only
// when another account has taken over, so logging out the last one emits no switched signal.
void AccountListModel::logOut(const QString& id) {
  if (!services_) return;
  const bool isCurrent = !currentUserID_.isEmpty() && id == currentUserID_;
  QPointer<AccountListModel> list(this);
  logOutAccount(*services_, id.toStdString(), isCurrent, [list] {
    if (list) Q_EMIT list->switched();
  });
}

}  // namespace tarnwick
