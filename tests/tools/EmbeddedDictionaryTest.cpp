/*
 * Checks the dictionary resource built into the program. It checks that its bytes are in the
 * expected line format, that every line passes the format rules, and that decoding the raw
 * resource gives the same lines as the shared test dictionary. It then marks real words through
 * the program's own ending split and radical lookup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Resource.h"
#include "engine/uStressRules.h"
#include "tests/support/BuiltInDictionary.h"
#include "tools/DictFormat.h"

namespace lexipulse {
namespace {

TEST(EmbeddedDictionaryTest, EveryLineObeysTheKeyAndValueRules) {
  const TDictionary& dictionary = BuiltInDictionary();
  ASSERT_FALSE(dictionary.Lines().empty());
  // DataProblems checks the format of each line and also the order and uniqueness of the keys.
  const std::vector<std::string> problems = DataProblems(dictionary.Lines());
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
  EXPECT_TRUE(dictionary.Indexed());
}

TEST(EmbeddedDictionaryTest, ResourceIsCrLfSeparatedWindows1252WithoutFinalBreak) {
  const std::optional<std::string_view> bytes = FindResource("DICT");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_FALSE(bytes->empty());
  // The last byte must not be LF, so the data ends without a final line break.
  EXPECT_NE(bytes->substr(bytes->size() - 1), "\n");
  EXPECT_EQ(DecodeDictionary(*bytes), BuiltInDictionary().Lines());
}

TEST(EmbeddedDictionaryTest, MarksRealWordsThroughSplitAndLookup) {
  const TDictionary& dictionary = BuiltInDictionary();
  struct TCase {
    std::u16string Word;
    std::u16string Stressed;
  };
  const TCase cases[] = {
      {u"developed", u"dev\u00C9loped"},   {u"customers", u"c\u00DAstomers"},
      {u"abdicated", u"\u00C1bdicated"},   {u"about", u"ab\u00D3\u00DAt"},
      {u"cities", u"c\u00CDties"},         {u"rhythm", u"rh\u00DDthm"},
      {u"photograph", u"ph\u00D3tograph"}, {u"beautiful", u"b\u00C9\u00C1\u00DAtiful"},
  };
  for (const TCase& c : cases) {
    TWordToStress record(c.Word, dictionary);
    record.SplitWord();
    EXPECT_EQ(dictionary.LookUp(record.Radical()) + record.Ending(), c.Stressed)
        << std::string(c.Word.begin(), c.Word.end());
  }
}

}  // namespace
}  // namespace lexipulse
