#pragma once

#include <optional>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QQuickItem;
class QQuickWindow;

namespace tarnwick::test {

// A tree can be right while the window still shows stale pixels. These compare a picture of the
// window with what its item tree says of a list: where the list has no row (nor header, footer,
// section, scroll bar, or a popup over it), the window shows only what lies beneath the list.

// Where the picture comes from: the window's scene drawn anew (QQuickWindow::grabWindow), or the
// pixels the X server holds for the window now (QScreen::grabWindow), the ones the user sees.
enum class WindowPicture { scene, screen };
QImage windowPicture(QQuickWindow* window, WindowPicture source = WindowPicture::scene);

// The colour beneath the item: the nearest opaque Rectangle drawn before it that covers it (an
// ancestor, or an earlier sibling of an ancestor), else the window's colour.
QColor backgroundBeneath(const QQuickItem* item);

// The part of the list that shows neither a row nor anything else of the list, nor anything of a
// popup, in window coordinates; each of those widened by a pixel or two against anti-aliasing.
QRegion rowlessArea(QQuickItem* listView);

// The pixels of the list's rowless area in the picture that are not `background` within `tolerance` in
// each channel: how many, their bounds, and the first few (colour and place).
struct PixelMismatch {
  int count = 0;
  QRect bounds;
  QStringList samples;
};
PixelMismatch backgroundMismatch(const QImage& picture, QQuickItem* listView, QColor background, int tolerance = 10);
// Whether the picture shows only the background beside the rows of every list the window shows (not
// those inside another list's rows), for waiting until it does.
bool showsOnlyBackgroundBesideRowsNow(const QImage& picture, QQuickWindow* window);

// Success when every pixel of the list's rowless area in the picture is `background` (by default
// backgroundBeneath(list)) within `tolerance` in each channel. A failure tells how many pixels differ,
// where, in which colours, and where it saved the picture (with the area outlined).
::testing::AssertionResult showsOnlyBackgroundBesideRows(QQuickWindow* window, QQuickItem* listView,
                                                         WindowPicture source = WindowPicture::scene,
                                                         std::optional<QColor> background = std::nullopt,
                                                         int tolerance = 10);

// The same for every list view the window shows.
::testing::AssertionResult showsOnlyBackgroundBesideRows(QQuickWindow* window,
                                                         WindowPicture source = WindowPicture::scene,
                                                         int tolerance = 10);

}  // namespace tarnwick::test
