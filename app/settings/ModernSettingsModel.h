#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/settings/SettingsPage.h"

namespace tarnwick {

// The sidebar of the settings window and its selection: one row per section of the page tree
// followed by one row per page of it, in order. The search text hides page rows (their `shown` role
// turns false; sections always stay) and never changes the selection, so the detail column keeps a
// page whose row is hidden. The selection starts on the account page and is never empty.
class ModernSettingsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
  // The raw value of the selected page (its localisation key, the window title).
  Q_PROPERTY(QString selectedPage READ selectedPage NOTIFY selectedPageChanged)
  Q_PROPERTY(tarnwick::ModernSettingsModel::View selectedView READ selectedView NOTIFY selectedPageChanged)
  // How many page rows the filter lets through.
  Q_PROPERTY(int shownPageCount READ shownPageCount NOTIFY filterChanged)

 public:
  enum Role {
    // "section" or "page"
    KindRole = Qt::UserRole + 1,
    // The raw value of the section or page.
    NameRole,
    // Sections: whether the name shows as a header.
    ShowsHeaderRole,
    // Pages: whether the filter lets the row through (sections are always shown).
    ShownRole,
    IconNameRole,
    IconIsAssetRole,
    IconColorRole,
    SelectedRole,
  };

  enum class View {
    AccountOverview = int(PageView::accountOverview),
    UserProfile = int(PageView::userProfile),
    Privacy = int(PageView::privacy),
    Appearance = int(PageView::appearance),
    Accessibility = int(PageView::accessibility),
    About = int(PageView::about),
    Credits = int(PageView::credits),
    Advanced = int(PageView::advanced),
    Diagnostics = int(PageView::diagnostics),
    Unimplemented = int(PageView::unimplemented),
  };
  Q_ENUM(View)

  explicit ModernSettingsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString filter() const { return filter_; }
  void setFilter(const QString& filter);
  QString selectedPage() const { return rawValue(selected_); }
  View selectedView() const { return View(int(pageViewFor(selected_))); }
  int shownPageCount() const;

  // Selects the page with this raw value; a section or an unknown name changes nothing.
  Q_INVOKABLE void select(const QString& page);

 Q_SIGNALS:
  void filterChanged();
  void selectedPageChanged();

 private:
  struct Row {
    const Page* node;
    bool isSection;
  };
  bool shown(const Row& row) const { return row.isSection || pageMatchesFilter(row.node->name, filter_); }
  int rowOf(PageName page) const;

  std::vector<Row> rows_;
  QString filter_;
  PageName selected_ = PageName::account;
};

}  // namespace tarnwick
