#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/Localizer.h"
#include "app/settings/SettingsPage.h"

namespace tarnwick {

// The sidebar of the settings window and its selection: one row per section of the page tree
// followed by one row per page of it, in order. The search text hides the page rows whose shown title
// (the localised raw value) does not contain it, and the sections left without a shown page, so no
// heading stands over nothing; it never changes the selection, so the detail column keeps a page whose
// row is hidden. The selection starts on the account page and is never empty.
class ModernSettingsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
  // The texts the rows show; without one a row shows its raw value.
  Q_PROPERTY(tarnwick::Localizer* localizer READ localizer WRITE setLocalizer NOTIFY filterChanged)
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
    // Pages: whether the filter lets the row through; sections: whether it lets one of their pages through.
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
  Localizer* localizer() const { return localizer_; }
  void setLocalizer(Localizer* localizer);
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
  bool shown(const Row& row) const;
  bool pageShown(const Page& page) const;
  // Changes what the rows show through `change`, announcing the rows whose `shown` it turned.
  template <class Change>
  void refilter(Change change);
  int rowOf(PageName page) const;

  std::vector<Row> rows_;
  QString filter_;
  QPointer<Localizer> localizer_;
  PageName selected_ = PageName::account;
};

}  // namespace tarnwick
