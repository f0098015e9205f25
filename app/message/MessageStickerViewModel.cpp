/*
 * Drives the popover of a clicked sticker: a click opens or closes it and fetches the sticker's
 * details if they are not held yet, and viewPack() then looks up the pack those details name. The
 * page shown is not stored but derived from two switches and from which answers have arrived, so
 * code that changes one of these also emits pageChanged. Requests run as detached coroutines that
 * may outlive the view model, which they therefore reach through a QPointer.
 */
#include "app/message/MessageStickerViewModel.h"

#include <QQmlEngine>
#include <QVariantMap>

#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppLog.h"
#include "app/core/QmlServices.h"
#include "app/core/RequestFailure.h"
#include "app/media/CdnId.h"
#include "app/message/MessageContentServices.h"
#include "app/message/StickerRules.h"

namespace tarnwick {

namespace {

const AppLogger log("MessageStickerView");

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// The lookup waits for first use because the engine is known only once the object belongs to QML;
// a found pointer is kept, a failed lookup is tried again. Code that uses `services_` directly
// relies on an earlier successful call of this method.
MessageContentServices* MessageStickerViewModel::services() {
  if (!services_) {
    if (QQmlEngine* engine = qmlEngine(this)) services_ = providedInstance<MessageContentServices>(engine);
  }
  return services_;
}

void MessageStickerViewModel::setStickerValue(const QVariant& sticker) {
  sticker_ = sticker.value<ambrell::StickerItem>();
  Q_EMIT stickerChanged();
}

void MessageStickerViewModel::setInfoShow(bool shown) {
  if (infoShow_ == shown) return;
  infoShow_ = shown;
  Q_EMIT pageChanged();
}

void MessageStickerViewModel::setPackPresenting(bool presenting) {
  if (packPresenting_ == presenting) return;
  packPresenting_ = presenting;
  Q_EMIT pageChanged();
}

// The order of the tests matters: a closed popover hides everything, and the pack page takes
// precedence over the details. A pack lookup that found nothing shows Empty, while missing details
// show Loading.
MessageStickerViewModel::Page MessageStickerViewModel::page() const {
  if (!infoShow_) return Closed;
  if (packPresenting_) return fullStickerPack_ ? Pack : Empty;
  return fullSticker_ ? Details : Loading;
}

QString MessageStickerViewModel::name() const { return fullSticker_ ? text(fullSticker_->name) : QString(); }

QString MessageStickerViewModel::description() const {
  return fullSticker_ && fullSticker_->description ? text(*fullSticker_->description) : QString();
}

QVariantMap MessageStickerViewModel::pack() const {
  if (!fullStickerPack_) return {};
  const ambrell::StickerPack& pack = *fullStickerPack_;
  QVariantList stickers;
  QStringList names;
  for (const ambrell::StickerItem& sticker : pack.stickers) {
    stickers.append(QVariant::fromValue(sticker));
    names.append(text(sticker.name));
  }
  QVariantList rows;
  // Each row becomes a list of indices into "stickers" and "names", with `end` excluded: first 3
  // and end 6 give 3, 4, 5.
  for (const StickerGridRow& row : stickerGridRows(int(pack.stickers.size()))) {
    QVariantList indices;
    for (int index = row.first; index < row.end; ++index) indices.append(index);
    // The explicit QVariant nests the row as one element; appending the bare list would join its
    // indices to the outer list and lose the rows.
    rows.append(QVariant(indices));
  }
  return {{QStringLiteral("name"), text(pack.name)},
          {QStringLiteral("description"), text(pack.description)},
          {QStringLiteral("hasBanner"), pack.banner_asset_id.has_value()},
          {QStringLiteral("banner"), stickerPackBannerAddress(pack.banner_asset_id).value_or(QUrl())},
          {QStringLiteral("count"), qlonglong(pack.stickers.size())},
          {QStringLiteral("stickers"), stickers},
          {QStringLiteral("names"), names},
          {QStringLiteral("rows"), rows}};
}

void MessageStickerViewModel::click() {
  if (!services()) {
    log.error("Sticker clicked without message services");
    return;
  }
  // The usage report names the sticker and its pack, so it goes out now only if the details are
  // held; otherwise requestSticker sends it once they arrive.
  if (fullSticker_) reportOpened();
  else requestSticker(this, *services_, sticker_.id);
  setInfoShow(!infoShow_);
  // Leaving the pack page here makes the next opening start at the sticker's details.
  setPackPresenting(false);
}

void MessageStickerViewModel::viewPack() {
  // The pack id comes from the details, so nothing can be looked up before they have arrived.
  if (!services() || !fullSticker_) return;
  requestPack(this, *services_, fullSticker_->pack_id);
}

// Static, with the id by value, so that nothing in the coroutine depends on the view model still
// existing. `services` is a reference and has to outlive the request.
QCoro::Task<void> MessageStickerViewModel::requestSticker(QPointer<MessageStickerViewModel> self,
                                                      MessageContentServices& services, std::string id) {
  // The id goes into the request's path; one that is not an id of the service is not asked for,
  // and the popover stays on its loading page.
  if (!isCdnId(text(id))) {
    log.warning("Sticker id is not a service id; not requested");
    co_return;
  }
  try {
    std::optional<ambrell::Sticker> sticker = co_await services.stickers().sticker(id);
    // The view model may have been destroyed during the wait, so `self` is tested before its first
    // use after it.
    if (!self) co_return;
    self->fullSticker_ = std::move(sticker);
    Q_EMIT self->detailsChanged();
    Q_EMIT self->pageChanged();
    // Comes after the details are stored, since the report reads its ids from them.
    self->reportOpened();
  } catch (const std::exception& error) {
    log.warning("Sticker request failed", {{"error", std::string(requestFailureKind(error))}, {"sticker", id}});
  }
}

QCoro::Task<void> MessageStickerViewModel::requestPack(QPointer<MessageStickerViewModel> self, MessageContentServices& services,
                                                   std::optional<std::string> packID) {
  // Declared outside the try block so that a failed request, a missing pack id and an unknown pack
  // all end the same way: no pack, and the Empty page.
  std::optional<ambrell::StickerPack> found;
  try {
    std::vector<ambrell::StickerPack> packs = co_await services.stickers().nitroStickerPacks();
    for (ambrell::StickerPack& pack : packs) {
      if (packID && pack.id == *packID) {
        found = std::move(pack);
        break;
      }
    }
  } catch (const std::exception& error) {
    log.warning("Sticker pack list request failed", {{"error", std::string(requestFailureKind(error))}});
  }
  if (!self) co_return;
  // Assigned even when nothing was found, so a pack from an earlier lookup does not stay on show.
  self->fullStickerPack_ = std::move(found);
  Q_EMIT self->packChanged();
  // Set directly because setPackPresenting() emits nothing when the value is already true, yet the
  // page can still change between Pack and Empty with the new result.
  self->packPresenting_ = true;
  Q_EMIT self->pageChanged();
}

// Needs `services_` to be set, which click() ensures before it reports or starts the request that
// does. Ids that are not known are sent as empty strings.
void MessageStickerViewModel::reportOpened() const {
  services_->analytics().event(AnalyticsWrapper::EventType::openPopout,
                               {{QStringLiteral("type"), QStringLiteral("Sticker Popout")},
                                {QStringLiteral("sticker_pack_id"),
                                 fullSticker_ && fullSticker_->pack_id ? text(*fullSticker_->pack_id) : QString()},
                                {QStringLiteral("sticker_id"), fullSticker_ ? text(fullSticker_->id) : QString()}});
}

}  // namespace tarnwick
