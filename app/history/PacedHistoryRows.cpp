/*
 * Mirrors the first shown_ rows of the source model and lengthens that prefix share by share.
 * Window frames and an idle timer both lead to showShare(), which picks and inserts the next rows.
 * afterChange() must follow whenever shown_ or the source's size changes, because it runs the
 * timer and reports allShown. The source's own signals are passed on, cut to the prefix.
 */
#include "app/history/PacedHistoryRows.h"

#include <algorithm>

#include <QQmlIncubationController>

namespace tarnwick {

PacedHistoryRows::PacedHistoryRows(HistoryListModel& source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {
  idleShares_.setInterval(kIdleShareMs);
  connect(&idleShares_, &QTimer::timeout, this, &PacedHistoryRows::idleTick);

  connect(&source_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
    // An insert at or past the end of the prefix is left to later shares. With shown_ at 10, rows
    // 3 to 5 give 3 and rows 10 to 12 give 0.
    changingShownRows_ = first < shown_ ? last - first + 1 : 0;
    if (changingShownRows_ > 0) beginInsertRows({}, first, last);
  });
  connect(&source_, &QAbstractItemModel::rowsInserted, this, [this] {
    if (changingShownRows_ > 0) {
      shown_ += changingShownRows_;
      endInsertRows();
    } else if (shown_ == 0) {
      showShare();
    }
    afterChange();
  });
  connect(&source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
    // Only the shown part of a removal is announced. With shown_ at 10, removing rows 8 to 14
    // gives min(14, 9) - 8 + 1 = 2, so rows 8 and 9.
    changingShownRows_ = first < shown_ ? std::min(last, shown_ - 1) - first + 1 : 0;
    if (changingShownRows_ > 0) beginRemoveRows({}, first, first + changingShownRows_ - 1);
  });
  connect(&source_, &QAbstractItemModel::rowsRemoved, this, [this] {
    if (changingShownRows_ > 0) {
      shown_ -= changingShownRows_;
      endRemoveRows();
    }
    afterChange();
  });
  connect(&source_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            if (topLeft.row() >= shown_) return;
            Q_EMIT dataChanged(index(topLeft.row()), index(std::min(bottomRight.row(), shown_ - 1)), roles);
          });
  connect(&source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&source_, &QAbstractItemModel::modelReset, this, [this] {
    // Views that read the model at the end of the reset find it empty; the first share then
    // arrives as an ordinary insert.
    shown_ = 0;
    endResetModel();
    showShare();
    afterChange();
  });
  showShare();
  afterChange();
}

int PacedHistoryRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant PacedHistoryRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == TextLengthRole) return QVariant::fromValue(int(textLength(*source_.at(std::size_t(index.row())))));
  return source_.data(source_.index(index.row()), role);
}

QHash<int, QByteArray> PacedHistoryRows::roleNames() const {
  QHash<int, QByteArray> names = source_.roleNames();
  names.insert(TextLengthRole, "textLength");
  return names;
}

qsizetype PacedHistoryRows::textLength(const ambrell::Message& message) {
  auto length = qsizetype(message.content().size());
  for (const ambrell::Embed& embed : message.embeds()) {
    if (embed.title) length += qsizetype(embed.title->size());
    if (embed.description) length += qsizetype(embed.description->size());
    if (!embed.fields) continue;
    for (const ambrell::EmbedField& field : *embed.fields) length += qsizetype(field.name.size() + field.value.size());
  }
  return length;
}

void PacedHistoryRows::setWindow(QQuickWindow* window) {
  if (window == window_) return;
  disconnect(frames_);
  window_ = window;
  // Emitted on this thread, before each frame's items are laid out: a share shown here is made in
  // that frame.
  if (window_) frames_ = connect(window_, &QQuickWindow::afterAnimating, this, &PacedHistoryRows::frameStarted);
  Q_EMIT windowChanged();
}

void PacedHistoryRows::frameStarted() {
  frameSinceIdleTick_ = true;
  // With framesBeforeNextShare_ at 3, two frames return here and the third shows a share.
  if (allShown_ || ++framesSinceShare_ < framesBeforeNextShare_) return;
  showShare();
  afterChange();
}

void PacedHistoryRows::idleTick() {
  const bool framesCame = frameSinceIdleTick_;
  frameSinceIdleTick_ = false;
  if (framesCame) return;
  showShare();
  afterChange();
}

bool PacedHistoryRows::incubating() const {
  const QQmlIncubationController* controller = engine_ ? engine_->incubationController() : nullptr;
  return controller && controller->incubatingObjectCount() > 0;
}

void PacedHistoryRows::showShare() {
  const int count = int(source_.size());
  if (shown_ >= count) return;
  // A held attempt leaves framesSinceShare_ alone, so the next frame tries again. After 60 held
  // attempts the next one shows rows even if the engine is still busy.
  if (incubating() && heldShares_ < kMostHeldShares) {
    ++heldShares_;
    return;
  }
  heldShares_ = 0;
  framesSinceShare_ = 0;
  // The row that reaches the weight is still taken. Rows of 400 characters weigh 700 each, so
  // three make a share of 2100 and the next frame may bring more. One row of 2700 characters
  // weighs 3000, which counts as heavy.
  int next = shown_;
  qsizetype weight = 0;
  while (next < count && weight < kShareWeight) weight += kRowWeight + textLength(*source_.at(std::size_t(next++)));
  // A share of short rows passes its weight by a short row at most.
  framesBeforeNextShare_ = weight >= kShareWeight + kShareWeight / 2 ? kFramesAfterHeavyShare : 1;
  beginInsertRows({}, shown_, next - 1);
  shown_ = next;
  endInsertRows();
}

void PacedHistoryRows::afterChange() {
  const bool allShown = shown_ >= int(source_.size());
  if (allShown) {
    idleShares_.stop();
  } else if (!idleShares_.isActive()) {
    // A running timer is left alone, since starting it again would put its tick off with each
    // change.
    frameSinceIdleTick_ = false;
    idleShares_.start();
  }
  if (allShown != allShown_) {
    allShown_ = allShown;
    Q_EMIT allShownChanged();
  }
}

}  // namespace tarnwick
