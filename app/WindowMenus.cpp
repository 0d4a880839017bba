// The main window's commands and its menu bar. Each menu's commands live in a file of their
// own: FileMenu.cpp, EditMenu.cpp, StressingMenu.cpp and ViewMenu.cpp; Copy Result, Stress
// Text, Quit and About are the window's own.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>

#include "app/ActionChoices.h"
#include "app/uLexipulse.h"

namespace lexipulse {

// The window's commands, each with its mnemonic and, where it has one, its shortcut, which
// the menus show. Shortcuts belong to the window, so they work from either text box; the boxes
// keep their standard editing keys, none of which these overlap.
void TfLexipulse::createActions() {
  // Each command is made the same way: the window owns it, it gets an object name to be found by,
  // and it is connected to its handler. It is also added to the window itself, so its shortcuts
  // fire from either box even with no menu open. An empty key list leaves it with no shortcut.
  const auto action = [this](QAction*& item, const char* name, const QString& text,
                             void (TfLexipulse::*command)(), const QList<QKeySequence>& keys) {
    item = new QAction(text, this);
    item->setObjectName(QLatin1String(name));
    item->setShortcuts(keys);
    connect(item, &QAction::triggered, this, command);
    addAction(item);
  };
  action(mnOpen, "mnOpen", QStringLiteral("&Open..."), &TfLexipulse::mnOpenClick,
         {QKeySequence(Qt::CTRL | Qt::Key_O)});
  action(mnSaveAs, "mnSaveAs", QStringLiteral("&Save Result As..."), &TfLexipulse::mnSaveAsClick,
         {QKeySequence(Qt::CTRL | Qt::Key_S)});
  action(mnExportHtml, "mnExportHtml", QStringLiteral("Export as &HTML..."),
         &TfLexipulse::mnExportHtmlClick, {});
  action(mnExportPdf, "mnExportPdf", QStringLiteral("Export as P&DF..."),
         &TfLexipulse::mnExportPdfClick, {});
  action(mnExportWordList, "mnExportWordList", QStringLiteral("Export &Word List..."),
         &TfLexipulse::mnExportWordListClick, {});
  action(mnPrint, "mnPrint", QStringLiteral("&Print..."), &TfLexipulse::mnPrintClick,
         {QKeySequence(Qt::CTRL | Qt::Key_P)});
  action(mnQuit, "mnQuit", QStringLiteral("&Quit"), &TfLexipulse::mnQuitClick,
         {QKeySequence(Qt::CTRL | Qt::Key_Q)});

  // Copy Result takes Ctrl+Shift+C, which leaves plain Ctrl+C to each box's own copy of its
  // selection.
  action(mnCopy, "mnCopy", QStringLiteral("&Copy Result"), &TfLexipulse::btnCopyClick,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
  action(mnCopyFormatted, "mnCopyFormatted", QStringLiteral("Copy as &Formatted Text"),
         &TfLexipulse::mnCopyFormattedClick, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});

  // Two sequences let Ctrl with either the main Return key or the keypad Enter key run the
  // command.
  action(mnStressText, "mnStressText", QStringLiteral("&Stress Text"), &TfLexipulse::btnStressClick,
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  action(mnStop, "mnStop", QStringLiteral("S&top"), &TfLexipulse::mnStopClick,
         {QKeySequence(Qt::Key_Escape)});
  // A disabled action ignores its shortcut, so Escape does nothing until Stop is enabled.
  mnStop->setEnabled(false);
  // The four choice groups are kept in members because createMenus adds their actions to the
  // menus. createActions must therefore run before createMenus, or the menus would read null
  // groups and null actions.
  _OrderGroup = MakeChoices<TStressingOrder>(
      this,
      {{"mnRulesFirst", QStringLiteral("&Rules first (as designed)"), TStressingOrder::RulesFirst},
       {"mnDictionaryFirst", QStringLiteral("&Dictionary first (most accurate)"),
        TStressingOrder::DictionaryFirst}});
  // The pronunciation choices go to the Stressing menu after the order choices, with a separator
  // between them.
  _VariantGroup = MakeChoices<TVariant>(
      this, {{"mnAmerican", QStringLiteral("&American (CMU)"), TVariant::American},
             {"mnBritish", QStringLiteral("&British"), TVariant::British}});
  // The six notation styles are listed directly in the View menu, above the Secondary Stress
  // submenu.
  _StyleGroup = MakeChoices<TNotationStyle>(
      this, {{"mnClassic", QStringLiteral("&Classic"), TNotationStyle::Classic},
             {"mnAccents", QStringLiteral("&Accents"), TNotationStyle::Accents},
             {"mnHighlight", QStringLiteral("&Highlight"), TNotationStyle::Highlight},
             {"mnCapitals", QStringLiteral("Ca&pitals"), TNotationStyle::Capitals},
             {"mnMarks", QStringLiteral("&Marks"), TNotationStyle::Marks},
             {"mnPattern", QStringLiteral("Pa&ttern"), TNotationStyle::Pattern}});
  _SecondaryGroup = MakeChoices<TSecondaryStress>(
      this, {{"mnSecondaryOff", QStringLiteral("&Off"), TSecondaryStress::None},
             {"mnSecondaryBefore", QStringLiteral("&Before the Primary"),
              TSecondaryStress::BeforePrimary},
             {"mnSecondaryAll", QStringLiteral("&All"), TSecondaryStress::All}});

  // The handler reads isChecked, so the action must be checkable before its first click.
  action(mnMarkUnknown, "mnMarkUnknown", QStringLiteral("Mark &Unknown Words"),
         &TfLexipulse::mnMarkUnknownClick, {});
  mnMarkUnknown->setCheckable(true);
  // The status tip tells the two kinds of underline apart, since the menu item's own text names
  // only one kind.
  mnMarkUnknown->setStatusTip(
      QStringLiteral("Wavy red underline: nothing decided the word, left unmarked; dotted blue "
                     "underline: the dictionary lacks the word and its stress is a guess"));
  action(mnResetSettings, "mnResetSettings", QStringLiteral("&Reset Settings"),
         &TfLexipulse::mnResetSettingsClick, {});

  action(mnCopyright, "mnCopyright", QStringLiteral("&About this software..."),
         &TfLexipulse::mnCopyrightClick, {});
}

// Places the actions made by createActions into the File, Edit, Stressing, View and Help menus, in
// the order they show.
void TfLexipulse::createMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
  file->addAction(mnOpen);
  // Recent Files is rebuilt each time it is about to show, so it lists the files as they stand at
  // that moment.
  mnRecent = file->addMenu(QStringLiteral("&Recent Files"));
  mnRecent->setObjectName(QStringLiteral("mnRecent"));
  connect(mnRecent, &QMenu::aboutToShow, this, &TfLexipulse::RebuildRecentMenu);
  file->addSeparator();
  file->addAction(mnSaveAs);
  file->addAction(mnExportHtml);
  file->addAction(mnExportPdf);
  file->addAction(mnExportWordList);
  file->addAction(mnPrint);
  file->addSeparator();
  file->addAction(mnQuit);

  QMenu* edit = MainMenu1->addMenu(QStringLiteral("&Edit"));
  edit->addAction(mnCopy);
  edit->addAction(mnCopyFormatted);

  QMenu* stressing = MainMenu1->addMenu(QStringLiteral("&Stressing"));
  stressing->addAction(mnStressText);
  stressing->addAction(mnStop);
  stressing->addSeparator();
  // Only the group's actions are added, not the group itself, so the group's own behaviour among
  // its actions is kept.
  stressing->addActions(_OrderGroup->actions());
  stressing->addSeparator();
  stressing->addActions(_VariantGroup->actions());

  QMenu* view = MainMenu1->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mnView"));
  view->addActions(_StyleGroup->actions());
  QMenu* secondary = view->addMenu(QStringLiteral("&Secondary Stress"));
  secondary->setObjectName(QStringLiteral("mnSecondary"));
  secondary->addActions(_SecondaryGroup->actions());
  view->addSeparator();
  view->addAction(mnMarkUnknown);
  view->addSeparator();
  view->addAction(mnResetSettings);

  QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
  help->addAction(mnCopyright);
  // One rebuild here fills Recent Files before it is first shown.
  RebuildRecentMenu();
}

}  // namespace lexipulse
