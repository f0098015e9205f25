/*
 * Turns an attachment's declared type, pixel size and addresses into one AttachmentLayout.
 * `attachmentLayout` fills the result step by step and returns once the case is settled: first no
 * usable proxy address, then no drawable size, then the choice by type. Fields it has not reached
 * keep their defaults.
 */
#include "app/media/AttachmentLayout.h"

#include "AmbrellCore/util/MimeType.h"
#include "AmbrellCore/util/URLQuery.h"
#include "app/media/ImageLoader.h"
#include "app/media/MimeFileSymbols.h"
#include "app/media/ResizedDimens.h"

namespace tarnwick {

namespace {

// The address as the views may fetch it: a valid http or https address, else none.
QUrl fetchable(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  return ImageLoader::isFetchable(url) ? url : QUrl();
}

}  // namespace

bool hasDrawableSize(const ambrell::Attachment& attachment) {
  if (!attachment.width || !attachment.height) return false;
  const int64_t width = *attachment.width;
  const int64_t height = *attachment.height;
  // One side may be zero: 0 × 300 passes, 0 × 0 does not.
  return width >= 0 && height >= 0 && (width > 0 || height > 0);
}

AttachmentLayout attachmentLayout(const ambrell::Attachment& attachment) {
  AttachmentLayout layout;
  layout.fileSymbol = fileSymbolForMimeType(QString::fromStdString(attachment.content_type.value_or(std::string())));
  layout.fileUrl = fetchable(attachment.url);
  const QUrl source = fetchable(attachment.proxy_url);
  // The defaults already are the 160 × 160 error placeholder; the file's symbol and own address
  // are set before this and stay in the result.
  if (source.isEmpty()) return layout;
  layout.sourceUrl = source;
  // A declared type wins even when it is empty; the extension counts only when none was given.
  layout.mimeType = attachment.content_type ? QString::fromStdString(*attachment.content_type) : ambrell::mimeType(source.fileName());

  if (!hasDrawableSize(attachment)) {
    // An image or video without a size also ends up as a file row here.
    layout.presentation = layout.mimeType.startsWith(QLatin1String("audio")) ? AttachmentPresentation::Audio : AttachmentPresentation::File;
    layout.width = 0;
    layout.height = 0;
    return layout;
  }
  const ResizedDimens dimens = getResizedDimens(double(*attachment.width), double(*attachment.height), source);
  layout.width = dimens.width;
  layout.height = dimens.height;
  layout.requestUrl = dimens.url;
  // Tested before the "image" prefix, which would also match a GIF and make it a still.
  if (layout.mimeType == QLatin1String("image/gif")) {
    layout.presentation = AttachmentPresentation::Gif;
  } else if (layout.mimeType.startsWith(QLatin1String("image"))) {
    layout.presentation = AttachmentPresentation::Image;
  } else if (layout.mimeType.startsWith(QLatin1String("video"))) {
    layout.presentation = AttachmentPresentation::Video;
    // Built on the resized address, so the still is requested at the display's size too.
    layout.thumbnailUrl = ambrell::appendingQueryItems(dimens.url, {{QStringLiteral("format"), QStringLiteral("png")}});
  } else {
    layout.presentation = AttachmentPresentation::Error;
  }
  return layout;
}

}  // namespace tarnwick
