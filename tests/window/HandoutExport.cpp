// A window program that makes the handouts tools/handout-check.sh reads: it stresses the text of
// a file in one notation style, then saves the result as ODF text and exports it as PDF, as File >
// Save Result As and File > Export as PDF do, without their dialogs. The handout's title is the
// text's first line, as for a text typed into the source box.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "WindowParts.h"
#include "app/uLexipulse.h"
#include "engine/Dictionary.h"

namespace {

void Fail(const QString& message) {
  std::fprintf(stderr, "window_handout_export: %s\n", message.toUtf8().constData());
}

// CloseMessages closes every message box the window shows while the application lives, so that
// a failure ends the program instead of waiting for a click; the call that failed returns the
// message, which goes to standard error.
void CloseMessages(QApplication& application) {
  auto* watch = new QTimer(&application);
  QObject::connect(watch, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      box->close();
    }
  });
  watch->start(0);
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList styles = {QStringLiteral("classic"),   QStringLiteral("accents"),
                              QStringLiteral("highlight"), QStringLiteral("capitals"),
                              QStringLiteral("marks"),     QStringLiteral("pattern")};
  if (argc != 5 || !styles.contains(QString::fromLatin1(argv[1]))) {
    std::fprintf(stderr,
                 "usage: %s classic|accents|highlight|capitals|marks|pattern SOURCE.txt OUT.odt "
                 "OUT.pdf\n",
                 argv[0]);
    return 2;
  }
  const QString style = QString::fromLatin1(argv[1]);
  const QString source = QFile::decodeName(argv[2]);
  const QString odt = QFile::decodeName(argv[3]);
  const QString pdf = QFile::decodeName(argv[4]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the window remembers goes to a folder of the program's own, never to the user's.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  lexipulse::SetApplicationNames();
  lexipulse::LoadDictionary();
  int status = 0;
  {
    QApplication application(argc, argv);
    CloseMessages(application);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
      Fail(source + QStringLiteral(": cannot open"));
      status = 1;
    } else {
      lexipulse::TfLexipulse window;
      window.show();
      const lexipulse::TWindowParts parts(window);
      const QList<QAction*> items = {parts.mnClassic,  parts.mnAccents, parts.mnHighlight,
                                     parts.mnCapitals, parts.mnMarks,   parts.mnPattern};
      items[styles.indexOf(style)]->trigger();
      parts.mSource->SetText(QString::fromUtf8(file.readAll()));
      window.btnStressClick();
      for (const QString& error : {window.SaveResult(odt), window.ExportPdf(pdf)}) {
        if (!error.isEmpty()) {
          Fail(error);
          status = 1;
        }
      }
    }
  }
  lexipulse::FreeDictionary();
  return status;
}
