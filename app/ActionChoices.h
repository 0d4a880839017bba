#pragma once

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pipeline/OptionNames.h"

namespace lexipulse {

// The exclusive choices of one option as checkable menu items: each item holds the name of
// its value from the table of option names, so that the menus, the settings and the console
// know a value by one name.

// TChoice is one item of a choice: its object name, its text and its value.
template <typename TValue>
struct TChoice {
  const char* Name;
  QString Text;
  TValue Value;
};

inline QString ChoiceName(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// MakeChoices makes the items of choices in a group owned by parent, the first checked.
template <typename TValue>
QActionGroup* MakeChoices(QObject* parent, std::initializer_list<TChoice<TValue>> choices) {
  auto* group = new QActionGroup(parent);
  for (const TChoice<TValue>& choice : choices) {
    auto* item = new QAction(choice.Text, group);
    item->setObjectName(QLatin1String(choice.Name));
    item->setCheckable(true);
    item->setData(ChoiceName(OptionName(choice.Value)));
  }
  group->actions().front()->setChecked(true);
  return group;
}

// Chosen is the value of the item checked in group.
template <typename TValue>
TValue Chosen(const QActionGroup& group) {
  const QAction* checked = group.checkedAction();
  const std::string name = checked != nullptr ? checked->data().toString().toStdString() : "";
  return OptionNamed<TValue>(name).value_or(TValue{});
}

// Choose checks the item of value in group.
template <typename TValue>
void Choose(QActionGroup& group, TValue value) {
  const QString name = ChoiceName(OptionName(value));
  for (QAction* item : group.actions()) {
    if (item->data().toString() == name) {
      item->setChecked(true);
    }
  }
}

}  // namespace lexipulse
