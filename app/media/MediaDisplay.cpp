#include "app/media/MediaDisplay.h"

#include "app/media/CdnId.h"
#include "app/media/MimeFileSymbols.h"

namespace tarnwick {

QString MediaDisplay::fileSymbol(const QString& mimeType) const { return fileSymbolForMimeType(mimeType); }

bool MediaDisplay::isCdnId(const QString& id) const { return tarnwick::isCdnId(id); }

}  // namespace tarnwick
