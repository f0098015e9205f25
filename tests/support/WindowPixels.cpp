/*
 * Counts the pixels in a window's picture that its item tree cannot account for. rowlessArea
 * starts from the visible rectangle of a list and cuts out what the tree says is painted there,
 * while backgroundBeneath walks up the tree for the colour that should show through.
 * backgroundMismatch scales that region to picture pixels and compares them with the colour, and
 * the assertions turn its count into a message and a saved picture. The picture and the tree are
 * read separately, so the tree must not change between the grab and the comparison.
 */
#include "tests/support/WindowPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include "tests/support/VisibleTreeChecks.h"

namespace tarnwick::test {

namespace {

// Anti-aliased edges and text reach a little beyond an item's bounds.
constexpr int kEdge = 2;
// A failure lists this many of the differing pixels.
constexpr int kSamples = 4;

// Gives null when the object has no such property or its value is not an item, so callers test the
// result.
QQuickItem* itemProperty(const QObject* object, const char* name) {
  return qvariant_cast<QQuickItem*>(object->property(name));
}

// What the item and its shown children paint over, in window coordinates (a clipping item keeps its
// children inside its bounds).
QRectF paintedRect(const QQuickItem* item) {
  // Starts from the item's own bounds and grows by recursion, since a child may hang outside a
  // parent that does not clip.
  QRectF rect = item->mapRectToScene(item->boundingRect());
  if (item->clip()) return rect;
  for (const QQuickItem* child : item->childItems())
    if (isShown(child)) rect |= paintedRect(child);
  return rect;
}

// Rounds outwards before adding the margin: a span from 10.4 to 20.2 becomes 10 to 21, then 8 to
// 23.
QRect widened(const QRectF& rect) { return rect.toAlignedRect().adjusted(-kEdge, -kEdge, kEdge, kEdge); }

// The whole pixels inside the rectangle.
QRect innerPixels(const QRectF& rect) {
  // Rounds inwards, the opposite of widened: a span from 10.4 to 20.2 keeps 11 to 20. A pixel the
  // list covers only in part would mix in a neighbour's colour. A sliver holding no whole pixel
  // gives an empty rectangle.
  const int left = static_cast<int>(std::ceil(rect.left()));
  const int top = static_cast<int>(std::ceil(rect.top()));
  const int right = static_cast<int>(std::floor(rect.right()));
  const int bottom = static_cast<int>(std::floor(rect.bottom()));
  return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

bool coversWithColour(const QQuickItem* candidate, const QRectF& area) {
  if (!candidate->inherits("QQuickRectangle") || !isShown(candidate)) return false;
  const QColor colour = candidate->property("color").value<QColor>();
  if (colour.alpha() != 255) return false;
  // Opacity multiplies down the tree, so one translucent ancestor is enough to let other colours
  // through an opaque fill.
  for (const QQuickItem* up = candidate; up; up = up->parentItem())
    if (up->opacity() < 0.99) return false;
  // Half a pixel of slack on each side lets a rectangle at a fractional position count: one
  // starting at 0.4 still covers an area starting at 0.
  const QRectF rect = candidate->mapRectToScene(candidate->boundingRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
  return rect.contains(area);
}

// The children in the order they are painted: by z, then in their order.
std::vector<QQuickItem*> paintOrder(const QQuickItem* parent) {
  const auto children = parent->childItems();
  std::vector<QQuickItem*> ordered(children.begin(), children.end());
  // The sort must be stable: siblings with equal z are painted in child order, and
  // backgroundBeneath relies on that to tell which lies on top.
  std::stable_sort(ordered.begin(), ordered.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
  return ordered;
}

// Null when the window's content has no overlay among its direct children; rowlessArea then has no
// popups to cut out.
QQuickItem* popupLayer(QQuickWindow* window) {
  for (QQuickItem* child : window->contentItem()->childItems())
    if (child->inherits("QQuickOverlay")) return child;
  return nullptr;
}

bool insideAnotherList(const QQuickItem* item) {
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
    if (up->inherits("QQuickItemView")) return true;
  return false;
}

// A list's section headers are made with the section's text in their context, its rows with their index.
bool isSection(const QQuickItem* item) {
  const QQmlContext* context = QQmlEngine::contextForObject(item);
  return context && context->contextProperty(QStringLiteral("section")).isValid();
}

QString hex(QRgb pixel) { return QColor(pixel).name(); }

QString testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info ? QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name()) : QStringLiteral("window");
}

// Saves the picture with the differing pixels' bounds outlined, beside the test's other output.
QString savedPicture(QImage picture, const QRect& outline) {
  // The picture is a by-value copy, so the outline does not reach the caller's image, which may
  // still be compared for further lists.
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::magenta, 2));
  painter.drawRect(outline.adjusted(-2, -2, 2, 2));
  painter.end();
  // Counts across the whole process, so several failures in one test get separate files. Slashes,
  // which parameterised test names contain, would otherwise be read as folders.
  static int saved = 0;
  const QString path = QDir::current().absoluteFilePath(
      QStringLiteral("%1-%2.png").arg(testName().replace(u'/', u'_')).arg(++saved));
  return picture.save(path) ? path : QStringLiteral("(could not be saved)");
}

}  // namespace

// Both sources end in the 32-bit format because backgroundMismatch reads scan lines as QRgb
// values. A failed grab stays a null image, which the assertions check for.
QImage windowPicture(QQuickWindow* window, WindowPicture source) {
  if (source == WindowPicture::scene) return window->grabWindow().convertToFormat(QImage::Format_RGB32);
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor backgroundBeneath(const QQuickItem* item) {
  const QRectF area = shownRect(item);
  for (const QQuickItem* level = item; level->parentItem(); level = level->parentItem()) {
    const QQuickItem* parent = level->parentItem();
    const auto ordered = paintOrder(parent);
    const auto at = std::find(ordered.begin(), ordered.end(), level);
    // The reversed iterator begins at the sibling just before this level. With paint order A, B,
    // level, C it tries B, then A; C is painted later and is not beneath. The parent comes after
    // them, and then the climb repeats one level up.
    for (auto earlier = std::make_reverse_iterator(at); earlier != ordered.rend(); ++earlier)
      if (coversWithColour(*earlier, area)) return (*earlier)->property("color").value<QColor>();
    if (coversWithColour(parent, area)) return parent->property("color").value<QColor>();
  }
  return item->window() ? item->window()->color() : QColor();
}

QRegion rowlessArea(QQuickItem* listView) {
  QRegion area(innerPixels(shownRect(listView)));
  if (area.isEmpty()) return area;
  QQuickItem* content = itemProperty(listView, "contentItem");
  // The content item is skipped here because its painted area takes in whatever it holds,
  // leftovers included; its legitimate children are cut out one by one below.
  for (const QQuickItem* child : listView->childItems()) {
    if (child != content && isShown(child)) area -= widened(paintedRect(child));
  }
  // Only what belongs to the list: an item left in its content that is none of these (an earlier
  // model's row) is what the picture must not show.
  std::vector<const QQuickItem*> own;
  for (const auto& [index, row] : listViewRows(listView)) own.push_back(row);
  for (const char* extra : {"headerItem", "footerItem", "highlightItem"})
    if (const QQuickItem* item = itemProperty(listView, extra)) own.push_back(item);
  // A GridView has no section property, and a ListView without a section delegate makes no section
  // items; either way this search is skipped.
  const QObject* section = listView->property("section").value<QObject*>();
  if (content && section && section->property("delegate").value<QObject*>()) {
    for (const QQuickItem* child : content->childItems())
      if (isSection(child)) own.push_back(child);
  }
  for (const QQuickItem* item : own)
    if (isShown(item)) area -= widened(paintedRect(item));
  if (QQuickItem* layer = popupLayer(listView->window())) {
    for (const QQuickItem* child : layer->childItems())
      if (isShown(child)) area -= widened(paintedRect(child));
  }
  return area;
}

PixelMismatch backgroundMismatch(const QImage& picture, QQuickItem* listView, QColor background, int tolerance) {
  const qreal ratio = picture.devicePixelRatio();
  const QRgb expected = background.rgb();
  // One channel beyond the tolerance is enough. With a tolerance of 10, a difference of 10 passes
  // and 11 does not.
  const auto differs = [&](QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(expected)) > tolerance || std::abs(qGreen(pixel) - qGreen(expected)) > tolerance ||
           std::abs(qBlue(pixel) - qBlue(expected)) > tolerance;
  };
  PixelMismatch mismatch;
  for (const QRect& rect : rowlessArea(listView)) {
    // QRect's right and bottom are the last pixel inside, hence the added and subtracted 1. At
    // ratio 2, columns 10 to 19 become 20 to 39; at fractional ratios neighbouring rectangles
    // still meet without overlapping, so no pixel is counted twice.
    const QRect pixels(QPoint(static_cast<int>(rect.left() * ratio), static_cast<int>(rect.top() * ratio)),
                       QPoint(static_cast<int>((rect.right() + 1) * ratio) - 1, static_cast<int>((rect.bottom() + 1) * ratio) - 1));
    // Keeps the scan line reads within the image when the list's area reaches past the picture.
    const QRect inside = pixels & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (!differs(line[x])) continue;
        ++mismatch.count;
        mismatch.bounds |= QRect(x, y, 1, 1);
        if (mismatch.samples.size() < kSamples) mismatch.samples << QStringLiteral("%1 at (%2, %3)").arg(hex(line[x])).arg(x).arg(y);
      }
    }
  }
  return mismatch;
}

bool showsOnlyBackgroundBesideRowsNow(const QImage& picture, QQuickWindow* window) {
  for (QQuickItem* list : shownListViews(window->contentItem()))
    if (!insideAnotherList(list) && backgroundMismatch(picture, list, backgroundBeneath(list)).count > 0) return false;
  return true;
}

namespace {

::testing::AssertionResult onlyBackgroundBesideRows(const QImage& picture, QQuickItem* listView, QColor expected, int tolerance) {
  // The bounds and sample places are in picture pixels, which differ from window coordinates when
  // the device pixel ratio is not 1.
  const PixelMismatch mismatch = backgroundMismatch(picture, listView, expected, tolerance);
  if (mismatch.count == 0) return ::testing::AssertionSuccess();
  const QRect& bounds = mismatch.bounds;
  return ::testing::AssertionFailure()
         << itemPath(listView).toStdString() << ": " << mismatch.count << " pixels where it shows no row are not its background "
         << expected.name().toStdString() << ", within (" << bounds.x() << ", " << bounds.y() << ") " << bounds.width() << "x"
         << bounds.height() << ": " << mismatch.samples.join(QStringLiteral(", ")).toStdString() << "; the picture: "
         << savedPicture(picture, bounds).toStdString();
}

}  // namespace

::testing::AssertionResult showsOnlyBackgroundBesideRows(QQuickWindow* window, QQuickItem* listView, WindowPicture source,
                                                         std::optional<QColor> background, int tolerance) {
  const QImage picture = windowPicture(window, source);
  // Must come before the comparison: a null picture has no pixels to differ, so it would count as
  // a match.
  if (picture.isNull()) return ::testing::AssertionFailure() << "no picture of the window could be taken";
  return onlyBackgroundBesideRows(picture, listView, background.value_or(backgroundBeneath(listView)), tolerance);
}

::testing::AssertionResult showsOnlyBackgroundBesideRows(QQuickWindow* window, WindowPicture source, int tolerance) {
  const QImage picture = windowPicture(window, source);
  if (picture.isNull()) return ::testing::AssertionFailure() << "no picture of the window could be taken";
  auto result = ::testing::AssertionSuccess();
  bool failed = false;
  // One picture serves every list, and the loop goes on after a failure so that the message covers
  // each faulty one. A window showing no list succeeds.
  for (QQuickItem* list : shownListViews(window->contentItem())) {
    if (insideAnotherList(list)) continue;
    if (auto one = onlyBackgroundBesideRows(picture, list, backgroundBeneath(list), tolerance); !one) {
      // Replaced once, at the first failure; doing it again would drop the messages gathered so
      // far.
      if (!failed) result = ::testing::AssertionFailure();
      failed = true;
      result << one.message() << "\n";
    }
  }
  return result;
}

}  // namespace tarnwick::test
