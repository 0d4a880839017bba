#pragma once

#include <optional>
#include <string_view>

#include "engine/StressOptions.h"

namespace lexipulse {

// TOptionName pairs one value of a choice with the name that the window's settings and the
// console's command line know it by.
template <typename TValue>
struct TOptionName {
  TValue Value;
  std::string_view Name;
};

// TOptionNames holds the names of every value of one choice, the design's value first.
template <typename TValue>
struct TOptionNames;

template <>
struct TOptionNames<TStressingOrder> {
  static constexpr TOptionName<TStressingOrder> kAll[] = {
      {TStressingOrder::RulesFirst, "rules-first"},
      {TStressingOrder::DictionaryFirst, "dictionary-first"}};
};

template <>
struct TOptionNames<TVariant> {
  static constexpr TOptionName<TVariant> kAll[] = {{TVariant::American, "american"},
                                                   {TVariant::British, "british"}};
};

template <>
struct TOptionNames<TNotationStyle> {
  static constexpr TOptionName<TNotationStyle> kAll[] = {
      {TNotationStyle::Classic, "classic"},     {TNotationStyle::Accents, "accents"},
      {TNotationStyle::Highlight, "highlight"}, {TNotationStyle::Capitals, "capitals"},
      {TNotationStyle::Marks, "marks"},         {TNotationStyle::Pattern, "pattern"}};
};

template <>
struct TOptionNames<TSecondaryStress> {
  static constexpr TOptionName<TSecondaryStress> kAll[] = {
      {TSecondaryStress::None, "off"},
      {TSecondaryStress::BeforePrimary, "before-primary"},
      {TSecondaryStress::All, "all"}};
};

// OptionName is the name of value.
template <typename TValue>
constexpr std::string_view OptionName(TValue value) {
  for (const TOptionName<TValue>& named : TOptionNames<TValue>::kAll) {
    if (named.Value == value) {
      return named.Name;
    }
  }
  return {};
}

// OptionNamed is the value that name names, or nothing for a name of no value of the choice.
template <typename TValue>
constexpr std::optional<TValue> OptionNamed(std::string_view name) {
  for (const TOptionName<TValue>& named : TOptionNames<TValue>::kAll) {
    if (named.Name == name) {
      return named.Value;
    }
  }
  return std::nullopt;
}

}  // namespace lexipulse
