#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LineTable.h"
#include "engine/PartsOfSpeech.h"
#include "engine/Resource.h"
#include "pattern/Utf.h"
#include "tests/engine/SlotSharingKey.h"

namespace lexipulse {
namespace {

TPosTags Tags(std::initializer_list<TPosClass> classes) {
  TPosTags tags;
  for (const TPosClass posClass : classes) tags.Add(posClass);
  return tags;
}

std::string Letters(const TPosTags& tags) {
  std::string letters;
  for (const TPosClass posClass : tags) letters += PosClassLetter(posClass);
  return letters;
}

struct TFirstClassCase {
  std::u16string_view Word;
  TPosClass First;
};

TEST(PartsOfSpeechTest, EveryDayWordsHaveTheirUsualClassFirst) {
  const TFirstClassCase cases[] = {
      {u"the", TPosClass::Determiner},
      {u"sharp", TPosClass::Adjective},
      {u"students", TPosClass::PluralNoun},
      {u"will", TPosClass::Modal},
      {u"quickly", TPosClass::Adverb},
      {u"of", TPosClass::Preposition},
      {u"she", TPosClass::Pronoun},
      {u"in", TPosClass::Preposition},
      {u"walked", TPosClass::PastTense},
      {u"running", TPosClass::IngForm},
      {u"records", TPosClass::PluralNoun},
      {u"is", TPosClass::ThirdPersonVerb},
      {u"taken", TPosClass::PastParticiple},
      {u"be", TPosClass::Verb},
      {u"record", TPosClass::Noun},
      {u"her", TPosClass::PossessivePronoun},
      {u"and", TPosClass::Conjunction},
      {u"to", TPosClass::To},
      {u"oh", TPosClass::Other},
      {u"eric", TPosClass::ProperNoun},  // the source holds it capitalized only
      // Words the package lacks, given by the hand list.
      {u"two", TPosClass::Number},
      {u"i", TPosClass::Pronoun},
      // Numerals are recognised without the lexicon.
      {u"42", TPosClass::Number},
      {u"1,000", TPosClass::Number},
      {u"3.14", TPosClass::Number},
  };
  for (const TFirstClassCase& c : cases) {
    const TPosTags tags = LikelyPartsOfSpeech(c.Word);
    ASSERT_FALSE(tags.Empty()) << Utf16ToUtf8(c.Word);
    EXPECT_EQ(tags.First(), c.First) << Utf16ToUtf8(c.Word) << " has " << Letters(tags)
                                     << ", expected " << PosClassLetter(c.First) << " first";
  }
  // Later classes follow the first in the source's order, each once.
  EXPECT_EQ(LikelyPartsOfSpeech(u"walked"),
            Tags({TPosClass::PastTense, TPosClass::PastParticiple}));
  EXPECT_TRUE(LikelyPartsOfSpeech(u"record").Contains(TPosClass::Verb));
}

TEST(PartsOfSpeechTest, UnknownWordsAndOtherSpellingsHaveNoClass) {
  for (const std::u16string_view word :
       {u"", u"qzxvb", u"The", u"SHARP", u"students's", u"caf\u00e9", u"1,", u",1", u"1,,000",
        u"1.000.", u"-", u"sharp\t", u"the\tT"}) {
    EXPECT_TRUE(LikelyPartsOfSpeech(word).Empty()) << Utf16ToUtf8(word);
  }
}

TEST(PartsOfSpeechTest, EveryClassHasALetterAndANameOfItsOwn) {
  std::string letters;
  std::vector<std::u16string_view> names;
  for (std::size_t i = 0; i < kPosClassCount; ++i) {
    const auto posClass = static_cast<TPosClass>(i);
    const char letter = PosClassLetter(posClass);
    EXPECT_EQ(PosClassFromLetter(letter), posClass) << letter;
    EXPECT_EQ(letters.find(letter), std::string::npos) << letter << " stands for two classes";
    letters += letter;
    const std::u16string_view name = PosClassName(posClass);
    EXPECT_FALSE(name.empty());
    for (const std::u16string_view other : names) EXPECT_NE(name, other);
    names.push_back(name);
  }
  EXPECT_EQ(PosClassName(TPosClass::Adjective), u"adjective");
  EXPECT_EQ(PosClassName(TPosClass::PluralNoun), u"plural noun");
  EXPECT_EQ(PosClassFromLetter(','), std::nullopt);
  EXPECT_EQ(PosClassFromLetter('n'), std::nullopt);
}

struct TMalformedCase {
  std::string_view Text;
  std::string_view Line;  // what the message must name
};

TEST(PartsOfSpeechTest, AMalformedLineRaisesAnErrorNamingIt) {
  const TMalformedCase cases[] = {
      {"# comment\nsharp J,R\n", "line 2"},       // a space instead of the tab
      {"sharp\tJ,R\nthe\tT\nzoo\t\n", "line 3"},  // no class
      {"sharp\tJ,R\nthe\tT,Q\n", "line 2"},       // an unknown class
      {"sharp\tJ;R\n", "line 1"},                 // another separator
      {"sharp\tJR\n", "line 1"},                  // letters without a comma
      {"sharp\tJ,\n", "line 1"},                  // a trailing comma
      {"sharp\tJ,R,J\n", "line 1"},               // a class given twice
      {"sharp\tJ\nsharp\tN\n", "line 2"},         // a word given twice
      {"the\tT\nsharp\tJ\n", "line 2"},           // out of order
      {"Sharp\tP\n", "line 1"},                   // not lowercase
      {"-sharp\tJ\n", "line 1"},                  // not starting with a letter
      {"a\tT\n\nsh\xc3\xa4rp\tJ\n", "line 3"},    // a letter outside a-z
  };
  // The parse, and the layout that the build runs over the built-in lexicon.
  const std::function<void(std::string_view)> readers[] = {
      [](std::string_view text) { ParsePartsOfSpeechTable(text); },
      [](std::string_view text) { LayOutPartsOfSpeech(text); },
  };
  for (const TMalformedCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text));
    for (const auto& read : readers) {
      try {
        read(c.Text);
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(std::string(c.Line) + ":"), std::string::npos)
            << error.what();
      }
    }
    EXPECT_THROW(TPartsOfSpeechIndex{c.Text}, std::runtime_error);
  }
}

TEST(PartsOfSpeechTest, TheIndexFindsExactlyTheWordsOfItsText) {
  const std::string text =
      "# a small table\r\no'clock\tR\r\nrecord\tN,J,V\nrecords\tS,Z\nwell-known\tJ\nzoo\tN";
  const TPartsOfSpeechIndex index(text);
  EXPECT_EQ(index.WordCount(), 5u);
  EXPECT_EQ(index.Find(u"record"), Tags({TPosClass::Noun, TPosClass::Adjective, TPosClass::Verb}));
  EXPECT_EQ(index.Find(u"o'clock"), Tags({TPosClass::Adverb}));
  EXPECT_EQ(index.Find(u"well-known"), Tags({TPosClass::Adjective}));
  EXPECT_EQ(index.Find(u"zoo"), Tags({TPosClass::Noun}));
  for (const std::u16string_view miss : {u"recor", u"recordss", u"Record", u"", u"N", u"zoo\tN"}) {
    EXPECT_TRUE(index.Find(miss).Empty()) << Utf16ToUtf8(miss);
  }
  EXPECT_TRUE(TPartsOfSpeechIndex("# nothing but a comment\n").Find(u"a").Empty());
}

// An index read in place answers as the same text laid out at run time, and refuses a table
// laid out for another text or one that records no keys.
TEST(PartsOfSpeechTest, AnIndexReadInPlaceAnswersAsOneLaidOutAtRunTime) {
  const std::string text = "# a small table\no'clock\tR\r\nrecord\tN,J,V\nwell-known\tJ\n";
  const std::string table = LayOutPartsOfSpeech(text);
  const TPartsOfSpeechIndex inPlace(text, table);
  const TPartsOfSpeechIndex runTime(text);
  EXPECT_EQ(inPlace.WordCount(), 3u);
  for (const std::u16string_view word : {u"o'clock", u"record", u"well-known", u"recor", u"well",
                                         u"Record", u"# a small table", u"#", u""}) {
    EXPECT_EQ(inPlace.Find(word), runTime.Find(word)) << Utf16ToUtf8(word);
  }
  EXPECT_EQ(Letters(inPlace.Find(u"record")), "NJV");
  // A word whose line starts with the word looked up is not that word's line.
  const std::u16string longer = SlotSharingKey(u"record");
  ASSERT_FALSE(longer.empty());
  std::string longerText = text;
  longerText.insert(longerText.find("well-known"), Utf16ToUtf8(longer) + "\tN\n");
  const std::string longerTable = LayOutPartsOfSpeech(longerText);
  const TPartsOfSpeechIndex withLonger(longerText, longerTable);
  EXPECT_EQ(Letters(withLonger.Find(longer)), "N");
  EXPECT_TRUE(withLonger.Find(std::u16string_view(longer).substr(0, longer.size() - 1)).Empty());
  EXPECT_THROW(TPartsOfSpeechIndex(text + "zoo\tN\n", table), std::runtime_error);
  EXPECT_THROW(TPartsOfSpeechIndex(text, LayOutState(text, TLineTableState::NotLaidOut)),
               std::runtime_error);
}

// The embedded lexicon, read in place through the table laid out when the program was built,
// against a scan of the same text: every line parses, and the lookup answers as the scanned
// lines do for each word, for the word with an -s added and for the word less its last
// character, most of which are not in the table.
TEST(PartsOfSpeechTest, TheEmbeddedLexiconParsesAndTheLookUpAgreesWithAScan) {
  const std::optional<std::string_view> bytes = FindResource("PARTSOFSPEECH");
  ASSERT_TRUE(bytes.has_value());
  // The build lays the table out as the run-time layout does.
  EXPECT_TRUE(FindResource("PARTSOFSPEECHTABLE") == LayOutPartsOfSpeech(*bytes));
  const std::vector<TPosEntry> entries = ParsePartsOfSpeechTable(*bytes);
  ASSERT_GT(entries.size(), 50000u);
  std::map<std::string, TPosTags, std::less<>> scanned;
  for (const TPosEntry& entry : entries) scanned.emplace(entry.Word, entry.Tags);
  ASSERT_EQ(scanned.size(), entries.size());

  std::size_t probes = 0;
  std::size_t hits = 0;
  std::size_t mismatches = 0;
  for (const TPosEntry& entry : entries) {
    const std::string word(entry.Word);
    for (const std::string& probe : {word, word + "s", word.substr(0, word.size() - 1)}) {
      const auto found = scanned.find(probe);
      const TPosTags expected = found == scanned.end() ? TPosTags{} : found->second;
      ++probes;
      if (!expected.Empty()) ++hits;
      if (LikelyPartsOfSpeech(Utf8ToUtf16(probe)) != expected && ++mismatches <= 10) {
        ADD_FAILURE() << probe << ": the lookup differs from the scan";
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_LT(hits, probes) << "the probes must include words outside the table";
}

}  // namespace
}  // namespace lexipulse
