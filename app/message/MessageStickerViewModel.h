#pragma once

#include <optional>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/StickerItem.h"
#include "AmbrellCore/messages/StickerPack.h"
#include "AmbrellCore/models/Sticker.h"

namespace tarnwick {

class MessageContentServices;

// The state of a sticker under a message with its popover (MessageStickerView): a click toggles the
// popover, which opens on the details page; the sticker's full record is asked for until one has
// arrived ("Loading sticker..." until then), and "open_popout" is reported at each click once the
// record is known, and for the first click when it arrives. "View Sticker Pack" looks for the
// sticker's pack among the service's packs and shows it, or nothing when there is none. A request
// that fails changes nothing (it is logged). Records outlive the popover; each pack request replaces
// the pack. Made in QML with the message services of its engine; a test attaches its own. Main
// thread only.
class MessageStickerViewModel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(MessageStickerModel)
  // An ambrell::StickerItem.
  Q_PROPERTY(QVariant sticker READ stickerValue WRITE setStickerValue NOTIFY stickerChanged)
  Q_PROPERTY(bool infoShow READ infoShow WRITE setInfoShow NOTIFY pageChanged)
  Q_PROPERTY(bool packPresenting READ packPresenting WRITE setPackPresenting NOTIFY pageChanged)
  Q_PROPERTY(Page page READ page NOTIFY pageChanged)
  Q_PROPERTY(QString name READ name NOTIFY detailsChanged)
  Q_PROPERTY(bool hasDescription READ hasDescription NOTIFY detailsChanged)
  Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
  Q_PROPERTY(bool offersPack READ offersPack NOTIFY detailsChanged)
  Q_PROPERTY(bool isAnimatedPNG READ isAnimatedPNG NOTIFY stickerChanged)
  // The pack page's content: {"name", "description", "hasBanner", "banner" (its address, empty for
  // an asset id that may not go into one), "count", "stickers" (the pack's ambrell::StickerItem
  // values), "names" (theirs), "rows" (lists of indices, three a row)}; empty without a pack.
  Q_PROPERTY(QVariantMap pack READ pack NOTIFY packChanged)

 public:
  enum Page { Closed, Loading, Details, Pack, Empty };
  Q_ENUM(Page)

  explicit MessageStickerViewModel(QObject* parent = nullptr) : QObject(parent) {}

  void attach(MessageContentServices& services) { services_ = &services; }

  QVariant stickerValue() const { return QVariant::fromValue(sticker_); }
  void setStickerValue(const QVariant& sticker);
  bool infoShow() const { return infoShow_; }
  void setInfoShow(bool shown);
  bool packPresenting() const { return packPresenting_; }
  void setPackPresenting(bool presenting);
  Page page() const;
  QString name() const;
  bool hasDescription() const { return fullSticker_ && fullSticker_->description; }
  QString description() const;
  bool offersPack() const { return fullSticker_ && fullSticker_->pack_id; }
  bool isAnimatedPNG() const { return sticker_.format_type == ambrell::StickerFormat::aPNG; }
  QVariantMap pack() const;
  const std::optional<ambrell::Sticker>& fullSticker() const { return fullSticker_; }

  // The sticker button.
  Q_INVOKABLE void click();
  // "View Sticker Pack".
  Q_INVOKABLE void viewPack();

 Q_SIGNALS:
  void stickerChanged();
  void pageChanged();
  void detailsChanged();
  void packChanged();

 private:
  static QCoro::Task<void> requestSticker(QPointer<MessageStickerViewModel> self, MessageContentServices& services,
                                          std::string id);
  static QCoro::Task<void> requestPack(QPointer<MessageStickerViewModel> self, MessageContentServices& services,
                                       std::optional<std::string> packID);
  void reportOpened() const;
  // The attached services, else those of the engine that made this object.
  MessageContentServices* services();

  MessageContentServices* services_ = nullptr;
  ambrell::StickerItem sticker_;
  bool infoShow_ = false;
  bool packPresenting_ = false;
  std::optional<ambrell::Sticker> fullSticker_;
  std::optional<ambrell::StickerPack> fullStickerPack_;
};

}  // namespace tarnwick
