#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The history's view rules, for the views' bindings.
class HistoryViewRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // A new random placeholder row: nameOpacity, nameWidth, wordWidths (a list), and imageWidth and
  // imageHeight (0 without an image block).
  Q_INVOKABLE QVariantMap loFiShape() const;
  // The room under the newest message (historyBottomClearance).
  Q_INVOKABLE double bottomSpacer(double messageInputHeight, bool showingInfoBar) const;
  Q_INVOKABLE bool composerHasContent(const QString& text, int fileCount) const;
  // A pending file's tile (pendingFileTile): name, mimeType and showsImage.
  Q_INVOKABLE QVariantMap pendingFileTile(const QUrl& file) const;
  // Whether the reply bar offers its mention toggle for `reply` (a ReplyRef).
  Q_INVOKABLE bool replyOffersPingToggle(const QVariant& reply, const QString& currentUserID) const;
  // Whether a drag carries a file that a drop may attach (isDroppableFile).
  Q_INVOKABLE bool carriesDroppableFile(const QList<QUrl>& urls) const;
};

}  // namespace tarnwick
