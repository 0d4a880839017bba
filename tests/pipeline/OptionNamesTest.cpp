/*
 * Checks, for each of the four option enums, that its name table lists exactly the expected
 * values, that each value and its name convert into each other, and that strings naming no value
 * are rejected. ExpectNames does every check for one enum; the single test calls it once per enum.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

#include "pipeline/OptionNames.h"

namespace lexipulse {
namespace {

// The names are what users' saved settings and command lines hold: each value keeps its name,
// the design's value comes first, and a name of no value gives nothing.
template <typename TValue>
void ExpectNames(std::initializer_list<TOptionName<TValue>> expected) {
  // ASSERT_EQ returns on a mismatch, so an entry missing from either list stops the checks before
  // any name is looked up.
  ASSERT_EQ(std::size(TOptionNames<TValue>::kAll), expected.size());
  EXPECT_EQ(TOptionNames<TValue>::kAll[0].Value, TValue{}) << "the design's value first";
  std::set<std::string_view> names;
  for (const TOptionName<TValue>& named : expected) {
    SCOPED_TRACE(named.Name);
    EXPECT_EQ(OptionName(named.Value), named.Name);
    EXPECT_EQ(OptionNamed<TValue>(named.Name), std::optional<TValue>(named.Value));
    names.insert(named.Name);
  }
  // Equal sizes mean no two expected entries share a name, so each name leads back to one value.
  EXPECT_EQ(names.size(), expected.size());
  // Matching is exact: "Classic" and "british " give nothing, though "classic" and "british" name
  // values.
  for (const std::string_view unknown : {"", "gothic", "Classic", "html", "british "}) {
    EXPECT_EQ(OptionNamed<TValue>(unknown), std::nullopt) << unknown;
  }
}

TEST(OptionNamesTest, EachChoiceNamesEveryValueOnce) {
  ExpectNames<TStressingOrder>({{TStressingOrder::RulesFirst, "rules-first"},
                                {TStressingOrder::DictionaryFirst, "dictionary-first"}});
  ExpectNames<TVariant>({{TVariant::American, "american"}, {TVariant::British, "british"}});
  ExpectNames<TNotationStyle>({{TNotationStyle::Classic, "classic"},
                               {TNotationStyle::Accents, "accents"},
                               {TNotationStyle::Highlight, "highlight"},
                               {TNotationStyle::Capitals, "capitals"},
                               {TNotationStyle::Marks, "marks"},
                               {TNotationStyle::Pattern, "pattern"}});
  ExpectNames<TSecondaryStress>({{TSecondaryStress::None, "off"},
                                 {TSecondaryStress::BeforePrimary, "before-primary"},
                                 {TSecondaryStress::All, "all"}});
}

}  // namespace
}  // namespace lexipulse
