// The View menu and the result's explanations: the tooltip that tells how a result word was
// decided, and the marks under the words that neither a rule nor the dictionary decided.
#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <cstdlib>

#include "app/TextBox.h"
#include "app/uLexipulse.h"
#include "pipeline/Explain.h"

namespace lexipulse {

namespace {

// TLineMap places one line of a box, which may be held in several blocks, in the document.
struct TLineMap {
  QTextBlock First;
  QString Text;
  // Where each block of the line starts, in the document and in the line.
  std::vector<std::pair<int, int>> Starts;

  int Column(int position) const {
    auto block = Starts.begin();
    for (auto next = Starts.begin(); next != Starts.end() && next->first <= position; ++next) {
      block = next;
    }
    return block->second + position - block->first;
  }
};

// MapLine maps the line whose first block is first; the next line starts at the block returned.
TLineMap MapLine(const QTextBlock& first) {
  TLineMap line{first, QString(), {}};
  QTextBlock block = first;
  do {
    line.Starts.emplace_back(block.position(), static_cast<int>(line.Text.size()));
    line.Text += block.text();
    block = block.next();
  } while (block.isValid() && TTextBox::Continues(block));
  line.Text.replace(QChar::LineSeparator, QChar(u'\n'));
  return line;
}

// Joined is the line the explanations give back, or nothing.
QString Joined(const std::vector<TExplanation>& explanations) {
  QString text;
  for (std::size_t i = 0; i < explanations.size(); ++i) {
    if (i > 0) {
      text += QChar(u' ');
    }
    text += QString::fromStdU16String(explanations[i].Shown);
  }
  return text;
}

}  // namespace

QString TfLexipulse::WordTip(int position) const {
  QTextBlock first = mTarget->document()->findBlock(position);
  while (first.isValid() && TTextBox::Continues(first) && first.previous().isValid()) {
    first = first.previous();
  }
  int line = 0;
  for (QTextBlock block = mTarget->document()->begin(); block.isValid() && block != first;
       block = block.next()) {
    line += TTextBox::Continues(block.next()) ? 0 : 1;
  }
  const TLineMap map = MapLine(first);
  const std::vector<TExplanation> explanations = _Controller->ExplainResultLine(line);
  // A line the user has changed since the run tells nothing about the run.
  if (explanations.empty() || Joined(explanations) != map.Text) {
    return {};
  }
  const int column = map.Column(position);
  int start = 0;
  for (const TExplanation& explanation : explanations) {
    const int end = start + static_cast<int>(explanation.Shown.size());
    if (column >= start && column < end) {
      QString tip = QString::fromStdU16String(explanation.Item) + QStringLiteral(" \u2192 ") +
                    QString::fromStdU16String(explanation.Display) + QChar(u'\n') +
                    QString::fromStdU16String(HowDecided(explanation));
      if (explanation.Unknown()) {
        tip += QStringLiteral("\nnot found: left unmarked");
      } else if (explanation.Guessed()) {
        tip += QStringLiteral("\nguessed from the letters: the dictionary lacks this word");
      }
      return tip;
    }
    start = end + 1;
  }
  return {};
}

bool TfLexipulse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mTarget->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTextCursor cursor = mTarget->cursorForPosition(help->pos());
    // Beyond the end of a line the nearest position is no word under the pointer.
    const bool near = std::abs(mTarget->cursorRect(cursor).center().x() - help->pos().x()) <=
                      mTarget->fontMetrics().averageCharWidth() * 2;
    const QString tip = near ? WordTip(cursor.position()) : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), tip, mTarget);
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The marks are kept with the result as a run writes it; the menu only shows or hides them.
void TfLexipulse::mnMarkUnknownClick() { mTarget->SetWordMarksShown(mnMarkUnknown->isChecked()); }

}  // namespace lexipulse
