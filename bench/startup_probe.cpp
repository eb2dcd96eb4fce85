// The program as it starts, ending at the first turn of its event loop after
// the window is shown: what a user waits for, measured by velkaro_bench.

#include <QApplication>
#include <QTimer>

#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto window = OpenForm1();
  QTimer::singleShot(0, &application, &QCoreApplication::quit);
  return application.exec();
}
