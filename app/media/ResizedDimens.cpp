/*
 * Works out the display size of a picture or video and the pixel size to request.
 */
#include "app/media/ResizedDimens.h"

#include <algorithm>

#include "AmbrellCore/util/URLQuery.h"

namespace tarnwick {

ResizedDimens getResizedDimens(double width, double height, const QUrl& srcURL) {
  const double aspectRatio = width / height;
  const double targetWidth = aspectRatio > 1.3 ? 400 : 300 * aspectRatio;
  const double targetHeight = aspectRatio > 1.3 ? 400 / aspectRatio : 300;
  if (width < 2 * targetWidth && height < 2 * targetHeight) {
    // A 600 × 300 source has a 400 × 200 box: scale 1.5, shown at 400 × 200, requested at 600 ×
    // 300.
    const double scale = std::max(1.0, width / targetWidth);
    return {width / scale, height / scale, ambrell::setSize(srcURL, int(width), int(height)), scale};
  }
  return {targetWidth, targetHeight, ambrell::setSize(srcURL, int(targetWidth) * 2, int(targetHeight) * 2), 2};
}

}  // namespace tarnwick
