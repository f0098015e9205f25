#pragma once

#include <QColor>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Embed.h"

namespace tarnwick {

// What the embed views draw of one embed. Every text is the sender's: names, the footer and the date
// are shown as plain text, the title, description and field values as markdown through the
// converter. Links are only http, https and mailto addresses; images and icons come from arbitrary
// hosts, so only http and https addresses are kept, and the image loader fetches them without any
// header of the chat service. An address that does not qualify is empty: no link, no request.
class EmbedDisplay {
  Q_GADGET
  QML_VALUE_TYPE(embedDisplay)
  Q_PROPERTY(bool gifvNotice MEMBER gifvNotice CONSTANT)
  Q_PROPERTY(bool hasStrip MEMBER hasStrip CONSTANT)
  Q_PROPERTY(QColor stripColor MEMBER stripColor CONSTANT)
  Q_PROPERTY(bool hasAuthor MEMBER hasAuthor CONSTANT)
  Q_PROPERTY(QString authorName MEMBER authorName CONSTANT)
  Q_PROPERTY(QUrl authorLink MEMBER authorLink CONSTANT)
  Q_PROPERTY(bool hasAuthorIcon MEMBER hasAuthorIcon CONSTANT)
  Q_PROPERTY(QUrl authorIcon MEMBER authorIcon CONSTANT)
  Q_PROPERTY(bool hasTitle MEMBER hasTitle CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QUrl titleLink MEMBER titleLink CONSTANT)
  Q_PROPERTY(bool hasDescription MEMBER hasDescription CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  // Rows of fields (groupFields), each a list of {"name", "value"}.
  Q_PROPERTY(QVariantList fieldRows MEMBER fieldRows CONSTANT)
  Q_PROPERTY(bool hasImage MEMBER hasImage CONSTANT)
  Q_PROPERTY(QUrl imageUrl MEMBER imageUrl CONSTANT)
  Q_PROPERTY(qreal imageWidth MEMBER imageWidth CONSTANT)
  Q_PROPERTY(qreal imageHeight MEMBER imageHeight CONSTANT)
  Q_PROPERTY(bool hasFooter MEMBER hasFooter CONSTANT)
  Q_PROPERTY(QString footerText MEMBER footerText CONSTANT)
  Q_PROPERTY(bool hasFooterIcon MEMBER hasFooterIcon CONSTANT)
  Q_PROPERTY(QUrl footerIcon MEMBER footerIcon CONSTANT)
  // The embed's date in the footer (a date without time); empty without a time stamp. An embed
  // without a footer shows no date.
  Q_PROPERTY(QString footerDate MEMBER footerDate CONSTANT)

 public:
  // The card is at least this wide, and at most `maxWidth`.
  static constexpr double minWidth = 400;
  static constexpr double maxWidth = 520;

  bool gifvNotice = false;
  bool hasStrip = false;
  QColor stripColor;
  bool hasAuthor = false;
  QString authorName;
  QUrl authorLink;
  bool hasAuthorIcon = false;
  QUrl authorIcon;
  bool hasTitle = false;
  QString title;
  QUrl titleLink;
  bool hasDescription = false;
  QString description;
  QVariantList fieldRows;
  bool hasImage = false;
  QUrl imageUrl;
  qreal imageWidth = 0;
  qreal imageHeight = 0;
  bool hasFooter = false;
  QString footerText;
  bool hasFooterIcon = false;
  QUrl footerIcon;
  QString footerDate;

  // Dates are those of `zone`, written in `locale`'s short form.
  static EmbedDisplay of(const ambrell::Embed& embed, const QLocale& locale, const QTimeZone& zone);

  bool operator==(const EmbedDisplay&) const = default;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::EmbedDisplay)
