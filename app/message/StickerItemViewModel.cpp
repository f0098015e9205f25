/*
 * Backs one drawn sticker. Setting the sticker derives its address; condition, user setting and
 * hover together decide whether it plays; loadDocument moves a vector sticker from Loading to
 * Ready or Failed through the shared documents.
 */
#include "app/message/StickerItemViewModel.h"

#include <QQmlEngine>

#include "app/core/QmlServices.h"
#include "app/message/MessageContentServices.h"
#include "app/message/StickerRules.h"

namespace tarnwick {

StickerDocuments* StickerItemViewModel::documents() {
  if (!documents_) {
    // An object without a QML engine leaves documents_ null, and the next call tries again.
    if (QQmlEngine* engine = qmlEngine(this)) documents_ = &providedInstance<MessageContentServices>(engine)->stickerDocuments();
  }
  return documents_;
}

void StickerItemViewModel::setStickerValue(const QVariant& sticker) {
  sticker_ = sticker.value<ambrell::StickerItem>();
  // An id that gives no address leaves url_ empty, which loadDocument turns into Failed.
  url_ = stickerURL(sticker_, MessageContentServices::cdnBase()).value_or(QUrl());
  Q_EMIT stickerChanged();
}

void StickerItemViewModel::setCondition(StickerPlayCondition::Value condition) {
  if (condition_ == condition) return;
  condition_ = condition;
  Q_EMIT playingChanged();
}

void StickerItemViewModel::setAlwaysAnimate(bool always) {
  if (alwaysAnimate_ == always) return;
  alwaysAnimate_ = always;
  Q_EMIT playingChanged();
}

bool StickerItemViewModel::playing() const { return stickerPlays(condition_, alwaysAnimate_, hovered_); }

void StickerItemViewModel::reportHover(bool entered) {
  if (!stickerTakesHover(condition_, alwaysAnimate_) || hovered_ == entered) return;
  hovered_ = entered;
  Q_EMIT playingChanged();
}

void StickerItemViewModel::loadDocument() {
  if (!isVector() || vectorPhase_ != Loading) return;
  StickerDocuments* source = documents();
  if (url_.isEmpty() || !source) {
    setVectorPhase(Failed);
    return;
  }
  source->load(url_, this, [this, requested = url_](const QByteArray& document) {
    // The answer comes later, when the sticker may have another address. Two calls during Loading
    // both ask, and the second answer is dropped here because the first has settled the phase.
    if (requested != url_ || vectorPhase_ != Loading) return;
    if (document.isEmpty()) setVectorPhase(Failed);
    else setVectorPhase(Ready, document);
  });
}

void StickerItemViewModel::setVectorPhase(VectorPhase phase, QByteArray document) {
  vectorPhase_ = phase;
  // Both members are set before the one signal they share; the default argument empties the
  // document on Failed.
  document_ = std::move(document);
  Q_EMIT vectorPhaseChanged();
}

}  // namespace tarnwick
