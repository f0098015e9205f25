#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractListModel>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Message.h"
#include "app/history/HistoryRowRules.h"

namespace tarnwick {

// The loaded messages of one channel, newest first (row 0 is the newest), with the flags that place
// dividers and gaps around each row. Messages are shared and never changed here: an edit replaces
// the row with a new message. Every replaced row announces all its roles, whatever the messages'
// equality says; a row whose flags change because a neighbour came, went or changed announces
// exactly the flag roles that changed. Main thread only.
class HistoryListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The history belongs to its MessagesViewModel")

 public:
  using MessagePtr = std::shared_ptr<const ambrell::Message>;

  enum Role {
    // The shared message itself, for the views that draw it.
    MessageRole = Qt::UserRole + 1,
    IdRole,
    AuthorNameRole,
    ContentRole,
    ShrunkRole,
    UnreadDividerRole,
    GapRole,
    DayDividerRole,
    // The day divider's text: the message's day in the model's time zone, in the locale's long date
    // form, without a time.
    DayTextRole,
    MentionedRole,
  };
  Q_ENUM(Role)

  // Days are those of `zone` (the user's, in the application).
  explicit HistoryListModel(QTimeZone zone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const MessagePtr& at(std::size_t row) const { return rows_[row].message; }
  const HistoryRowFlags& flagsAt(std::size_t row) const { return rows_[row].flags; }
  std::vector<MessagePtr> messages() const;

  const HistoryRowContext& context() const { return context_; }
  void setContext(HistoryRowContext context);

  // The message becomes the newest; an already loaded id is not looked for.
  void insertNewest(MessagePtr message);
  // Appends older messages, newest first, after the oldest loaded one.
  void appendOlder(const std::vector<MessagePtr>& page);
  // Replaces the newest row with that id by what `edit` makes of its message; false without one.
  bool replaceNewest(std::string_view id, const std::function<MessagePtr(const ambrell::Message&)>& edit);
  // Removes every row of each id.
  void removeIDs(const std::vector<std::string>& ids);
  void clear();

 private:
  struct Row {
    MessagePtr message;
    // The id's hash, so that finding an id among many rows compares numbers first.
    std::size_t idHash = 0;
    qint64 day = 0;
    HistoryRowFlags flags;
  };

  Row makeRow(MessagePtr message);
  HistoryRowFlags flagsFor(std::size_t row) const;
  // Recomputes the flags of the rows in [first, last] that exist and announces those that changed.
  void refreshFlags(std::size_t first, std::size_t last);

  LocalDays days_;
  HistoryRowContext context_;
  std::deque<Row> rows_;
};

}  // namespace tarnwick
