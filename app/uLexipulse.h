#pragma once

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FormattedResult.h"
#include "app/RecentFiles.h"
#include "app/ResultWriter.h"
#include "app/WindowSettings.h"
#include "pipeline/RunController.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QResizeEvent;
class QSpinBox;
class QStatusBar;

namespace lexipulse {

class CalloutPanel;
class Expander;
class TTextBox;
struct TExplanation;
struct TWindowSettings;

// TfLexipulse is the program's one window: the source and result boxes, the buttons, the
// progress and the callout, the menus and their commands. Stress Text hands the run to a
// TRunController, which drives the pipeline and shows the run on the window through the
// TRunWindow operations at a human rate.
//
// With no settings saved it is the window as first designed; everything added since is
// reached through the menus, their shortcuts and drops. What the user chose is read once when
// the window is made and written when it closes or Quit ends the program.
class TfLexipulse : public QMainWindow, public TRunWindow {
  Q_OBJECT

 public:
  static constexpr std::size_t kDefaultResultPiece = TResultWriter::kDefaultPiece;
  static constexpr int kDefaultResultBudgetMs = TResultWriter::kDefaultBudgetMs;
  // The filters Export Word List offers, tab-separated text first.
  static constexpr char kWordListTsvFilter[] = "Tab-separated text (*.tsv *.txt)";
  static constexpr char kWordListHtmlFilter[] = "HTML documents (*.html *.htm)";

  explicit TfLexipulse(QWidget* parent = nullptr);
  ~TfLexipulse() override;

  void FormCreate();
  void FormResize();
  void btnStressClick();
  void btnCopyClick();
  void spbChange(int value);
  void mnCopyrightClick();
  void mnQuitClick();

  // File menu.
  void mnOpenClick();
  void mnSaveAsClick();
  void mnExportHtmlClick();
  void mnExportPdfClick();
  void mnExportWordListClick();
  void mnPrintClick();
  // OpenFile puts a UTF-8 text file into the source box and adds it to the recent files;
  // when it cannot, the box keeps its text and a message box says why. A file that is not
  // UTF-8 is opened as Windows-1252 when the user chooses so in that message box. True when
  // it opened.
  bool OpenFile(const QString& path);
  // OpenFiles puts the texts of several files into the source box, one after the other.
  bool OpenFiles(const QStringList& paths);
  // SaveResult writes the result as Save Result As does, in the format of the file's extension
  // (plain text for any other). As plain text it is what lexipulse-cli writes for the same
  // text, except in the highlight style, whose marks plain text cannot hold: a message box says
  // so and offers to write the text with accents instead (photógraph). As HTML it is what
  // Export as HTML writes; as ODF text the same document, its formatting kept. ExportHtml and
  // ExportPdf write the result as a document with the stressed letters marked. Each returns an
  // empty text, or the message it showed when the file was not written.
  QString SaveResult(const QString& path);
  QString SaveResult(const QString& path, TResultFormat format);
  QString ExportHtml(const QString& path);
  QString ExportPdf(const QString& path);
  // ExportPdf with a title of the user's sets the pages as the page dialog last chose.
  QString ExportPdf(const QString& path, const QString& title);
  // ExportWordList writes the word list of the source box's text (TWordList), made with the
  // window's current choices of order, pronunciation and secondary stress: as HTML when the
  // file's extension is .html or .htm, as tab-separated text for .tsv or .txt, else as the
  // chosen filter (kWordListTsvFilter or kWordListHtmlFilter) says, else as tab-separated text.
  // Returns an empty text, or the message it showed when the file was not written.
  QString ExportWordList(const QString& path, const QString& filter = QString());
  // AskPage shows the page dialog that Export as PDF and Print open first: title is the title
  // shown, and the one the user wrote once the dialog is accepted, which also remembers the
  // font, size and line spacing chosen. False when the user cancelled.
  bool AskPage(QString& title);
  // PageFont is the font of the pages of Export as PDF and Print: the result box's, with the
  // family and size the page dialog chose where it chose its own.
  QFont PageFont() const;
  // ResultDocument is the whole result as an HTML document in the style it was made in: in
  // the classic style its accented capitals bold and coloured, in the accents style the
  // accented text, in the highlight style the letters the box highlights wrapped as the
  // console's HTML wraps them.
  QString ResultDocument();
  // HandoutDocument is ResultDocument as the pages Export as PDF, Export as HTML, Print and
  // Save Result As (HTML, ODF text) make: a title, the result, and a key to its marks, in the
  // result box's font and size. The result box and its text stay as they are.
  QString HandoutDocument();
  QString HandoutDocument(const QString& title, const QFont& font);
  // HandoutName is the title of those pages.
  QString HandoutName() const;
  // RecentFiles are the files opened last, newest first.
  const QStringList& RecentFiles() const { return _RecentFiles.Paths(); }

  // Edit menu.
  void mnCopyFormattedClick();

  // Stressing menu.
  void mnStopClick();

  // View menu.
  void mnMarkUnknownClick();
  void mnResetSettingsClick();
  // WordTip tells how the result word at position of the result box was decided, or nothing
  // when there is no word of the latest run there.
  QString WordTip(int position) const;

  // ResultText is the result box's lines joined with CR LF, no break after the last line.
  std::u16string ResultText() const;
  // Controller runs Stress Text for the window.
  TRunController& Controller() { return *_Controller; }
  // SetResultPieces sets how a long result goes into the box during a run: in pieces of about
  // codeUnits, as many per turn of the event loop as fit in budgetMs, at least one.
  void SetResultPieces(std::size_t codeUnits, int budgetMs) {
    _Writer->SetPieces(codeUnits, budgetMs);
  }

  // What a run reads and shows: the window as the controller's TRunWindow.
  std::u16string SourceText() const override;
  std::unique_ptr<TSourceReader> ReadSource() const override;
  TStressOptions ChosenOptions() const override;
  std::u16string Caption() const override;
  void ShowCaption(const std::u16string& text) override;
  void ShowStatus(const std::u16string& text) override;
  void ShowWord(const std::u16string& text) override;
  void ShowProgress(TProgress word, TProgress paragraph) override;
  void ShowTotalProgress(const TTotalProgress& progress) override;
  void ClearResult() override;
  void SetResult(const TResultText& text) override;
  void WriteResult(bool whole) override;
  bool ResultPending() const override;
  void KeepResultDone() override;
  void ForgetResult() override;
  void AppendResultLine(const std::u16string& text) override;
  void RunStarted(const TStressOptions& options) override;
  void RunEnded() override;
  void PumpEvents() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createStatusBar();
  void createRightPanel();
  void createExpanders();
  void createLayout();
  void readSettings();
  void writeSettings() const;
  void applySettings(const TWindowSettings& settings);

  void RequestQuit();
  void ShowError(const QString& message);
  // AskWindows1252 shows message, that a file is not UTF-8, with the choice to open it as
  // Windows-1252; true when the user takes that choice.
  bool AskWindows1252(const QString& message);
  void RebuildRecentMenu();
  // ResultForOutput is the whole result as the box will hold it, lines joined with LF.
  QString ResultForOutput();
  // ResultForFile is the result as Save Result As writes it: as the console writes it, without
  // the closing line the run added, while the box still ends with that line as written.
  QString ResultForFile();
  // HighlightAsAccents is ResultForFile of a highlight-style (or pattern-style) result with an
  // accent on the first highlighted letter of each stressed syllable, as the accents style
  // writes it.
  QString HighlightAsAccents();
  // StressedLetters are the letters the result box draws, without the pattern style's
  // unstressed syllables.
  std::vector<TStressedLetter> StressedLetters() const;
  // OdfDocument is the document Save Result As writes as ODF text: HandoutDocument, except that
  // a pattern-style result, whose circles ODF cannot hold, has its stressed syllables drawn as
  // the highlight style draws them.
  QString OdfDocument();
  // AskAccents says that plain text loses the highlight and offers to save the accents
  // instead; true when the user takes that offer. message receives what the box said.
  bool AskAccents(QString& message);

  QStatusBar* sb = nullptr;
  QLabel* lbStatus = nullptr;
  QSpinBox* spb = nullptr;
  QWidget* pnlRight = nullptr;
  QProgressBar* pbProcess = nullptr;
  CalloutPanel* cpnlWord = nullptr;
  QLabel* lbWord = nullptr;
  QPushButton* btnStress = nullptr;
  QPushButton* btnCopy = nullptr;
  QProgressBar* pbParagraphs = nullptr;
  // The whole text's progress and the Stop button, shown only during a run.
  QProgressBar* pbTotal = nullptr;
  QLabel* lbTotal = nullptr;
  QPushButton* btnStop = nullptr;
  Expander* xSource = nullptr;
  TTextBox* mSource = nullptr;
  Expander* xTarget = nullptr;
  TTextBox* mTarget = nullptr;
  QMenuBar* MainMenu1 = nullptr;

  QAction* mnOpen = nullptr;
  QMenu* mnRecent = nullptr;
  QAction* mnSaveAs = nullptr;
  QAction* mnExportHtml = nullptr;
  QAction* mnExportPdf = nullptr;
  QAction* mnExportWordList = nullptr;
  QAction* mnPrint = nullptr;
  QAction* mnQuit = nullptr;
  QAction* mnCopy = nullptr;
  QAction* mnCopyFormatted = nullptr;
  QAction* mnStressText = nullptr;
  QAction* mnStop = nullptr;
  QAction* mnMarkUnknown = nullptr;
  QAction* mnResetSettings = nullptr;
  QAction* mnCopyright = nullptr;
  // The exclusive choices of the options: the order and the pronunciation in the Stressing
  // menu, the style and the secondary stress in the View menu.
  QActionGroup* _OrderGroup = nullptr;
  QActionGroup* _VariantGroup = nullptr;
  QActionGroup* _StyleGroup = nullptr;
  QActionGroup* _SecondaryGroup = nullptr;

  std::unique_ptr<TResultWriter> _Writer;
  std::unique_ptr<TRunController> _Controller;
  TRecentFiles _RecentFiles;
  // The folder the file dialogs start in; empty for the home folder.
  QString _LastFolder;
  // The name (without its folder) of the file the source box was filled from; empty when it
  // was not, or once the box has been emptied.
  QString _SourceName;
  TPageLayout _PageLayout;
};

// RunLexipulse is the window program: it loads the dictionary, creates the application and
// the window, runs the event loop and frees the dictionary at the end. With resetSettings the
// window starts from no settings, as at its first start. onShown, when given, runs once the
// window is shown, before the event loop starts.
int RunLexipulse(int& argc, char** argv, const std::function<void(TfLexipulse&)>& onShown = nullptr,
                 bool resetSettings = false);

// SetApplicationNames sets the organisation and application names the settings are kept under.
void SetApplicationNames();

}  // namespace lexipulse
