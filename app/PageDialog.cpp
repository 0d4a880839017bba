/*
 * Builds a form for a page's title, font, point size and line spacing, seeded from the caller's
 * values; the caller reads Title, Font and LineSpacing back, each taken straight from its widget.
 */
#include "app/PageDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace lexipulse {

namespace {

// Sizes from small print to large print for a class at the back of the room.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 72;
constexpr double kSmallestSpacing = 1.0;
constexpr double kLargestSpacing = 3.0;

}  // namespace

TPageDialog::TPageDialog(const QString& title, const QFont& font, double lineSpacing,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("pageDialog"));
  setWindowTitle(QStringLiteral("Page"));
  edTitle = new QLineEdit(title);
  edTitle->setObjectName(QStringLiteral("edTitle"));
  cbFont = new QFontComboBox;
  cbFont->setObjectName(QStringLiteral("cbFont"));
  cbFont->setCurrentFont(font);
  spbSize = new QSpinBox;
  spbSize->setObjectName(QStringLiteral("spbSize"));
  spbSize->setRange(kSmallestSize, kLargestSize);
  spbSize->setSuffix(QStringLiteral(" pt"));
  // The range is set before the value, so a point size outside 6 to 72, including -1 from a
  // pixel-sized font, is clamped into the range.
  spbSize->setValue(font.pointSize());
  spbLineSpacing = new QDoubleSpinBox;
  spbLineSpacing->setObjectName(QStringLiteral("spbLineSpacing"));
  spbLineSpacing->setRange(kSmallestSpacing, kLargestSpacing);
  spbLineSpacing->setSingleStep(0.25);
  spbLineSpacing->setDecimals(2);
  // Clamped likewise to 1 to 3; from 1.00 the arrows step through 1.25, 1.50 and so on.
  spbLineSpacing->setValue(lineSpacing);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Giving this makes the form the dialog's layout, so every row's widget is reparented to the
  // dialog and deleted with it.
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("&Title:"), edTitle);
  form->addRow(QStringLiteral("&Font:"), cbFont);
  form->addRow(QStringLiteral("&Size:"), spbSize);
  form->addRow(QStringLiteral("&Line spacing:"), spbLineSpacing);
  form->addRow(buttons);
}

QString TPageDialog::Title() const { return edTitle->text(); }

QFont TPageDialog::Font() const {
  QFont font = cbFont->currentFont();
  // The size comes from the spin box, not the combo's font, so a family picked at any size returns
  // at 14 pt when the box shows 14.
  font.setPointSize(spbSize->value());
  return font;
}

double TPageDialog::LineSpacing() const { return spbLineSpacing->value(); }

}  // namespace lexipulse
