// The program as it starts, ending after the first paint of its window: what
// a user waits for, measured by velkaro_bench.

#include <QApplication>

#include "first_paint.h"
#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto window = OpenForm1();
  EndAfterFirstPaint(*window);
  return application.exec();
}
