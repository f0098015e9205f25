#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class AnalyticsWrapper;

// The properties of "settings_pane_viewed" when a sidebar comes on screen and when its selection
// moves; an empty selection is the empty text.
QVariantMap paneShownProperties(const QString& current);
QVariantMap paneChangedProperties(const QString& previous, const QString& next);

// A sidebar of the tabbed settings layout: its entries (raw value and label) and its selection, with
// the usage reports of both. `shown()` reports the current pane; each change of `current` reports
// where the user went and from where.
class PaneTracker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/core/AnalyticsWrapper.h")
  Q_PROPERTY(tarnwick::AnalyticsWrapper* analytics READ analytics WRITE setAnalytics NOTIFY analyticsChanged)
  // "user", "app" or "misc".
  Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
  // Each {"rawValue", "label"}, in order.
  Q_PROPERTY(QVariantList links READ links NOTIFY tabChanged)
  // The raw value of the selected entry; empty while none is.
  Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)

 public:
  explicit PaneTracker(QObject* parent = nullptr) : QObject(parent) {}

  AnalyticsWrapper* analytics() const { return analytics_; }
  void setAnalytics(AnalyticsWrapper* analytics);
  QString tab() const { return tab_; }
  void setTab(const QString& tab);
  QVariantList links() const;
  QString current() const { return current_; }
  void setCurrent(const QString& pane);

  Q_INVOKABLE void shown() const;

 Q_SIGNALS:
  void analyticsChanged();
  void tabChanged();
  void currentChanged();

 private:
  void report(const QVariantMap& properties) const;

  QPointer<AnalyticsWrapper> analytics_;
  QString tab_;
  QString current_;
};

}  // namespace tarnwick
