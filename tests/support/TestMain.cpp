#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Tests drive the loop with processEvents, which never runs the deletions that deleteLater() asked for
// at the top level of a test. Left alone, the objects of a finished test (network managers with their
// threads, sockets) would linger into the next tests and race the exit of the process.
class DeferredDeletions : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

// Tests run inside a Qt application so that event dispatch, timers and sockets have a main loop.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletions);
  const int result = RUN_ALL_TESTS();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
