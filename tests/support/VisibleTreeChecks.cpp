/*
 * Walks a Qt Quick item tree and reports, as pairs of path and text, what looks broken on screen:
 * rows that overlap or draw nothing, items a container has let go of but still shows, lists lying
 * over each other, closed popups still in sight. A Checker makes one pass from the root, judging
 * each shown container as it meets it and gathering lists, popup layers and popups; finish() then
 * compares what was gathered, so it has to come after the whole walk. Qt Quick's types are
 * recognised by class name through inherits() and read through properties. soundView() turns the
 * faults into a test assertion.
 */
#include "tests/support/VisibleTreeChecks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace tarnwick::test {

namespace {

// Geometry closer than this (in pixels) counts as touching, not overlapping: positions are fractional.
constexpr qreal kTolerance = 0.5;
// A list with more faults than this reports the first ones and how many there were.
constexpr int kFaultsPerList = 6;

// Reduces a class name to what a reader would recognise: "MessageRow_QMLTYPE_12" becomes
// "MessageRow" and "QQuickRectangle" becomes "Rectangle". The number in the suffix is handed out
// by the QML engine, so leaving it in would make fault texts differ between runs.
QString typeName(const QObject* object) {
  static const QRegularExpression qmlSuffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
  QString name = QString::fromLatin1(object->metaObject()->className());
  name.remove(qmlSuffix);
  if (const auto colons = name.lastIndexOf(QLatin1String("::")); colons >= 0) name = name.mid(colons + 2);
  if (name.startsWith(QLatin1String("QQuick"))) name = name.mid(6);
  return name;
}

QString objectLabel(const QObject* object) {
  QString label = typeName(object);
  if (!object->objectName().isEmpty()) label += u'#' + object->objectName();
  return label;
}

// QQuickItemView is the base of both ListView and GridView, so code behind this test has to cope
// with either.
bool isListView(const QQuickItem* item) { return item->inherits("QQuickItemView"); }

// Null when the property is missing, empty or holds something other than an item; callers rely on
// that to probe types that may lack it.
QQuickItem* itemProperty(const QObject* object, const char* name) {
  return qvariant_cast<QQuickItem*>(object->property(name));
}

qreal effectiveOpacity(const QQuickItem* item) {
  qreal opacity = 1;
  for (; item; item = item->parentItem()) opacity *= item->opacity();
  return opacity;
}

// The climb starts at the parent, so an item is not its own ancestor.
bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item) {
  for (const QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
    if (up == ancestor) return true;
  return false;
}

// The popup item (a child of the window's popup layer) that `item` is shown in, or none for the
// window's content.
const QQuickItem* layerOf(const QQuickItem* item) {
  // Two items in the window's content both get null here and so compare as being in the same
  // layer.
  for (const QQuickItem* up = item; up && up->parentItem(); up = up->parentItem())
    if (up->parentItem()->inherits("QQuickOverlay")) return up;
  return nullptr;
}

bool vertical(const QQuickItem* listView) {
  if (listView->inherits("QQuickListView")) return listView->property("orientation").toInt() == Qt::Vertical;
  // GridView: FlowLeftToRight (0) scrolls vertically.
  return listView->property("flow").toInt() == 0;
}

// Whether any part of the item's tree that is shown paints something.
bool drawsSomething(const QQuickItem* item) {
  // Looks only from this item downwards; a transparent parent above it is the caller's concern.
  // One hidden or fully transparent item rules out its whole subtree.
  if (!item->isVisible() || item->opacity() <= 0) return false;
  // A plain Item lacks this flag and counts only through its children, which are searched even
  // when it has no size itself.
  if (item->flags().testFlag(QQuickItem::ItemHasContents) && item->width() > 0 && item->height() > 0) return true;
  const auto children = item->childItems();
  return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return drawsSomething(child); });
}

// The row's index as the row itself knows it (its `index` property, or its context's), if it has one.
std::optional<int> ownIndex(const QQuickItem* row) {
  QVariant index = row->property("index");
  if (!index.isValid()) {
    // A delegate that declares no `index` property still gets one from the context its view
    // created it in.
    if (const QQmlContext* context = QQmlEngine::contextForObject(row)) index = context->contextProperty(QStringLiteral("index"));
  }
  // An invalid variant fails the conversion too, so a row without an index ends as nullopt and not
  // as row 0.
  bool ok = false;
  const int value = index.toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

QString size(const QRectF& rect) {
  return QStringLiteral("%1x%2").arg(rect.width(), 0, 'f', 1).arg(rect.height(), 0, 'f', 1);
}

QString place(const QRectF& rect) {
  return QStringLiteral("(%1, %2) %3").arg(rect.x(), 0, 'f', 1).arg(rect.y(), 0, 'f', 1).arg(size(rect));
}

QString span(qreal from, qreal to) { return QStringLiteral("%1..%2").arg(from, 0, 'f', 1).arg(to, 0, 'f', 1); }

// Serves one check of one tree: everything it gathers accumulates, and nothing is cleared between
// walks.
class Checker {
 public:
  void walk(QQuickItem* item) {
    // A popup shows in the popup layer whatever the item it was declared in shows.
    collectPopups(item);
    // Nothing in a hidden subtree is judged, but it is still searched for the popups declared
    // there.
    if (!isShown(item)) {
      for (QQuickItem* child : item->childItems()) collectAllPopups(child);
      return;
    }
    // The container's own check runs before the descent, so its faults precede those of its
    // children and trim() counts no fault from deeper down.
    if (isListView(item)) {
      checkListView(item);
      lists_.push_back(item);
    } else if (item->inherits("QQuickRepeater")) {
      checkRepeater(item);
    } else if (item->inherits("QQuickLoader")) {
      checkLoader(item);
    } else if (item->inherits("QQuickStackView")) {
      checkStackView(item);
    } else if (item->inherits("QQuickStackLayout")) {
      checkStackLayout(item);
    }
    if (item->inherits("QQuickOverlay")) overlays_.push_back(item);
    for (QQuickItem* child : item->childItems()) walk(child);
  }

  void finish() {
    checkSlots();
    checkPopups();
  }

  // Follows QObject ownership at any depth, which also reaches popups owned by the window or by
  // objects that are not items. walk() may find the same popup again; the set keeps it once.
  void collectPopupsOf(QObject* root) {
    for (QObject* object : root->findChildren<QObject*>())
      if (object->inherits("QQuickPopup")) popups_.insert(object);
  }

  std::vector<ViewFault> faults;

 private:
  void fault(const QQuickItem* item, QString what) { faults.push_back({itemPath(item), std::move(what)}); }

  // A popup is a QObject but not an item, so it appears among children() and not among
  // childItems().
  void collectPopups(QQuickItem* item) {
    for (QObject* object : item->children())
      if (object->inherits("QQuickPopup")) popups_.insert(object);
  }
  void collectAllPopups(QQuickItem* item) {
    collectPopups(item);
    for (QQuickItem* child : item->childItems()) collectAllPopups(child);
  }

  // Rectangles are only comparable within one coordinate system, so all pieces of one check share
  // it; for a Repeater that is its parent's.
  struct Piece {
    QString name;
    QRectF rect;  // in the list's content coordinates
  };

  void checkListView(QQuickItem* view) {
    const int before = static_cast<int>(faults.size());
    const bool isVertical = vertical(view);
    const int count = view->property("count").toInt();
    // Only a QAbstractItemModel can be asked for its rows; with a number or a JavaScript array as
    // model the cast gives null and the comparison is skipped.
    if (auto* model = qvariant_cast<QAbstractItemModel*>(view->property("model")); model && model->rowCount() != count)
      fault(view, QStringLiteral("shows %1 rows, its model has %2").arg(count).arg(model->rowCount()));

    auto* content = itemProperty(view, "contentItem");
    if (!content) return;
    const auto rows = listViewRows(view);
    // Every child of the content item that the view can account for goes in here; what is shown
    // and not in it is examined further down.
    std::set<const QQuickItem*> known;
    std::vector<Piece> pieces;
    for (const auto& [index, row] : rows) {
      known.insert(row);
      if (!row->isVisible()) continue;
      const QString name = QStringLiteral("row %1").arg(index);
      // The view and the delegate can disagree when a row has moved or been reused without its
      // index following.
      if (const auto own = ownIndex(row); own && *own != index)
        fault(row, QStringLiteral("is the list's row %1 but takes itself for row %2").arg(index).arg(*own));
      // Such a row stops here, so it is not reported a second time as drawing nothing, nor
      // compared for overlaps.
      if (row->height() <= kTolerance || row->width() <= kTolerance) {
        fault(row, QStringLiteral("%1 is shown with the size %2").arg(name, size(row->boundingRect())));
        continue;
      }
      // Opacity does not keep Qt Quick from delivering mouse events, so an enabled row nobody can
      // see still swallows them.
      if (effectiveOpacity(row) <= 0.01 && row->isEnabled())
        fault(row, QStringLiteral("%1 is transparent, yet takes clicks").arg(name));
      else if (!drawsSomething(row))
        fault(row, QStringLiteral("%1 draws nothing").arg(name));
      // Only the axis across the scrolling direction is tested, since rows normally run past the
      // ends along it. In a vertical list 300 wide, a row spanning -0.3..300.4 passes and one
      // spanning 0..301 is a fault.
      const QRectF inView = row->mapRectToItem(view, row->boundingRect());
      const qreal from = isVertical ? inView.left() : inView.top();
      const qreal to = isVertical ? inView.right() : inView.bottom();
      const qreal extent = isVertical ? view->width() : view->height();
      if (from < -kTolerance || to > extent + kTolerance)
        fault(row, QStringLiteral("%1 spans %2 across a list of %3").arg(name, span(from, to)).arg(extent, 0, 'f', 1));
      pieces.push_back({name, row->mapRectToItem(content, row->boundingRect())});
    }
    // The highlight is known but never becomes a piece, because it lies at the current row and
    // would count as overlapping it. chopped(4) turns "headerItem" into "header" for the report.
    for (const char* extra : {"headerItem", "footerItem", "highlightItem"}) {
      QQuickItem* item = itemProperty(view, extra);
      if (!item) continue;
      known.insert(item);
      if (qstrcmp(extra, "highlightItem") != 0 && isShown(item) && item->height() > 0 && item->width() > 0)
        pieces.push_back({QString::fromLatin1(extra).chopped(4), item->mapRectToItem(content, item->boundingRect())});
    }
    // A GridView has no `section`, which leaves this null.
    const QObject* section = view->property("section").value<QObject*>();
    const bool hasSections = section && section->property("delegate").value<QObject*>();
    for (QQuickItem* child : content->childItems()) {
      if (known.count(child) || !isShown(child)) continue;
      // A row drawn through a layer has the layer's source beside it, which draws the row.
      if (child->inherits("QQuickShaderEffectSource") && known.count(itemProperty(child, "sourceItem"))) continue;
      // Section items cannot be told from leftover rows here, so with a section delegate each
      // unknown child is taken for a section, and a leftover then shows up only through its
      // overlap with other pieces.
      if (hasSections) {
        pieces.push_back({QStringLiteral("a section"), child->mapRectToItem(content, child->boundingRect())});
      } else {
        const auto own = ownIndex(child);
        fault(child, QStringLiteral("is shown in the list at %1, yet is no row of its model (it has %2 rows%3)")
                         .arg(place(child->mapRectToItem(view, child->boundingRect())))
                         .arg(count)
                         .arg(own ? QStringLiteral("; the item takes itself for row %1").arg(*own) : QString()));
      }
    }
    checkOverlaps(pieces, view);
    trim(before, view);
  }

  // The rows a Repeater made in a positioner or a layout, which places them side by side.
  void checkRepeater(QQuickItem* repeater) {
    QQuickItem* parent = repeater->parentItem();
    // Other parents do not place their children, so items lying over each other there say nothing.
    if (!parent || !(parent->inherits("QQuickBasePositioner") || parent->inherits("QQuickLayout"))) return;
    const bool column = parent->inherits("QQuickColumn") || parent->inherits("QQuickColumnLayout");
    const bool row = parent->inherits("QQuickRow") || parent->inherits("QQuickRowLayout");
    // Negative spacing asks for overlapping items, so only the size check applies then.
    const bool overlapping = parent->property("spacing").toReal() < 0;
    const int before = static_cast<int>(faults.size());
    std::vector<Piece> pieces;
    const int count = repeater->property("count").toInt();
    for (int index = 0; index < count; ++index) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
      if (!item || !item->isVisible()) continue;
      const QString name = QStringLiteral("row %1").arg(index);
      // Only a size along the direction of placement matters: in a column an item of 0x40 passes
      // and one of 200x0 is a fault. A grid or flow is neither row nor column, so both sizes are
      // required.
      const bool noHeight = !row && item->height() <= kTolerance;
      const bool noWidth = !column && item->width() <= kTolerance;
      if (noHeight || noWidth) {
        fault(item, QStringLiteral("%1 is shown with the size %2").arg(name, size(item->boundingRect())));
        continue;
      }
      pieces.push_back({name, item->mapRectToItem(parent, item->boundingRect())});
    }
    if (!overlapping) checkOverlaps(pieces, repeater);
    trim(before, repeater);
  }

  // Each pair of pieces of one list that overlap, reported at the list.
  void checkOverlaps(const std::vector<Piece>& pieces, const QQuickItem* list) {
    // Compares each pair once. Both sides of the overlap must exceed the tolerance: rows at 0..40
    // and 39.6..80 only touch, while 0..40 and 39..80 overlap by 1.
    for (std::size_t a = 0; a < pieces.size(); ++a) {
      for (std::size_t b = a + 1; b < pieces.size(); ++b) {
        const QRectF overlap = pieces[a].rect.intersected(pieces[b].rect);
        if (overlap.width() > kTolerance && overlap.height() > kTolerance)
          fault(list, QStringLiteral("%1 and %2 overlap by %3").arg(pieces[a].name, pieces[b].name, size(overlap)));
      }
    }
  }

  void checkLoader(QQuickItem* loader) {
    // With nothing loaded this is null, and then any shown child is a leftover.
    const QObject* current = loader->property("item").value<QObject*>();
    for (QQuickItem* child : loader->childItems())
      if (child != current && isShown(child)) fault(child, QStringLiteral("is shown by a Loader whose item it no longer is"));
  }

  void checkStackView(QQuickItem* stack) {
    // During a transition the leaving and the entering page are both rightly shown.
    if (stack->property("busy").toBool()) return;
    const std::set<const QQuickItem*> own{itemProperty(stack, "currentItem"), itemProperty(stack, "background"),
                                          itemProperty(stack, "contentItem")};
    for (QQuickItem* child : stack->childItems())
      if (!own.count(child) && isShown(child)) fault(child, QStringLiteral("is shown by a StackView, yet is not its current page"));
  }

  void checkStackLayout(QQuickItem* stack) {
    const int current = stack->property("currentIndex").toInt();
    const auto children = stack->childItems();
    for (int index = 0; index < children.size(); ++index)
      if (index != current && isShown(children[index]))
        fault(children[index], QStringLiteral("is shown by a StackLayout whose current child is %1").arg(current));
  }

  // Two lists shown over each other, neither inside the other, in the same layer.
  void checkSlots() {
    for (std::size_t a = 0; a < lists_.size(); ++a) {
      for (std::size_t b = a + 1; b < lists_.size(); ++b) {
        QQuickItem* first = lists_[a];
        QQuickItem* second = lists_[b];
        // A list nested in another, or one in a popup above the page, covers the other by design.
        if (isAncestor(first, second) || isAncestor(second, first) || layerOf(first) != layerOf(second)) continue;
        // Uses the clipped rectangles, so parts scrolled out of sight do not count as overlapping.
        const QRectF overlap = shownRect(first).intersected(shownRect(second));
        if (overlap.width() > 1 && overlap.height() > 1)
          fault(second, QStringLiteral("is shown in the same place as %1 (%2 of them overlap)").arg(itemPath(first), size(overlap)));
      }
    }
  }

  void checkPopups() {
    std::set<const QQuickItem*> openItems;
    for (QObject* popup : popups_) {
      QQuickItem* content = itemProperty(popup, "contentItem");
      QQuickItem* background = itemProperty(popup, "background");
      // The item that shows the popup is reached as the parent of its content or, failing that, of
      // its background. A popup with neither is skipped.
      QQuickItem* popupItem = content ? content->parentItem() : background ? background->parentItem() : nullptr;
      if (!popupItem) continue;
      // `opened` is true only once the popup is fully open, not while an enter or exit transition
      // runs, so the view should have settled before it is checked.
      const bool opened = popup->property("opened").toBool();
      if (opened) {
        openItems.insert(popupItem);
      } else if (isShown(popupItem)) {
        faults.push_back({objectLabel(popup) + QStringLiteral(" (in ") + itemPath(itemProperty(popup, "parent")) + u')',
                          QStringLiteral("is closed, yet still shown")});
      }
    }
    for (const QQuickItem* overlay : overlays_) {
      for (QQuickItem* child : overlay->childItems()) {
        // A dimmer cannot be matched to its popup, so a single open popup excuses every other
        // child of the layer.
        if (openItems.count(child) || !isShown(child)) continue;
        // A modal popup's dimmer is a child of the layer of its own.
        if (openItems.empty()) fault(child, QStringLiteral("is shown in the popup layer while no popup is open"));
      }
    }
  }

  // Cuts only the faults added since `before`. With 3 earlier faults and 10 from this list, the
  // vector shrinks to 9 and gains "and 4 more faults".
  void trim(int before, const QQuickItem* item) {
    const int found = static_cast<int>(faults.size()) - before;
    if (found <= kFaultsPerList) return;
    faults.resize(before + kFaultsPerList);
    faults.push_back({itemPath(item), QStringLiteral("and %1 more faults").arg(found - kFaultsPerList)});
  }

  std::vector<QQuickItem*> lists_;
  std::vector<QQuickItem*> overlays_;
  std::set<QObject*> popups_;
};

}  // namespace

// Gives a path such as "ListView#messages/MessageRow[row 3]". The topmost item is left out because
// the climb stops at the item without a parent, so that item's own path is empty.
QString itemPath(const QQuickItem* item) {
  if (!item) return QStringLiteral("(none)");
  QStringList parts;
  for (const QQuickItem* up = item; up && up->parentItem(); up = up->parentItem()) {
    // A list's content item says nothing the list's name does not.
    if (up->parentItem() && isListView(up->parentItem()) && itemProperty(up->parentItem(), "contentItem") == up) continue;
    QString part = objectLabel(up);
    const QQuickItem* parent = up->parentItem();
    // A row's parent is the list's content item, so the list itself is one level further up.
    if (parent->parentItem() && isListView(parent->parentItem()) && itemProperty(parent->parentItem(), "contentItem") == parent) {
      for (const auto& [index, row] : listViewRows(parent->parentItem()))
        if (row == up) part += QStringLiteral("[row %1]").arg(index);
    }
    parts.prepend(part);
  }
  return parts.join(u'/');
}

// The part of the item left after cutting it to the window and to each clipping ancestor, in scene
// coordinates; an empty rectangle when nothing is left. An item at y -20, 50 high, under a clip
// starting at y 0 keeps 30.
QRectF shownRect(const QQuickItem* item) {
  if (!item || !item->window() || !item->isVisible() || effectiveOpacity(item) <= 0.01) return {};
  QRectF rect = item->mapRectToScene(item->boundingRect());
  rect &= QRectF(0, 0, item->window()->width(), item->window()->height());
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
    if (up->clip()) rect &= up->mapRectToScene(up->boundingRect());
  return rect.isEmpty() ? QRectF() : rect;
}

bool isShown(const QQuickItem* item) {
  if (!item || !item->window() || !item->isVisible() || effectiveOpacity(item) <= 0.01) return false;
  // An item of no size may still show its children; only what lies outside the window or a clip is hidden.
  QRectF rect = item->mapRectToScene(item->boundingRect());
  // Written out with inclusive comparisons because QRectF::intersects() is false for an empty
  // rectangle, which would hide items of no size together with their children.
  const auto inside = [&](const QRectF& area) {
    return rect.right() >= area.left() && rect.left() <= area.right() && rect.bottom() >= area.top() && rect.top() <= area.bottom();
  };
  if (!inside(QRectF(0, 0, item->window()->width(), item->window()->height()))) return false;
  // Each clip is tested on its own, so true here does not promise that shownRect() is non-empty.
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
    if (up->clip() && !inside(up->mapRectToScene(up->boundingRect()))) return false;
  return true;
}

// Outer lists come before the lists inside them; the search does not enter a subtree whose top is
// not shown.
std::vector<QQuickItem*> shownListViews(QQuickItem* root) {
  std::vector<QQuickItem*> found;
  if (!isShown(root)) return found;
  if (isListView(root)) found.push_back(root);
  for (QQuickItem* child : root->childItems())
    for (QQuickItem* list : shownListViews(child)) found.push_back(list);
  return found;
}

std::vector<std::pair<int, QQuickItem*>> listViewRows(QQuickItem* listView) {
  std::vector<std::pair<int, QQuickItem*>> rows;
  const int count = listView->property("count").toInt();
  for (int index = 0; index < count; ++index) {
    QQuickItem* row = nullptr;
    // The view creates items only near its visible part and returns null for the rest, so the
    // indices in the result may have gaps and may start above 0.
    QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    if (row) rows.emplace_back(index, row);
  }
  return rows;
}

// Finds only the popups owned by items under `root`. A null root gives no faults.
std::vector<ViewFault> viewFaults(QQuickItem* root) {
  Checker checker;
  if (root) {
    checker.walk(root);
    checker.finish();
  }
  return checker.faults;
}

std::vector<ViewFault> viewFaults(QQuickWindow* window) {
  Checker checker;
  if (window) {
    // Has to precede finish(), which judges the popups gathered up to then.
    checker.collectPopupsOf(window);
    checker.walk(window->contentItem());
    checker.finish();
  }
  return checker.faults;
}

::testing::AssertionResult soundView(QQuickWindow* window) {
  // A null window has no faults and so passes; a test that needs a window must check for it
  // separately.
  const auto faults = viewFaults(window);
  if (faults.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << faults.size() << " fault(s) in what the window shows:";
  for (const auto& fault : faults) failure << "\n  " << fault.path.toStdString() << ": " << fault.what.toStdString();
  return failure;
}

}  // namespace tarnwick::test
