// Velkaro: thread run-outs and undercuts for the drawing board.

#include <QApplication>

#include "main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TForm1 window;
  Form1 = &window;
  window.RunCreationHandler();
  window.show();
  return application.exec();
}
