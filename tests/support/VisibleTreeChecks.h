#pragma once

#include <vector>

#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

class QQuickItem;
class QQuickWindow;

namespace tarnwick::test {

// What a user sees, read off a window's item tree: a test checks `EXPECT_TRUE(soundView(window))` after
// every step (tests/window/MainWindowTest.h does it, once the window has settled). It holds, for what is shown (visible, not fully
// transparent, inside the window and its clipping ancestors):
//  - in every list (ListView, GridView, and the rows a Repeater puts into a positioner or layout), each
//    row has a size above zero, draws something, lies across the list's width (its height for a
//    horizontal list), and overlaps no other row, header, footer or section of its list;
//  - every item shown in a list view's content is a row of its model (an index below its count), or
//    its header, footer, highlight or a section;
//  - no two lists are shown in one place (neither inside the other, in the same layer: the window's
//    content or one popup);
//  - a Loader shows nothing but its current item, a StackView nothing but its current page, a
//    StackLayout nothing but its current child; a closed popup shows nothing, and the popup layer
//    nothing that belongs to no open popup.
// Each fault names the item by its path of types and object names from the window down.
struct ViewFault {
  QString path;
  QString what;
};

std::vector<ViewFault> viewFaults(QQuickWindow* window);
// The same for the tree under one item.
std::vector<ViewFault> viewFaults(QQuickItem* root);

// Success, or a failure listing every fault.
::testing::AssertionResult soundView(QQuickWindow* window);

// "ServerView#guildPane/Rectangle#sidebar/ChannelList#channelList/Item[row 3]": the item's types (QML
// type names where it has one, Qt's without their "QQuick") and object names from its window's content
// down, with the row for a list's rows (a list's content item left out).
QString itemPath(const QQuickItem* item);

// Whether a user can see the item: visible, not fully transparent, and some of it inside the window and
// every clipping ancestor. Its part that can be seen, in window coordinates (empty when none).
QRectF shownRect(const QQuickItem* item);
bool isShown(const QQuickItem* item);

// The list views (ListView, GridView) shown under `root`, in tree order.
std::vector<QQuickItem*> shownListViews(QQuickItem* root);
// The rows a list view has made now, by model index (the rows out of its view included).
std::vector<std::pair<int, QQuickItem*>> listViewRows(QQuickItem* listView);

}  // namespace tarnwick::test
