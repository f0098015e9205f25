/*
 * Keeps a channel's messages as rows with the newest at row 0, and reports each change through the
 * Qt model's signals. New messages enter at the front and older pages at the back. A row's flags
 * depend on its message, the next older row (row + 1) and the shared context, so a change at row n
 * also means refreshing row n - 1. makeRow fills in what the message alone decides; flagsFor needs
 * the row to be in its place in rows_ already.
 */
#include "app/history/HistoryListModel.h"

#include <algorithm>

#include <QDate>
#include <QLocale>

namespace tarnwick {

namespace {

// Different ids can share a hash, so a match only narrows a search and the ids themselves are
// compared afterwards.
std::size_t idHash(std::string_view id) { return std::hash<std::string_view>{}(id); }

// refreshFlags neither stores nor announces flags for which this list is empty, so a field added
// to HistoryRowFlags needs its own comparison here.
QList<int> changedFlagRoles(const HistoryRowFlags& before, const HistoryRowFlags& after) {
  QList<int> roles;
  if (before.shrunk != after.shrunk) roles.append(HistoryListModel::ShrunkRole);
  if (before.unreadDivider != after.unreadDivider) roles.append(HistoryListModel::UnreadDividerRole);
  if (before.gap != after.gap) roles.append(HistoryListModel::GapRole);
  if (before.dayDivider != after.dayDivider) roles.append(HistoryListModel::DayDividerRole);
  if (before.mentioned != after.mentioned) roles.append(HistoryListModel::MentionedRole);
  return roles;
}

}  // namespace

HistoryListModel::HistoryListModel(QTimeZone zone, QObject* parent) : QAbstractListModel(parent), days_(std::move(zone)) {}

int HistoryListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Row& row = rows_[std::size_t(index.row())];
  const ambrell::Message& message = *row.message;
  switch (role) {
    case MessageRole: return QVariant::fromValue(row.message);
    case IdRole: return QString::fromStdString(message.id());
    case AuthorNameRole: return QString::fromStdString(message.author().username);
    case ContentRole: return QString::fromStdString(message.content());
    case ShrunkRole: return row.flags.shrunk;
    case UnreadDividerRole: return row.flags.unreadDivider;
    case GapRole: return row.flags.gap;
    case DayDividerRole: return row.flags.dayDivider;
    // The day was already converted to the model's time zone in makeRow, so only the locale
    // matters here.
    case DayTextRole: return QLocale().toString(QDate::fromJulianDay(row.day), QLocale::LongFormat);
    case MentionedRole: return row.flags.mentioned;
    default: return {};
  }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
  return {{MessageRole, "message"},         {IdRole, "messageID"},   {AuthorNameRole, "authorName"},
          {ContentRole, "content"},         {ShrunkRole, "shrunk"},  {UnreadDividerRole, "unreadDivider"},
          {GapRole, "gap"},                 {DayDividerRole, "dayDivider"}, {DayTextRole, "dayText"},
          {MentionedRole, "mentioned"}};
}

std::vector<HistoryListModel::MessagePtr> HistoryListModel::messages() const {
  std::vector<MessagePtr> all;
  all.reserve(rows_.size());
  for (const Row& row : rows_) all.push_back(row.message);
  return all;
}

void HistoryListModel::setContext(HistoryRowContext context) {
  context_ = std::move(context);
  if (!rows_.empty()) refreshFlags(0, rows_.size() - 1);
}

// The hash and the day are read before the move, which leaves `message` null. The flags keep their
// defaults until the row stands in rows_.
HistoryListModel::Row HistoryListModel::makeRow(MessagePtr message) {
  Row row;
  row.idHash = idHash(message->id());
  row.day = days_.dayOf(message->timestamp());
  row.message = std::move(message);
  return row;
}

HistoryRowFlags HistoryListModel::flagsFor(std::size_t row) const {
  const Row& current = rows_[row];
  // The oldest row has no older neighbour; historyRowFlags then returns before it looks at the day
  // 0 passed in its place.
  const Row* older = row + 1 < rows_.size() ? &rows_[row + 1] : nullptr;
  return historyRowFlags(*current.message, current.day, older ? older->message.get() : nullptr, older ? older->day : 0,
                         context_);
}

void HistoryListModel::refreshFlags(std::size_t first, std::size_t last) {
  if (rows_.empty()) return;
  last = std::min(last, rows_.size() - 1);
  for (std::size_t row = first; row <= last; ++row) {
    const HistoryRowFlags flags = flagsFor(row);
    const QList<int> roles = changedFlagRoles(rows_[row].flags, flags);
    if (roles.isEmpty()) continue;
    // Stored before the signal, because a view may call data() while it handles dataChanged.
    rows_[row].flags = flags;
    const QModelIndex changed = index(int(row));
    Q_EMIT dataChanged(changed, changed, roles);
  }
}

void HistoryListModel::insertNewest(MessagePtr message) {
  beginInsertRows({}, 0, 0);
  rows_.push_front(makeRow(std::move(message)));
  // Computed after the push, since flagsFor reads row 1 as the older neighbour, and before
  // endInsertRows, so that views find finished flags. The former newest row keeps its older
  // neighbour and needs no refresh.
  rows_.front().flags = flagsFor(0);
  endInsertRows();
}

void HistoryListModel::appendOlder(const std::vector<MessagePtr>& page) {
  if (page.empty()) return;
  const std::size_t first = rows_.size();
  // Qt expects the last inserted row, not a count: with 50 rows loaded, a page of 50 is announced
  // as rows 50 to 99.
  beginInsertRows({}, int(first), int(first + page.size() - 1));
  for (const MessagePtr& message : page) rows_.push_back(makeRow(message));
  // A second pass, because the flags of each new row depend on the row appended after it.
  for (std::size_t row = first; row < rows_.size(); ++row) rows_[row].flags = flagsFor(row);
  endInsertRows();
  // The former oldest row now has an older neighbour.
  if (first > 0) refreshFlags(first - 1, first - 1);
}

bool HistoryListModel::replaceNewest(std::string_view id, const std::function<MessagePtr(const ambrell::Message&)>& edit) {
  const std::size_t hash = idHash(id);
  // The search starts at row 0, so of several rows with the same id the newest is the one
  // replaced.
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const Row& row) { return row.idHash == hash && row.message->id() == id; });
  if (found == rows_.end()) return false;
  const std::size_t row = std::size_t(found - rows_.begin());
  // `edit` must not return null, as its result is read at once. The hash and day are derived again
  // because the new message may carry another id or time.
  found->message = edit(*found->message);
  found->idHash = idHash(found->message->id());
  found->day = days_.dayOf(found->message->timestamp());
  found->flags = flagsFor(row);
  const QModelIndex changed = index(int(row));
  // Without a list of roles, Qt takes every role as changed.
  Q_EMIT dataChanged(changed, changed);
  // The newer neighbour's continuation depends on this message's author.
  if (row > 0) refreshFlags(row - 1, row - 1);
  return true;
}

void HistoryListModel::removeIDs(const std::vector<std::string>& ids) {
  if (ids.empty() || rows_.empty()) return;
  std::vector<std::size_t> hashes;
  hashes.reserve(ids.size());
  for (const std::string& id : ids) hashes.push_back(idHash(id));
  std::sort(hashes.begin(), hashes.end());
  std::vector<std::size_t> doomed;
  std::size_t position = 0;
  for (const Row& row : rows_) {
    // The binary search over hashes dismisses most rows cheaply; only a row whose hash matches is
    // compared with the ids one by one.
    if (std::binary_search(hashes.begin(), hashes.end(), row.idHash) &&
        std::find(ids.begin(), ids.end(), row.message->id()) != ids.end()) {
      doomed.push_back(position);
    }
    ++position;
  }
  // From the oldest up, so that the positions still to remove stay where they are.
  std::vector<std::size_t> newerNeighbours;
  for (auto row = doomed.rbegin(); row != doomed.rend(); ++row) {
    beginRemoveRows({}, int(*row), int(*row));
    rows_.erase(rows_.begin() + std::ptrdiff_t(*row));
    endRemoveRows();
    // Removing an older row moves nothing newer, but each neighbour noted so far is older than or
    // equal to the row erased now. Example: for rows 2 and 3, erasing 3 notes 2; erasing 2 shifts
    // that note to 1 and notes 1 again. The second refresh of row 1 then finds no change.
    for (std::size_t& neighbour : newerNeighbours) --neighbour;
    if (*row > 0) newerNeighbours.push_back(*row - 1);
  }
  // Each row just newer than a removed one has a new older neighbour (or became the oldest).
  for (const std::size_t row : newerNeighbours) {
    // When rows 1 and 0 are both removed, the note 0 is decremented and wraps to a huge unsigned
    // value, which this test drops.
    if (row < rows_.size()) refreshFlags(row, row);
  }
}

void HistoryListModel::clear() {
  if (rows_.empty()) return;
  beginResetModel();
  rows_.clear();
  endResetModel();
}

}  // namespace tarnwick
