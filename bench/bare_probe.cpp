// The floor for start-up: a bare Qt program that shows a window of the
// program's size holding one label, so that it sets up the font database as
// every window with text must, and ends after its first paint.

#include <QApplication>
#include <QLabel>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(393, 328);
  new QLabel("wewnętrzny", &window);
  EndAfterFirstPaint(window);
  window.show();
  return application.exec();
}
