#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "app/history/HistoryListModel.h"

namespace tarnwick {

// The rows of a history as its list shows them: a block of rows that comes together (a page, a
// channel's rows) is shown a share at a time until every row is shown. A list makes every row that
// fits in its view in one frame, and a row of long rich text takes tens of milliseconds to make: a
// screen of such rows at once would hold the window for a fraction of a second.
//
// A share is as many rows as weigh `kShareWeight`, and at least one: a row weighs the characters of
// text it lays out, plus `kRowWeight` for the parts every row makes (about what laying out that
// many characters costs). The first share of a block that comes to an empty list is shown at once,
// the next with the next frame of the list's window. After a share half again as heavy as
// `kShareWeight` (a long row) the next waits `kFramesAfterHeavyShare` frames: its rows fade in from nothing, so
// they are first drawn a frame or two after the one that made them, and that drawing should not
// fall in the frame that makes the next share. Without frames (no window, or one that draws
// nothing) a share comes every `kIdleShareMs`.
//
// While the list's engine makes objects in the background (the window's content, read after its
// first frame), rows would be made that way too, each before its parts, and the list would make
// every one of them at a height it does not keep: shares wait for that to end, for
// `kMostHeldShares` chances at most. Rows already shown follow the history's inserts, removals and
// changes as they come, so a new message is shown with no wait. Main thread only.
class PacedHistoryRows : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The shown rows belong to their MessagesViewModel")
  // Every row of the history is shown.
  Q_PROPERTY(bool allShown READ allShown NOTIFY allShownChanged)
  // The window the list is drawn in, whose frames pace the shares.
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  static constexpr qsizetype kShareWeight = 2000;
  static constexpr qsizetype kRowWeight = 300;
  static constexpr int kFramesAfterHeavyShare = 3;
  static constexpr int kIdleShareMs = 50;
  static constexpr int kMostHeldShares = 60;

  enum Role {
    // The characters of text the row lays out (textLength()), beside the history's own roles.
    TextLengthRole = HistoryListModel::MentionedRole + 1,
  };

  explicit PacedHistoryRows(HistoryListModel& source, QObject* parent = nullptr);

  bool allShown() const { return allShown_; }
  QQuickWindow* window() const { return window_; }
  void setWindow(QQuickWindow* window);
  // Shares wait while `engine` makes objects in the background.
  void holdWhileIncubating(QQmlEngine* engine) { engine_ = engine; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The characters of text a row of `message` lays out: its content and its embeds' texts.
  static qsizetype textLength(const ambrell::Message& message);

 Q_SIGNALS:
  void allShownChanged();
  void windowChanged();

 private:
  void frameStarted();
  void idleTick();
  void showShare();
  void afterChange();
  bool incubating() const;

  HistoryListModel& source_;
  QPointer<QQmlEngine> engine_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection frames_;
  int shown_ = 0;
  bool allShown_ = true;
  // The rows of the history's current insert or removal that are among the shown ones.
  int changingShownRows_ = 0;
  int framesSinceShare_ = 0;
  int framesBeforeNextShare_ = 1;
  bool frameSinceIdleTick_ = false;
  int heldShares_ = 0;
  QTimer idleShares_;
};

}  // namespace tarnwick
