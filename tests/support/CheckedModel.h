#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QList>

#include <gtest/gtest.h>

namespace tarnwick::test {

// Attaches Qt's model tester to a model for the life of this object: a broken promise of the
// model's interface (an index out of range, a row count that does not follow its signals…) fails
// the running test. Also records every dataChanged as (row, roles), one entry per row. Attach it
// before the model gets its first rows, so that every change is checked as it happens.
class CheckedModel {
 public:
  struct Change {
    int row;
    QList<int> roles;  // empty: every role
    bool operator==(const Change&) const = default;
  };

  explicit CheckedModel(QAbstractItemModel& model) {
    // One handler for every checked model alive: a second one installed over the first would call
    // itself as the handler it replaced.
    if (instances()++ == 0) previous() = qInstallMessageHandler(&handle);
    tester_ = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, tester_.get(),
                     [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                       for (int row = first.row(); row <= last.row(); ++row) changes.push_back({row, roles});
                     });
  }
  ~CheckedModel() {
    tester_.reset();
    if (--instances() == 0) qInstallMessageHandler(previous());
  }
  CheckedModel(const CheckedModel&) = delete;
  CheckedModel& operator=(const CheckedModel&) = delete;

  // The changes recorded since the last call.
  std::vector<Change> takeChanges() { return std::exchange(changes, {}); }

  std::vector<Change> changes;

 private:
  static int& instances() {
    static int count = 0;
    return count;
  }
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && context.category && QByteArrayView(context.category) == "qt.modeltest") {
      ADD_FAILURE() << "model tester: " << message.toStdString();
    }
    if (previous()) previous()(type, context, message);
  }

  std::unique_ptr<QAbstractItemModelTester> tester_;
};

inline void PrintTo(const CheckedModel::Change& change, std::ostream* out) {
  *out << "{row " << change.row << ", roles";
  for (int role : change.roles) *out << " " << role;
  *out << "}";
}

}  // namespace tarnwick::test
