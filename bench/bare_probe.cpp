// The floor for start-up: a bare Qt program that shows one empty widget of
// the window's size and ends at the first turn of its event loop. Given
// "text", the widget holds one label, which makes Qt set up its font
// database as every window with text must.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(393, 328);
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) new QLabel("wewnętrzny", &window);
  window.show();
  QTimer::singleShot(0, &application, &QCoreApplication::quit);
  return application.exec();
}
