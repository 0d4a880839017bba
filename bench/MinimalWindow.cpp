// The yardstick of the window's start: a minimal Qt window with the same kinds of widgets as
// the Lexipulse window (a main window with a menu bar and one menu, two plain text boxes, the
// first holding the sample text, a push button and a status bar), the same size, and nothing
// else: Qt's own fonts and defaults, no settings, no dictionary. With LEXIPULSE_QUIT_WHEN_SHOWN
// set it says when it is first drawn and ends, as the Lexipulse window does.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "app/QuitWhenShown.h"
#include "pipeline/SampleText.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal window"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
  menu->addAction(QStringLiteral("&Quit"), &application, &QCoreApplication::quit);
  window.statusBar()->showMessage(QStringLiteral("Status"));

  auto* client = new QWidget(&window);
  auto* column = new QVBoxLayout(client);
  auto* source = new QPlainTextEdit(client);
  source->setPlainText(QString::fromStdU16String(lexipulse::SampleText())
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  column->addWidget(source);
  column->addWidget(new QPlainTextEdit(client), 1);
  column->addWidget(new QPushButton(QStringLiteral("Stress Text"), client));
  window.setCentralWidget(client);

  window.resize(700, 500 + window.menuBar()->sizeHint().height());
  window.show();
  if (lexipulse::QuitWhenShownRequested()) {
    new lexipulse::TQuitWhenShown(window);
  }
  return QApplication::exec();
}
