/*
 * Turns the history's view rules into calls that QML bindings can make. The rules themselves live
 * in free functions; the methods here keep no state and only convert, packing result structs into
 * maps whose keys are the names the views read, and unpacking a QVariant argument before it
 * reaches a rule.
 */
#include "app/history/HistoryViewRules.h"

#include <algorithm>

#include <QVariantList>

#include "app/history/ComposerRules.h"
#include "app/history/HistoryRowRules.h"
#include "app/history/LoFiMessageShape.h"
#include "app/history/ReplyRef.h"

namespace tarnwick {

QVariantMap HistoryViewRules::loFiShape() const {
  const LoFiMessageShape shape = randomLoFiMessageShape(*QRandomGenerator::global());
  QVariantList words;
  for (const double width : shape.wordWidths) words.append(width);
  return {{QStringLiteral("nameOpacity"), shape.nameOpacity},
          {QStringLiteral("nameWidth"), shape.nameWidth},
          {QStringLiteral("wordWidths"), words},
          {QStringLiteral("imageWidth"), shape.image ? shape.image->width() : 0.0},
          {QStringLiteral("imageHeight"), shape.image ? shape.image->height() : 0.0}};
}

double HistoryViewRules::bottomSpacer(double messageInputHeight, bool showingInfoBar) const {
  return historyBottomClearance(messageInputHeight, showingInfoBar);
}

bool HistoryViewRules::composerHasContent(const QString& text, int fileCount) const {
  // The namespace is needed: unqualified, the name would find this method and recurse.
  return tarnwick::composerHasContent(text, fileCount);
}

QVariantMap HistoryViewRules::pendingFileTile(const QUrl& file) const {
  const PendingFileTile tile = tarnwick::pendingFileTile(file);
  return {{QStringLiteral("name"), tile.name},
          {QStringLiteral("mimeType"), tile.mimeType},
          {QStringLiteral("showsImage"), tile.showsImage}};
}

bool HistoryViewRules::replyOffersPingToggle(const QVariant& reply, const QString& currentUserID) const {
  // The type test comes first, because converting an unrelated value would yield a default
  // ReplyRef.
  return reply.canConvert<ReplyRef>() && tarnwick::replyOffersPingToggle(reply.value<ReplyRef>(), currentUserID);
}

bool HistoryViewRules::carriesDroppableFile(const QList<QUrl>& urls) const {
  // One droppable file is enough; an empty list gives false.
  return std::any_of(urls.begin(), urls.end(), isDroppableFile);
}

}  // namespace tarnwick
