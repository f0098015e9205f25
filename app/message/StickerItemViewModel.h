#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/StickerItem.h"
#include "app/message/StickerPlayCondition.h"

namespace tarnwick {

class StickerDocuments;

// The state of one drawn sticker (StickerItemView): its address, whether a vector sticker plays
// under its condition, the pointer's hover as the hover rule keeps it, and the load of a vector
// document (loading, then ready or failed for good). Made in QML, it takes the sticker documents of
// the message services provided to its engine; a test attaches its own. Main thread only.
class StickerItemViewModel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(StickerItemModel)
  // An ambrell::StickerItem.
  Q_PROPERTY(QVariant sticker READ stickerValue WRITE setStickerValue NOTIFY stickerChanged)
  Q_PROPERTY(tarnwick::StickerPlayCondition::Value condition READ condition WRITE setCondition NOTIFY playingChanged)
  // The user's "stickerAlwaysAnim".
  Q_PROPERTY(bool alwaysAnimate READ alwaysAnimate WRITE setAlwaysAnimate NOTIFY playingChanged)
  Q_PROPERTY(bool hovered READ hovered NOTIFY playingChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
  Q_PROPERTY(bool isVector READ isVector NOTIFY stickerChanged)
  // Empty for an id that may not go into an address: the error view shows, nothing is requested.
  Q_PROPERTY(QUrl url READ url NOTIFY stickerChanged)
  Q_PROPERTY(VectorPhase vectorPhase READ vectorPhase NOTIFY vectorPhaseChanged)
  Q_PROPERTY(QByteArray document READ document NOTIFY vectorPhaseChanged)

 public:
  enum VectorPhase { Loading, Ready, Failed };
  Q_ENUM(VectorPhase)

  explicit StickerItemViewModel(QObject* parent = nullptr) : QObject(parent) {}

  void attach(StickerDocuments& documents) { documents_ = &documents; }

  QVariant stickerValue() const { return QVariant::fromValue(sticker_); }
  void setStickerValue(const QVariant& sticker);
  StickerPlayCondition::Value condition() const { return condition_; }
  void setCondition(StickerPlayCondition::Value condition);
  bool alwaysAnimate() const { return alwaysAnimate_; }
  void setAlwaysAnimate(bool always);
  bool hovered() const { return hovered_; }
  bool playing() const;
  bool isVector() const { return sticker_.format_type == ambrell::StickerFormat::lottie; }
  QUrl url() const { return url_; }
  VectorPhase vectorPhase() const { return vectorPhase_; }
  QByteArray document() const { return document_; }

  // The pointer entered (true) or left the playing animation.
  Q_INVOKABLE void reportHover(bool entered);
  // The loading view of a vector sticker came on screen: its document is asked for, unless it is
  // already ready or has failed.
  Q_INVOKABLE void loadDocument();

 Q_SIGNALS:
  void stickerChanged();
  void playingChanged();
  void vectorPhaseChanged();

 private:
  void setVectorPhase(VectorPhase phase, QByteArray document = {});
  // The attached documents, else those of the engine that made this object: asked for when needed,
  // since the loading view can ask for its document before the view around it is complete.
  StickerDocuments* documents();

  StickerDocuments* documents_ = nullptr;
  ambrell::StickerItem sticker_;
  QUrl url_;
  StickerPlayCondition::Value condition_ = StickerPlayCondition::UseDefault;
  bool alwaysAnimate_ = true;
  bool hovered_ = false;
  VectorPhase vectorPhase_ = Loading;
  QByteArray document_;
};

}  // namespace tarnwick
