#pragma once

#include <functional>
#include <string>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "app/message/MessageDeletion.h"
#include "app/message/StickerDocuments.h"
#include "app/message/StickerLookup.h"

namespace tarnwick {

class AnalyticsWrapper;
class ImageLoader;

// What every message row of the process shares: deleting a message, the sticker requests, the
// usage reports, the vector sticker documents and the clock of the header times. Made once by
// main() (or a test) and provided to QML engines (QmlServices.h), where the message views find it.
class MessageContentServices : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  MessageContentServices(MessageDeletion& deletion, StickerLookup& stickers, const AnalyticsWrapper& analytics,
                         ImageLoader& imageLoader, Clock clock = &QDateTime::currentDateTime, QObject* parent = nullptr)
      : QObject(parent),
        deletion_(deletion),
        stickers_(stickers),
        analytics_(analytics),
        stickerDocuments_(imageLoader),
        clock_(std::move(clock)) {}

  MessageDeletion& deletion() const { return deletion_; }
  StickerLookup& stickers() const { return stickers_; }
  const AnalyticsWrapper& analytics() const { return analytics_; }
  StickerDocuments& stickerDocuments() { return stickerDocuments_; }
  QDateTime now() const { return clock_(); }

  // The service's web client, where a message's link leads: the service's own base address
  // ("https://host/"), which serves both the client and the API.
  static QString webBase();
  // The CDN base, ending in "/".
  static std::string cdnBase();

 private:
  MessageDeletion& deletion_;
  StickerLookup& stickers_;
  const AnalyticsWrapper& analytics_;
  StickerDocuments stickerDocuments_;
  Clock clock_;
};

}  // namespace tarnwick
