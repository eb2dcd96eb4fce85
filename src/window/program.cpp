// Velkaro: thread run-outs and undercuts for the drawing board.

#include <QApplication>

#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto window = OpenForm1();
  return application.exec();
}
