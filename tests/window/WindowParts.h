/*
 * Test helpers that locate a window's controls by object name, so tests reach them the way the
 * design names them. Find looks up a named descendant of the requested type and throws
 * std::logic_error when none matches. TWindowParts calls Find once per member while it is
 * constructed, so constructing it fails as soon as one named control is absent. MarkedWords reads
 * a text box's word marks and returns the text each one covers.
 */
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "app/CalloutPanel.h"
#include "app/Expander.h"
#include "app/TextBox.h"

namespace lexipulse {

// Find is the child of window of type T with the object name name; a window without one
// fails the test that asks.
template <typename T>
T* Find(const QObject& window, const char* name) {
  // findChild searches every descendant, not only direct children, and matches only objects of
  // type T, so a control with the right name but another type counts as missing.
  T* child = window.findChild<T*>(QLatin1String(name));
  if (child == nullptr) {
    // Throwing here makes a missing control fail the test with its name, rather than leaving a
    // null pointer that fails later in some unrelated check.
    throw std::logic_error(std::string("the window has no ") + name);
  }
  return child;
}

// MarkedWords are the words a box draws a mark under, in order.
inline QStringList MarkedWords(const TTextBox& box) {
  QStringList words;
  for (const TTextSpan& mark : box.WordMarks()) {
    // Each mark yields one entry, and a box without marks yields an empty list; the positions are
    // narrowed to int because TextBetween takes int.
    words.append(box.TextBetween(static_cast<int>(mark.Start), static_cast<int>(mark.End)));
  }
  return words;
}

// TWindowParts are the controls and menu items of a window, found as a user finds them: by
// the names the design gives them.
struct TWindowParts {
  // Members are initialised in declaration order, which matches this list, so the first absent
  // name throws and no half-filled struct is ever returned.
  explicit TWindowParts(const QObject& window)
      : sb(Find<QStatusBar>(window, "sb")),
        lbStatus(Find<QLabel>(window, "lbStatus")),
        spb(Find<QSpinBox>(window, "spb")),
        pnlRight(Find<QWidget>(window, "pnlRight")),
        pbProcess(Find<QProgressBar>(window, "pbProcess")),
        cpnlWord(Find<CalloutPanel>(window, "cpnlWord")),
        lbWord(Find<QLabel>(window, "lbWord")),
        btnStress(Find<QPushButton>(window, "btnStress")),
        btnCopy(Find<QPushButton>(window, "btnCopy")),
        pbParagraphs(Find<QProgressBar>(window, "pbParagraphs")),
        pbTotal(Find<QProgressBar>(window, "pbTotal")),
        lbTotal(Find<QLabel>(window, "lbTotal")),
        btnStop(Find<QPushButton>(window, "btnStop")),
        xSource(Find<Expander>(window, "xSource")),
        mSource(Find<TTextBox>(window, "mSource")),
        xTarget(Find<Expander>(window, "xTarget")),
        mTarget(Find<TTextBox>(window, "mTarget")),
        MainMenu1(Find<QMenuBar>(window, "MainMenu1")),
        mnOpen(Find<QAction>(window, "mnOpen")),
        mnRecent(Find<QMenu>(window, "mnRecent")),
        mnSaveAs(Find<QAction>(window, "mnSaveAs")),
        mnExportHtml(Find<QAction>(window, "mnExportHtml")),
        mnExportPdf(Find<QAction>(window, "mnExportPdf")),
        mnExportWordList(Find<QAction>(window, "mnExportWordList")),
        mnPrint(Find<QAction>(window, "mnPrint")),
        mnQuit(Find<QAction>(window, "mnQuit")),
        mnCopy(Find<QAction>(window, "mnCopy")),
        mnCopyFormatted(Find<QAction>(window, "mnCopyFormatted")),
        mnStressText(Find<QAction>(window, "mnStressText")),
        mnStop(Find<QAction>(window, "mnStop")),
        mnRulesFirst(Find<QAction>(window, "mnRulesFirst")),
        mnDictionaryFirst(Find<QAction>(window, "mnDictionaryFirst")),
        mnAmerican(Find<QAction>(window, "mnAmerican")),
        mnBritish(Find<QAction>(window, "mnBritish")),
        mnView(Find<QMenu>(window, "mnView")),
        mnClassic(Find<QAction>(window, "mnClassic")),
        mnAccents(Find<QAction>(window, "mnAccents")),
        mnHighlight(Find<QAction>(window, "mnHighlight")),
        mnCapitals(Find<QAction>(window, "mnCapitals")),
        mnMarks(Find<QAction>(window, "mnMarks")),
        mnPattern(Find<QAction>(window, "mnPattern")),
        mnSecondary(Find<QMenu>(window, "mnSecondary")),
        mnSecondaryOff(Find<QAction>(window, "mnSecondaryOff")),
        mnSecondaryBefore(Find<QAction>(window, "mnSecondaryBefore")),
        mnSecondaryAll(Find<QAction>(window, "mnSecondaryAll")),
        mnMarkUnknown(Find<QAction>(window, "mnMarkUnknown")),
        mnResetSettings(Find<QAction>(window, "mnResetSettings")),
        mnCopyright(Find<QAction>(window, "mnCopyright")) {}

  // These pointers are borrowed from the window's object tree, not owned: they stay valid only
  // while the window they were found in is alive.
  QStatusBar* sb;
  QLabel* lbStatus;
  QSpinBox* spb;
  QWidget* pnlRight;
  QProgressBar* pbProcess;
  CalloutPanel* cpnlWord;
  QLabel* lbWord;
  QPushButton* btnStress;
  QPushButton* btnCopy;
  QProgressBar* pbParagraphs;
  QProgressBar* pbTotal;
  QLabel* lbTotal;
  QPushButton* btnStop;
  Expander* xSource;
  TTextBox* mSource;
  Expander* xTarget;
  TTextBox* mTarget;
  QMenuBar* MainMenu1;

  // mnRecent, mnView and mnSecondary are looked up as QMenu and the other menu entries as QAction;
  // Find treats an entry of the other type as absent.
  QAction* mnOpen;
  QMenu* mnRecent;
  QAction* mnSaveAs;
  QAction* mnExportHtml;
  QAction* mnExportPdf;
  QAction* mnExportWordList;
  QAction* mnPrint;
  QAction* mnQuit;
  QAction* mnCopy;
  QAction* mnCopyFormatted;
  QAction* mnStressText;
  QAction* mnStop;
  QAction* mnRulesFirst;
  QAction* mnDictionaryFirst;
  QAction* mnAmerican;
  QAction* mnBritish;
  QMenu* mnView;
  QAction* mnClassic;
  QAction* mnAccents;
  QAction* mnHighlight;
  QAction* mnCapitals;
  QAction* mnMarks;
  QAction* mnPattern;
  QMenu* mnSecondary;
  QAction* mnSecondaryOff;
  QAction* mnSecondaryBefore;
  QAction* mnSecondaryAll;
  QAction* mnMarkUnknown;
  QAction* mnResetSettings;
  QAction* mnCopyright;
};

}  // namespace lexipulse
