/*
 * Tests for the tool that turns a tagger's lexicon source into the engine's part-of-speech
 * lexicon. ReadBrillTags parses the tag list. ReadBrillWords maps each word key to tag names
 * through indices into that list, so the tags must be read first. ReadPosHandList reads a
 * tab-separated hand list, and BuildPosLexicon merges both into lowercase words with class
 * letters. EncodePosLexicon writes the file that TPartsOfSpeechIndex reads back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/PosLexicon.h"

namespace lexipulse {
namespace {

// A source in the package's layout: the tag list, then the words with indices into it.
constexpr std::string_view kTags =
    "/**\n * @type {Array<string>}\n */\nexport const tags = [\n"
    "  'NN',\n  'NNP',\n  'MD',\n  'VB',\n  'NN|JJ',\n  ',',\n  'VBD',\n  'JJ',\n  'CD'\n]\n";

// The words cover quoted and bare keys, escaped quotes and backslashes, single indices and arrays,
// and case variants of one word; walked's 9 lies past the nine tags, numbered 0 to 8.
constexpr std::string_view kWords =
    "/**\n * @type {Record<string, number|Array<number>>}\n */\nexport const words = {\n"
    "  '%': 5,\n"
    "  'A.B.': 1,\n"
    "  ERIC: [0, 1],\n"
    "  Eric: 1,\n"
    "  SHARP: 1,\n"
    "  Sharp: [1, 7],\n"
    "  Will: [1, 2],\n"
    "  'back\\\\slash': 0,\n"
    "  'bank-run': 4,\n"
    "  comma: 5,\n"
    "  'o\\'clock': [7, 7, 0],\n"
    "  sharp: 7,\n"
    "  'students\\'': 1,\n"
    "  two: 8,\n"
    "  walked: [6, 9],\n"
    "  will: [2, 3, 0]\n"
    "}\n";

// Joins the class letters with commas, so one string checks both content and order; no tags give
// an empty string.
std::string Letters(const TPosTags& tags) {
  std::string letters;
  for (const TPosClass posClass : tags) {
    if (!letters.empty()) letters += ',';
    letters += PosClassLetter(posClass);
  }
  return letters;
}

TEST(PosLexiconTest, TheReaderKeepsEveryKeyWithItsTagsAndDropsIndicesPastTheList) {
  const std::vector<std::string> tags = ReadBrillTags(kTags);
  ASSERT_EQ(tags.size(), 9u);
  EXPECT_EQ(tags[4], "NN|JJ");
  const TBrillSource source = ReadBrillWords(kWords, tags);
  // Every key of kWords is kept; only the out-of-range index is dropped, so walked [6, 9] keeps
  // just VBD and the drop is reported as "walked: 9".
  EXPECT_EQ(source.Words.size(), 16u);
  EXPECT_EQ(source.Words.at("o'clock"), (std::vector<std::string>{"JJ", "JJ", "NN"}));
  EXPECT_EQ(source.Words.at("back\\slash"), std::vector<std::string>{"NN"});
  EXPECT_EQ(source.Words.at("walked"), std::vector<std::string>{"VBD"});
  EXPECT_EQ(source.DroppedIndices, std::vector<std::string>{"walked: 9"});
}

// A words text that must fail, with a fragment the error message must contain.
struct TBadSource {
  std::string_view Words;
  std::string_view Message;
};

TEST(PosLexiconTest, TheReaderRejectsWhatItCannotParseNamingTheLine) {
  const std::vector<std::string> tags = ReadBrillTags(kTags);
  const std::string head = "export const words = {\n";
  const TBadSource cases[] = {
      {"  sharp: 7\n  bad line\n}\n", "line 3"},
      {"  sharp: [7, 0\n}\n", "line 2"},
      {"  sharp: 7 // comment\n}\n", "line 2"},
      {"  'open: 7\n}\n", "line 2"},
      {"  sharp: 7,\n  sharp: 0\n}\n", "sharp given twice"},
      {"  sharp: 7\n", "no complete object"},
  };
  for (const TBadSource& c : cases) {
    SCOPED_TRACE(std::string(c.Words));
    try {
      ReadBrillWords(head + std::string(c.Words), tags);
      // Reached only when the reader accepted the bad text.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
  // A tag that is not quoted is refused.
  EXPECT_THROW(ReadBrillTags("export const tags = [\n  NN,\n]\n"), std::runtime_error);
  EXPECT_THROW(CoarseClass("XYZ"), std::runtime_error);
}

struct TWordCase {
  std::string_view Word;
  std::string_view Classes;  // empty: not in the lexicon
};

TEST(PosLexiconTest, CaseVariantsMergeIntoOneLowercaseWord) {
  const TBrillSource source = ReadBrillWords(kWords, ReadBrillTags(kTags));
  const std::vector<THandPos> hand =
      ReadPosHandList("# word, classes, note\ni\tO\tthe pronoun\nwill\tV\tfor the test\n");
  // i appears only in the hand list, which is why FromHandOnly is 1 below.
  const TPosLexicon lexicon = BuildPosLexicon(source, hand);
  const TWordCase cases[] = {
      // The lowercase key alone decides: the name Will adds nothing, the hand list comes first.
      {"will", "V,M,N"},
      {"sharp", "J"},
      // Capitalized only: the first-letter capital first, then the others in byte order.
      {"eric", "P,N"},
      // A tag with two readings gives both; a class repeated in the source counts once.
      {"bank-run", "N,J"},
      {"o'clock", "J,N"},
      {"two", "#"},
      {"walked", "D"},
      {"i", "O"},
      // Only punctuation tags, or not a word of letters, apostrophes and hyphens.
      {"comma", ""},
      {"a.b.", ""},
      {"%", ""},
      {"students'", ""},
      {"back\\slash", ""},
  };
  for (const TWordCase& c : cases) {
    std::string found;
    for (const TPosLexiconLine& line : lexicon.Lines) {
      if (line.Word == c.Word) found = Letters(line.Tags);
    }
    EXPECT_EQ(found, c.Classes) << c.Word;
  }
  EXPECT_EQ(lexicon.WithoutClass, 1u);
  EXPECT_EQ(lexicon.FromHandOnly, 1u);
}

TEST(PosLexiconTest, TheWrittenFileIsSortedAndReadsBackThroughTheEngine) {
  const TBrillSource source = ReadBrillWords(kWords, ReadBrillTags(kTags));
  const std::string text = EncodePosLexicon(BuildPosLexicon(source, {}));
  // Skips the file's head. Without the hand list, will keeps the source's order MD, VB, NN, so it
  // reads M,V,N here instead of V,M,N.
  const std::string_view body = std::string_view(text).substr(text.find("\nbank-run"));
  EXPECT_EQ(body,
            "\nbank-run\tN,J\neric\tP,N\no'clock\tJ,N\nsharp\tJ\ntwo\t#\nwalked\tD\nwill\tM,V,N\n");
  // The encoded text goes straight to the engine's index, which must find the same seven words and
  // classes.
  const TPartsOfSpeechIndex index(text);
  EXPECT_EQ(index.WordCount(), 7u);
  EXPECT_EQ(Letters(index.Find(u"will")), "M,V,N");
}

TEST(PosLexiconTest, AMalformedHandLineRaisesAnErrorNamingIt) {
  // In turn: two fields only, a capital in the word, a trailing comma, an unknown class Q, no
  // classes, and one word given twice.
  for (const std::string_view text :
       {"two\t#\n", "Two\t#\tcapital\n", "two\t#,\tnote\n", "two\tQ\tnote\n", "two\t\tnote\n",
        "two\t#\tnote\ntwo\tN\tagain\n"}) {
    EXPECT_THROW(ReadPosHandList(text), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace lexipulse
