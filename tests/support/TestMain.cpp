#include <QCoreApplication>

#include <gtest/gtest.h>

// Tests run inside a Qt application so that event dispatch, timers and sockets have a main loop.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
