#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

namespace lexipulse {

// TPageDialog asks how the pages of Export as PDF and Print are to be set before they are
// made: the title above the text, the font and its size, and the line spacing.
class TPageDialog : public QDialog {
 public:
  TPageDialog(const QString& title, const QFont& font, double lineSpacing, QWidget* parent);

  QString Title() const;
  // Font is the chosen family at the chosen point size.
  QFont Font() const;
  double LineSpacing() const;

 private:
  QLineEdit* edTitle = nullptr;
  QFontComboBox* cbFont = nullptr;
  QSpinBox* spbSize = nullptr;
  QDoubleSpinBox* spbLineSpacing = nullptr;
};

}  // namespace lexipulse
