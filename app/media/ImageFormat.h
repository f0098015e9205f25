#pragma once

#include <QByteArray>

namespace tarnwick {

// The image format of `bytes`, to name to a QImageReader or a QMovie: by its signature for the
// formats the service sends (PNG, JPEG, GIF, WebP), else the first other installed image format that
// reads it, a document format never; empty when none does. A reader given no format loads every
// image plugin in turn to ask it about the bytes, the PDF one among them: that would bring the PDF
// library into every run that shows an image, and hand a PDF served in an image's place to it.
QByteArray imageFormatOf(const QByteArray& bytes);

}  // namespace tarnwick
