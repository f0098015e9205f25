/*
 * Accepts an id by its length and characters alone, refusing other scripts' digits.
 */
#include "app/media/CdnId.h"

#include <algorithm>

namespace tarnwick {

bool isCdnId(QStringView id) {
  return !id.isEmpty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace tarnwick
