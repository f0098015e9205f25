// What the message views need to be created alone by the QML load test: a message, or the drawing
// data made of one.
#include <QLocale>
#include <QTimeZone>

#include "app/message/EmbedDisplay.h"
#include "app/message/MessageRowData.h"
#include "app/message/ReferencePreview.h"
#include "tests/app/message/MessageFixtures.h"
#include "tests/support/AppQmlStubs.h"

namespace {

using namespace tarnwick;

// The variant must hold exactly the type sharedMessage returns, a shared pointer to a const
// message, for the view's message property to receive it. The lambda may capture type by reference
// because it runs before this function returns.
QVariantMap withMessage(ambrell::MessageType type) {
  return {{QStringLiteral("message"), QVariant::fromValue(test::sharedMessage([&](ambrell::Message::Fields& f) { f.type = type; }))}};
}

// A sticker whose id may not go into an address: drawn without a request.
QVariantMap withSticker() {
  return {{QStringLiteral("sticker"), QVariant::fromValue(ambrell::StickerItem{"not-an-id", "wave", ambrell::StickerFormat::png})}};
}

// Fills the title, colour, one inline field and the footer, so the load test also creates the
// parts that draw them. The locale and UTC are fixed, which keeps the result independent of the
// machine.
QVariantMap withEmbed() {
  ambrell::Embed embed;
  embed.title = "A page";
  embed.color = 0x3366CC;
  embed.fields = std::vector<ambrell::EmbedField>{{"Name", "Value", true}};
  embed.footer = ambrell::EmbedFooter{.text = "Footer"};
  return {{QStringLiteral("embed"),
           QVariant::fromValue(EmbedDisplay::of(embed, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()))}};
}

}  // namespace

// Each entry names a QML file and returns the initial properties for it. The message type is
// chosen to suit the view: an ordinary message here, a member's join for the action line below.
TARNWICK_QML_STUBS("MessageView.qml") { return withMessage(ambrell::MessageType::defaultMsg); }
TARNWICK_QML_STUBS("ActionMessageView.qml") { return withMessage(ambrell::MessageType::guildMemberJoin); }
TARNWICK_QML_STUBS("MessageContextMenu.qml") { return withMessage(ambrell::MessageType::defaultMsg); }

// This view takes prepared row data in place of a message. Passing false asks for a full row with
// its header, not a continuation, and the localizer comes from the context that the stub macro
// supplies.
TARNWICK_QML_STUBS("DefaultMessageView.qml") {
  const auto message = test::sharedMessage();
  return {{QStringLiteral("row"), QVariant::fromValue(MessageRowData::of(*message, false, QDateTime::currentDateTime(),
                                                                         context.services.localizer, QLocale()))}};
}

// A null message is valid input and gives the preview of a message that is gone, so no quoted
// message has to be built.
TARNWICK_QML_STUBS("ReferenceMessageView.qml") {
  return {{QStringLiteral("preview"), QVariant::fromValue(ReferencePreview::of(nullptr))}};
}

TARNWICK_QML_STUBS("EmbedView.qml") { return withEmbed(); }
TARNWICK_QML_STUBS("RichEmbedView.qml") { return withEmbed(); }
TARNWICK_QML_STUBS("StickerItemView.qml") { return withSticker(); }
TARNWICK_QML_STUBS("MessageStickerView.qml") { return withSticker(); }

// The pack is a plain map, so its keys are spelled out here by hand. The count of 0 agrees with
// the three empty lists, and hasBanner is false to go with the empty banner address.
TARNWICK_QML_STUBS("StickerPackView.qml") {
  return {{QStringLiteral("pack"), QVariantMap{{QStringLiteral("name"), QStringLiteral("Greetings")},
                                               {QStringLiteral("description"), QString()},
                                               {QStringLiteral("hasBanner"), false},
                                               {QStringLiteral("banner"), QUrl()},
                                               {QStringLiteral("count"), 0},
                                               {QStringLiteral("stickers"), QVariantList()},
                                               {QStringLiteral("names"), QStringList()},
                                               {QStringLiteral("rows"), QVariantList()}}}};
}
