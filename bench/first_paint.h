#pragma once

// Ends a start-up probe where the user's wait ends: at the turn of the event
// loop after the first paint of its top-level window, once that frame has
// been handed to the screen. Qt's teardown, which no user waits for, is
// skipped. A window that is never painted fails the probe after a while
// rather than leaving the benchmark waiting.

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

inline void EndAfterFirstPaint(QWidget& window) {
  class FirstPaint : public QObject {
   public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::quick_exit(0); });
      return false;
    }
  };
  window.installEventFilter(new FirstPaint(&window));
  QTimer::singleShot(10000, [] { std::quick_exit(1); });
}
