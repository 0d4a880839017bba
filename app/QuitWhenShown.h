#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace lexipulse {

// kQuitWhenShownVariable names the environment variable that makes a window program say when
// its main window is first on the screen and then end: the start-up benchmark starts the
// Lexipulse window and a minimal Qt window with it and times both the same way.
inline constexpr char kQuitWhenShownVariable[] = "LEXIPULSE_QUIT_WHEN_SHOWN";

// TQuitWhenShown watches a main window for its first paint while it is exposed. After that
// paint, once the event loop has finished the pass that drew and flushed every widget, it
// writes the line "shown" on standard output and ends the event loop with status 0. It ends the
// loop as Quit does, without closing the window, so no settings are written.
class TQuitWhenShown : public QObject {
 public:
  explicit TQuitWhenShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* window = static_cast<QWidget*>(watched);
    if (!_Done && event->type() == QEvent::Paint && window->windowHandle() != nullptr &&
        window->windowHandle()->isExposed()) {
      _Done = true;
      QMetaObject::invokeMethod(
          this,
          [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool _Done = false;
};

// QuitWhenShownRequested tells whether the environment asks for TQuitWhenShown.
inline bool QuitWhenShownRequested() {
  const char* value = std::getenv(kQuitWhenShownVariable);
  return value != nullptr && *value != '\0';
}

}  // namespace lexipulse
