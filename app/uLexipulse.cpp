#include "app/uLexipulse.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/ActionChoices.h"
#include "app/CalloutPanel.h"
#include "app/Expander.h"
#include "app/HighlightFormat.h"
#include "app/TextBox.h"
#include "app/WindowSettings.h"
#include "engine/Dictionary.h"
#include "pipeline/SampleText.h"
#include "pipeline/Version.h"

namespace lexipulse {

namespace {

constexpr int kClientWidth = 700;
constexpr int kClientHeight = 500;
constexpr int kStatusBarHeight = 28;
constexpr int kStatusLabelLeft = 205;
constexpr int kSpinBoxWidth = 120;
constexpr int kRightPanelWidth = 120;
constexpr int kSmallestSourceHeight = 60;
constexpr int kMinimumFontSize = 12;
constexpr int kMaximumFontSize = 24;
constexpr int kResultTextMargin = 5;
constexpr qreal kSmallestWordFont = 6.0;
// kLongestShownWord is the longest item the callout shows whole; a longer one is cut, since
// measuring a word of megabytes to fit it would stall the run.
constexpr qsizetype kLongestShownWord = 60;

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// TBoxReader reads the text of a box in pieces, lines joined with CR LF, and notices when the
// box's text changes meanwhile.
class TBoxReader : public TSourceReader {
 public:
  explicit TBoxReader(const TTextBox& box) : _Box(box) {
    _Watch = QObject::connect(box.document(), &QTextDocument::contentsChanged,
                              [this] { _Changed = true; });
  }
  ~TBoxReader() override { QObject::disconnect(_Watch); }
  TBoxReader(const TBoxReader&) = delete;
  TBoxReader& operator=(const TBoxReader&) = delete;

  bool Read(std::u16string& text, std::size_t pieceUnits) override {
    const int end = _Box.document()->characterCount() - 1;
    const int to = static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(end), static_cast<std::size_t>(_At) + pieceUnits));
    const QString piece = _Box.TextBetween(_At, to, u"\r\n");
    text.append(reinterpret_cast<const char16_t*>(piece.utf16()),
                static_cast<std::size_t>(piece.size()));
    _At = to;
    return _At < end;
  }
  bool Changed() const override { return _Changed; }
  // Every break of the box's lines is one character of the document and two code units read.
  std::size_t SizeHint() const override {
    return static_cast<std::size_t>(_Box.document()->characterCount()) +
           static_cast<std::size_t>(_Box.document()->blockCount());
  }

 private:
  const TTextBox& _Box;
  QMetaObject::Connection _Watch;
  int _At = 0;
  bool _Changed = false;
};

// Frees the dictionary however the program ends, after the window and the application.
class TDictionaryLifetime {
 public:
  TDictionaryLifetime() { LoadDictionary(); }
  ~TDictionaryLifetime() { FreeDictionary(); }
  TDictionaryLifetime(const TDictionaryLifetime&) = delete;
  TDictionaryLifetime& operator=(const TDictionaryLifetime&) = delete;
};

}  // namespace

TfLexipulse::TfLexipulse(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("fLexipulse"));
  setWindowTitle(QString::fromUtf16(kProgramCaption));
  createActions();
  createMenus();
  createStatusBar();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  createExpanders();
  createRightPanel();
  createLayout();
  _Writer = std::make_unique<TResultWriter>(*mTarget);
  _Controller = std::make_unique<TRunController>(*this, LoadedDictionary());
  setAcceptDrops(true);
  for (TTextBox* box : {mSource, mTarget}) {
    connect(box, &TTextBox::FilesDropped, this,
            [this](const QStringList& paths) { OpenFile(paths.front()); });
  }
  mTarget->viewport()->installEventFilter(this);

  // The menu bar sits inside the window here, so it is added to the client height.
  resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
  FormCreate();
  readSettings();
}

TfLexipulse::~TfLexipulse() = default;

void TfLexipulse::createStatusBar() {
  sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("sb"));
  sb->setSizeGripEnabled(true);
  sb->setFixedHeight(kStatusBarHeight);
  setStatusBar(sb);

  // The status line starts at a fixed offset from the left edge of the bar.
  auto* indent = new QWidget(sb);
  indent->setObjectName(QStringLiteral("sbIndent"));
  indent->setFixedWidth(kStatusLabelLeft);
  sb->addWidget(indent);
  lbStatus = new QLabel(QStringLiteral("Status"), sb);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setWordWrap(false);
  lbStatus->setTextFormat(Qt::PlainText);
  lbStatus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  sb->addWidget(lbStatus);

  spb = new QSpinBox(sb);
  spb->setObjectName(QStringLiteral("spb"));
  spb->setRange(kMinimumFontSize, kMaximumFontSize);
  spb->setSingleStep(1);
  spb->setValue(kInitialFontSize);
  spb->setAlignment(Qt::AlignCenter);
  spb->setButtonSymbols(QAbstractSpinBox::PlusMinus);
  spb->setFixedWidth(kSpinBoxWidth);
  spb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  sb->addPermanentWidget(spb);
  connect(spb, &QSpinBox::valueChanged, this, &TfLexipulse::spbChange);
}

void TfLexipulse::createExpanders() {
  xSource = new Expander(QStringLiteral("Source Text"), centralWidget());
  xSource->setObjectName(QStringLiteral("xSource"));
  xSource->SetExpandedHeight(kSourceExpanderHeight);
  // The margin below the source box is the handle between the two boxes.
  xSource->SetResizable(true, kSmallestSourceHeight);
  mSource = new TTextBox;
  mSource->setObjectName(QStringLiteral("mSource"));
  mSource->setTabChangesFocus(true);
  mSource->SetText(ToQString(SampleText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  xSource->SetContent(mSource);
  // An emptied source box no longer holds the opened file's text, so its name titles nothing.
  connect(mSource, &QPlainTextEdit::textChanged, this, [this] {
    if (mSource->document()->isEmpty()) {
      _SourceName.clear();
    }
  });

  xTarget = new Expander(QStringLiteral("Stressed Result"), centralWidget());
  xTarget->setObjectName(QStringLiteral("xTarget"));
  mTarget = new TTextBox;
  mTarget->setObjectName(QStringLiteral("mTarget"));
  mTarget->setTabChangesFocus(true);
  mTarget->document()->setDocumentMargin(kResultTextMargin);
  xTarget->SetContent(mTarget);

  for (TTextBox* box : {mSource, mTarget}) {
    QFont font = box->font();
    font.setPointSize(kInitialFontSize);
    box->setFont(font);
  }
}

void TfLexipulse::createRightPanel() {
  pnlRight = new QWidget(centralWidget());
  pnlRight->setObjectName(QStringLiteral("pnlRight"));
  pnlRight->setFixedWidth(kRightPanelWidth);
  pnlRight->setContentsMargins(0, 5, 5, 5);

  pbProcess = new QProgressBar(pnlRight);
  pbProcess->setObjectName(QStringLiteral("pbProcess"));
  pbProcess->setOrientation(Qt::Horizontal);
  // Fifteen pixels leave no room for a percentage; the bar alone tells the progress.
  pbProcess->setTextVisible(false);
  pbProcess->setRange(0, 100);
  pbProcess->setValue(0);
  pbProcess->setGeometry(7, 32, 105, 15);

  cpnlWord = new CalloutPanel(pnlRight);
  cpnlWord->setObjectName(QStringLiteral("cpnlWord"));
  cpnlWord->setGeometry(8, 64, 100, 73);
  lbWord = new QLabel(cpnlWord);
  lbWord->setObjectName(QStringLiteral("lbWord"));
  lbWord->setTextFormat(Qt::PlainText);
  lbWord->setAlignment(Qt::AlignCenter);
  lbWord->setForegroundRole(QPalette::Text);
  lbWord->setGeometry(8, 12, 80, 33);

  btnStress = new QPushButton(QStringLiteral("Stress Text"), pnlRight);
  btnStress->setObjectName(QStringLiteral("btnStress"));
  btnStress->setGeometry(8, 149, 100, 23);
  connect(btnStress, &QPushButton::clicked, this, &TfLexipulse::btnStressClick);

  btnCopy = new QPushButton(QStringLiteral("Copy Result"), pnlRight);
  btnCopy->setObjectName(QStringLiteral("btnCopy"));
  btnCopy->setGeometry(11, 200, 100, 23);
  connect(btnCopy, &QPushButton::clicked, this, &TfLexipulse::btnCopyClick);

  // The whole text's progress and Stop, below the buttons, seen only while a run is on.
  pbTotal = new QProgressBar(pnlRight);
  pbTotal->setObjectName(QStringLiteral("pbTotal"));
  pbTotal->setTextVisible(false);
  pbTotal->setRange(0, 1);
  pbTotal->setValue(0);
  pbTotal->setGeometry(7, 240, 105, 15);
  lbTotal = new QLabel(pnlRight);
  lbTotal->setObjectName(QStringLiteral("lbTotal"));
  lbTotal->setTextFormat(Qt::PlainText);
  lbTotal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbTotal->setWordWrap(true);
  lbTotal->setGeometry(4, 258, 111, 44);
  btnStop = new QPushButton(QStringLiteral("Stop"), pnlRight);
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStop->setGeometry(8, 304, 100, 23);
  btnStop->setToolTip(QStringLiteral("Stop the run (Esc); the result keeps the lines done"));
  connect(btnStop, &QPushButton::clicked, this, &TfLexipulse::mnStopClick);
  for (QWidget* widget : std::initializer_list<QWidget*>{pbTotal, lbTotal, btnStop}) {
    widget->hide();
  }

  // Kept for its position and maximum only: zero high, it takes no room and is never seen.
  pbParagraphs = new QProgressBar(pnlRight);
  pbParagraphs->setObjectName(QStringLiteral("pbParagraphs"));
  pbParagraphs->setRange(0, 100);
  pbParagraphs->setValue(0);
  pbParagraphs->setGeometry(0, 0, 105, 0);
  pbParagraphs->hide();
}

// Docking order: the status bar along the bottom, the right panel beside the rest, the
// source expander on top of what is left and the result expander filling the remainder.
void TfLexipulse::createLayout() {
  auto* row = new QHBoxLayout(centralWidget());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  left->addWidget(xSource);
  left->addWidget(xTarget, 1);
  left->addStretch(0);
  row->addLayout(left, 1);
  row->addWidget(pnlRight);

  setTabOrder(btnStress, btnCopy);
  setTabOrder(btnCopy, mTarget);
  setTabOrder(mTarget, mSource);
  setTabOrder(mSource, spb);
}

void TfLexipulse::FormCreate() {
  mSource->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mTarget->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  btnStress->setFocus();
  FormResize();
}

void TfLexipulse::FormResize() {}

void TfLexipulse::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TfLexipulse::readSettings() { applySettings(TWindowSettings::Read()); }

void TfLexipulse::writeSettings() const {
  TWindowSettings settings;
  settings.Options = ChosenOptions();
  settings.FontSize = spb->value();
  settings.Geometry = saveGeometry();
  settings.SourceExpanded = xSource->Expanded();
  settings.ResultExpanded = xTarget->Expanded();
  settings.SourceHeight = xSource->ExpandedHeight();
  settings.MarkUnknown = mnMarkUnknown->isChecked();
  settings.RecentFiles = _RecentFiles.Paths();
  settings.LastFolder = _LastFolder;
  settings.Page = _PageLayout;
  settings.Write();
}

// Without a geometry the window takes the size designed, so first-start settings give the
// window as it was built.
void TfLexipulse::applySettings(const TWindowSettings& settings) {
  if (settings.Geometry.isEmpty() || !restoreGeometry(settings.Geometry)) {
    resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
  }
  spb->setValue(settings.FontSize);
  Choose(*_OrderGroup, settings.Options.Order);
  Choose(*_VariantGroup, settings.Options.Variant);
  Choose(*_StyleGroup, settings.Options.Style);
  Choose(*_SecondaryGroup, settings.Options.Secondary);
  mnMarkUnknown->setChecked(settings.MarkUnknown);
  mnMarkUnknownClick();
  xSource->SetExpandedHeight(std::max(kSmallestSourceHeight, settings.SourceHeight));
  xSource->SetExpanded(settings.SourceExpanded);
  xTarget->SetExpanded(settings.ResultExpanded);
  _RecentFiles = TRecentFiles(settings.RecentFiles);
  _LastFolder = settings.LastFolder;
  _PageLayout = settings.Page;
  RebuildRecentMenu();
}

// Brings back the first start: every setting is removed and every choice takes its
// first-start value; the texts in the boxes stay.
void TfLexipulse::mnResetSettingsClick() {
  TWindowSettings::Forget();
  applySettings(TWindowSettings{});
}

void TfLexipulse::btnStressClick() { _Controller->StressText(); }

// An empty result leaves the clipboard as it was, rather than emptying it.
void TfLexipulse::btnCopyClick() {
  _Writer->Flush(TResultWriter::TFlush::Whole);
  mTarget->selectAll();
  const QString text = mTarget->Text(QStringLiteral("\n"));
  if (!text.isEmpty()) {
    QGuiApplication::clipboard()->setText(text);
  }
}

void TfLexipulse::spbChange(int value) {
  try {
    QFont targetFont = mTarget->font();
    targetFont.setPointSize(value);
    mTarget->setFont(targetFont);
    QFont sourceFont = mSource->font();
    sourceFont.setPointSize(mTarget->font().pointSize());
    mSource->setFont(sourceFont);
  } catch (...) {
    // A font size that cannot be applied leaves the boxes as they were.
  }
}

void TfLexipulse::mnCopyrightClick() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Lexipulse"),
                  QString::fromUtf16(kProgramCaption) + QLatin1Char('\n') +
                      QStringLiteral("Pronunciation data from the CMU Pronouncing Dictionary."),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("aboutBox"));
  box.exec();
}

// Quit ends the event loop rather than the window, so the settings are written here.
void TfLexipulse::mnQuitClick() {
  writeSettings();
  RequestQuit();
}

void TfLexipulse::closeEvent(QCloseEvent* event) {
  writeSettings();
  // The window is not deleted here; a run going on ends at its next pump and the event loop
  // then ends, as after Quit.
  if (_Controller->RunDepth() > 0) {
    RequestQuit();
  }
  QMainWindow::closeEvent(event);
}

void TfLexipulse::RequestQuit() {
  _Controller->Quit();
  QCoreApplication::exit(0);
}

std::u16string TfLexipulse::SourceText() const {
  return mSource->Text(QStringLiteral("\r\n")).toStdU16String();
}

// A run reads the source box in pieces, with events handled in between.
std::unique_ptr<TSourceReader> TfLexipulse::ReadSource() const {
  return std::make_unique<TBoxReader>(*mSource);
}

std::u16string TfLexipulse::ResultText() const {
  return mTarget->Text(QStringLiteral("\r\n")).toStdU16String();
}

std::u16string TfLexipulse::Caption() const { return windowTitle().toStdU16String(); }

void TfLexipulse::ShowCaption(const std::u16string& text) { setWindowTitle(ToQString(text)); }

void TfLexipulse::ShowStatus(const std::u16string& text) { lbStatus->setText(ToQString(text)); }

// A long word gets a smaller font rather than being cut off at the edges of the bubble.
void TfLexipulse::ShowWord(const std::u16string& text) {
  // The last item of a line carries the line's CR, which a one-line label would draw.
  QString word = ToQString(text);
  word.remove(QChar(u'\r'));
  if (word.size() > kLongestShownWord) {
    qsizetype keep = kLongestShownWord - 1;
    if (word[keep - 1].isHighSurrogate()) {
      --keep;
    }
    word = word.left(keep) + QChar(0x2026);
  }
  QFont font = cpnlWord->font();
  const qreal room = lbWord->width() - 2.0;
  while (font.pointSizeF() > kSmallestWordFont &&
         QFontMetricsF(font).horizontalAdvance(word) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  lbWord->setFont(font);
  lbWord->setText(word);
}

// A bar whose maximum is 0 shows Qt's busy animation; with nothing to do it stays idle.
void TfLexipulse::ShowProgress(TProgress word, TProgress paragraph) {
  pbProcess->setRange(0, std::max(word.Maximum, 1));
  pbProcess->setValue(word.Position);
  pbParagraphs->setRange(0, std::max(paragraph.Maximum, 1));
  pbParagraphs->setValue(paragraph.Position);
}

void TfLexipulse::ShowTotalProgress(const TTotalProgress& progress) {
  const int scale = 1000;
  pbTotal->setRange(0, scale);
  pbTotal->setValue(progress.Total > 0 ? static_cast<int>(progress.Done * scale / progress.Total)
                                       : 0);
  lbTotal->setText(ToQString(progress.Text));
}

void TfLexipulse::ClearResult() { _Writer->Clear(); }

void TfLexipulse::SetResult(const TResultText& text) { _Writer->SetLatest(text); }

void TfLexipulse::WriteResult(bool whole) {
  _Writer->Flush(whole ? TResultWriter::TFlush::Whole : TResultWriter::TFlush::Budgeted);
}

bool TfLexipulse::ResultPending() const { return _Writer->Pending(); }

void TfLexipulse::KeepResultDone() { _Writer->KeepDone(); }

void TfLexipulse::ForgetResult() { _Writer->Forget(); }

void TfLexipulse::AppendResultLine(const std::u16string& text) {
  _Writer->AppendLine(ToQString(text));
}

void TfLexipulse::RunStarted(const TStressOptions& options) {
  _Writer->SetLetterMarks(LetterMarksOf(options.Style));
  mTarget->SetRoomForCircles(LetterMarksOf(options.Style) == TLetterMarks::Circles);
  mnStop->setEnabled(true);
  // The word list reads the source box, which a run is reading too.
  mnExportWordList->setEnabled(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{pbTotal, lbTotal, btnStop}) {
    widget->show();
  }
}

void TfLexipulse::RunEnded() {
  mnStop->setEnabled(false);
  mnExportWordList->setEnabled(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{pbTotal, lbTotal, btnStop}) {
    widget->hide();
  }
}

void TfLexipulse::PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetApplicationNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("Lexipulse"));
  QCoreApplication::setApplicationName(QStringLiteral("lexipulse"));
}

int RunLexipulse(int& argc, char** argv, const std::function<void(TfLexipulse&)>& onShown,
                 bool resetSettings) {
  TDictionaryLifetime dictionary;
  SetApplicationNames();
  QApplication application(argc, argv);
  if (resetSettings) {
    TWindowSettings::Forget();
  }
  TfLexipulse window;
  window.show();
  if (onShown) {
    onShown(window);
  }
  return QApplication::exec();
}

}  // namespace lexipulse
