#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Context.h"
#include "engine/Decision.h"
#include "engine/Dictionary.h"
#include "engine/LineTable.h"
#include "engine/Notation.h"
#include "engine/NotationTable.h"
#include "engine/Resource.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "tests/engine/SlotSharingKey.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// Noted is how the engine writes a lowercased run over the built-in dictionary.
TRunNotation Noted(const std::u16string& run, TStressOptions options) {
  return NoteRun(BuiltInDictionary(), run, options);
}

// Accented is run with the accents of its notation's letters put on.
std::u16string Accented(const std::u16string& run, const TRunNotation& notation) {
  std::u16string text = run;
  ApplyAccents(text, notation.Letters);
  return text;
}

TEST(NotationLettersTest, AccentsAreThePrecomposedLettersInTheLettersOwnCase) {
  const struct {
    char16_t Letter;
    char16_t Acute;
    char16_t Grave;
  } kCases[] = {
      {u'a', u'\u00E1', u'\u00E0'}, {u'e', u'\u00E9', u'\u00E8'}, {u'i', u'\u00ED', u'\u00EC'},
      {u'o', u'\u00F3', u'\u00F2'}, {u'u', u'\u00FA', u'\u00F9'}, {u'y', u'\u00FD', u'\u1EF3'},
      {u'A', u'\u00C1', u'\u00C0'}, {u'E', u'\u00C9', u'\u00C8'}, {u'I', u'\u00CD', u'\u00CC'},
      {u'O', u'\u00D3', u'\u00D2'}, {u'U', u'\u00DA', u'\u00D9'}, {u'Y', u'\u00DD', u'\u1EF2'},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.Letter));
    EXPECT_EQ(MarkedLetter(c.Letter, TStressLevel::Primary), c.Acute);
    EXPECT_EQ(MarkedLetter(c.Letter, TStressLevel::Secondary), c.Grave);
    EXPECT_EQ(UnmarkedLetter(c.Acute), c.Letter);
    EXPECT_EQ(UnmarkedLetter(c.Grave), c.Letter);
  }
  // Consonants and letters the notation does not make stay as they are.
  for (const char16_t other : std::u16string(u"bZ\u00E2\u00EF\u00E4-")) {
    EXPECT_EQ(MarkedLetter(other, TStressLevel::Primary), other);
    EXPECT_EQ(UnmarkedLetter(other), other);
  }
}

TEST(NotationLettersTest, StressedLettersReadsAccentedCapitalsAndGraves) {
  EXPECT_EQ(
      StressedLetters(u"ph\u00F2togr\u00C1phic"),
      (std::vector<TStressedLetter>{{2, TStressLevel::Secondary}, {7, TStressLevel::Primary}}));
  EXPECT_EQ(StressedLetters(u"camer\u00D3\u00D3n"),
            (std::vector<TStressedLetter>{{5, TStressLevel::Primary}, {6, TStressLevel::Primary}}));
  // Lowercase acutes and rule capitals are not the display form's marks.
  EXPECT_TRUE(StressedLetters(u"caf\u00E9 STable").empty());
}

TEST(NotationLettersTest, LooksMonosyllabicCountsSpokenVowelGroups) {
  const struct {
    const char16_t* Word;
    bool One;
  } kCases[] = {
      {u"strength", true},
      {u"stroke", true},
      {u"strokes", true},
      {u"jumped", true},
      {u"played", true},
      {u"queen", true},
      {u"yacht", true},
      {u"rhythm", true},
      {u"table", false},
      {u"horses", false},
      {u"needed", false},
      {u"agreed", false},
      {u"photo", false},
      {u"yellow", false},
      {u"changes", false},
      // A y between vowels is a consonant: two syllables, or a silent e after it.
      {u"priya", false},
      {u"layer", false},
      {u"boyish", false},
      {u"eye", true},
      {u"guy", true},
      {u"days", true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LooksMonosyllabic(c.Word), c.One) << Utf16ToUtf8(c.Word);
  }
}

TEST(NotationLettersTest, ForeignLettersBesideARunMakeItPartOfAWord) {
  EXPECT_TRUE(TouchesForeignLetter(u"", u"\u00EFve"));        // na|ïve
  EXPECT_TRUE(TouchesForeignLetter(u"\u00E9", u""));          // é|lan
  EXPECT_TRUE(TouchesForeignLetter(u"", u"\u0301 x"));        // cafe + combining acute
  EXPECT_FALSE(TouchesForeignLetter(u"\u201C", u"\u201D,"));  // typographic quotes
  EXPECT_FALSE(TouchesForeignLetter(u"(", u"),"));
  EXPECT_FALSE(TouchesForeignLetter(u"", u"\u00D7"));  // multiplication sign
}

TEST(NotationLettersTest, AccentedLettersFoldToTheDictionarysSpelling) {
  const struct {
    const char16_t* Word;
    const char16_t* Run;
    std::vector<std::size_t> From;
  } kCases[] = {
      {u"caf\u00E9", u"cafe", {0, 1, 2, 3}},
      {u"Na\u00EFve", u"naive", {0, 1, 2, 3, 4}},
      {u"R\u00C9SUM\u00C9", u"resume", {0, 1, 2, 3, 4, 5}},
      {u"Toma\u0301s", u"tomas", {0, 1, 2, 3, 5}},
      {u"\u00C6ro", u"aero", {0, 0, 1, 2}},
      {u"stra\u00DFe", u"strasse", {0, 1, 2, 3, 4, 4, 5}},
      {u"\u0141\u00F3d\u017A", u"lodz", {0, 1, 2, 3}},
      {u"Dvo\u0159\u00E1k", u"dvorak", {0, 1, 2, 3, 4, 5}},
      {u"\u0152uvre", u"oeuvre", {0, 0, 1, 2, 3, 4}},
      {u"Ho\u0163u", u"hotu", {0, 1, 2, 3}},
      {u"\u0176\u0171\u0169", u"yuu", {0, 1, 2}},
      {u"Snake_9", u"snake_9", {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word));
    const TFoldedRun folded = FoldAccents(c.Word);
    EXPECT_EQ(Utf16ToUtf8(folded.Run), Utf16ToUtf8(c.Run));
    EXPECT_EQ(folded.Typed, c.From);
  }
  // Signs of Latin-1 and letters of other scripts are not folded.
  for (const char16_t other : std::u16string(u"\u00D7\u00F7a\u0391\u0430\u0301\u1E9E")) {
    EXPECT_TRUE(FoldedLetter(other).empty()) << static_cast<int>(other);
  }
}

TEST(NotationLettersTest, AFinalEWithAnAcuteIsToldApart) {
  const struct {
    const char16_t* Word;
    bool FinalAcute;
  } kCases[] = {
      {u"ros\u00E9", true},
      {u"ROS\u00C9", true},
      {u"rose\u0301", true},
      {u"pur\u00E9e", true},
      {u"ros\u00E9s", true},
      {u"saut\u00E9es", true},
      {u"r\u00E9sum\u00E9", true},
      // An é elsewhere, another accent on the final e, or none, is no said final e.
      {u"rose", false},
      {u"rosee", false},
      {u"ros\u00E8", false},
      {u"No\u00EBl", false},
      {u"na\u00EFve", false},
      {u"\u00E9clair", false},
      {u"caf\u00E9t", false},
      {u"\u00E9", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word));
    EXPECT_EQ(FoldAccents(c.Word).FinalAcute, c.FinalAcute);
  }
}

TEST(NotationLettersTest, LatinCaseMapsTheFoldedLettersBothWays) {
  const struct {
    char16_t Upper;
    char16_t Lower;
  } kPairs[] = {{u'A', u'a'},           {u'\u00C9', u'\u00E9'}, {u'\u00CF', u'\u00EF'},
                {u'\u00DE', u'\u00FE'}, {u'\u0178', u'\u00FF'}, {u'\u0100', u'\u0101'},
                {u'\u0141', u'\u0142'}, {u'\u0158', u'\u0159'}, {u'\u017D', u'\u017E'}};
  for (const auto& c : kPairs) {
    EXPECT_EQ(LatinLower(c.Upper), c.Lower) << static_cast<int>(c.Upper);
    EXPECT_EQ(LatinUpper(c.Lower), c.Upper) << static_cast<int>(c.Lower);
    EXPECT_EQ(LatinLower(c.Lower), c.Lower) << static_cast<int>(c.Lower);
    EXPECT_EQ(LatinUpper(c.Upper), c.Upper) << static_cast<int>(c.Upper);
  }
  // Letters without a partner of one code unit keep their form.
  for (const char16_t single : std::u16string(u"\u00DF\u0131\u0130\u0138\u0149\u017F\u00D7-7")) {
    EXPECT_EQ(LatinLower(single), single) << static_cast<int>(single);
    EXPECT_EQ(LatinUpper(single), single) << static_cast<int>(single);
  }
}

TEST(NotationTableTest, ParsesLinesAndRefusesValuesThatSpellAnotherWord) {
  const TNotationTable table(
      "cafe=caf\xC3\x89\nphotographic=ph\xC3\xB2togr\xC3\x81phic\r\n\nday=day\n"
      "cafe=c\xC3\x81"
      "fe\n");
  // The first line of a key wins.
  EXPECT_EQ(table.Size(), 3u);
  EXPECT_EQ(table.Find(u"cafe").value_or(u"?"), u"caf\u00C9");
  EXPECT_EQ(table.Find(u"day").value_or(u"?"), u"day");
  EXPECT_FALSE(table.Find(u"caf").has_value());
  for (const char* bad : {"cafe\n", "cafe=cafx\n", "cafe=caf\n", "=\n", "Cafe=caf\xC3\x89\n"}) {
    EXPECT_THROW(TNotationTable{bad}, std::runtime_error) << bad;
  }
}

// The layout, which the build runs over the built-in tables, refuses a malformed line with its
// number, counting empty lines and every kind of line break.
TEST(NotationTableTest, TheLayoutNamesTheFirstMalformedLine) {
  const struct {
    std::string_view Text;
    std::string_view Line;
  } kCases[] = {
      {"cafe=caf\xC3\x89\nday\n", "line 2 "},              // no "="
      {"cafe=caf\xC3\x89\r\n\r\nday=dax\r\n", "line 3 "},  // another letter
      {"day=day\rcafe=caf\n", "line 2 "},                  // a letter short
      {"day=day\n\n\nCafe=caf\xC3\x89\n", "line 4 "},      // a capital in the key
      {"day=day\nd\xC3\xA1y=d\xC3\x81y\n", "line 2 "},     // an accent in the key
      {"day=day\ncafe=caf\xC3\xAB\n", "line 2 "},          // a mark of no stress
      {"day=day\ncafe=caf\xC3\n", "line 2 "},              // UTF-8 cut short
      {"\uFEFFday=day\n", "line 1 "},                      // a byte-order mark
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.Text));
    try {
      LayOutNotationTable(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.Line), std::string::npos) << error.what();
    }
  }
}

// A table read in place answers as the same text laid out at run time, and refuses a table
// laid out for another text or one that records no keys.
TEST(NotationTableTest, ATableReadInPlaceAnswersAsOneLaidOutAtRunTime) {
  const std::string text = "cafe=caf\xC3\x89\r\nphotographic=ph\xC3\xB2togr\xC3\x81phic\nday=day\n";
  const std::string table = LayOutNotationTable(text);
  const TNotationTable inPlace(text, table);
  const TNotationTable runTime(text);
  EXPECT_EQ(inPlace.Size(), 3u);
  for (const std::u16string_view word :
       {u"cafe", u"photographic", u"day", u"caf", u"cafes", u"Cafe", u"", u"cafe=", u"da"}) {
    EXPECT_EQ(inPlace.Find(word), runTime.Find(word)) << Utf16ToUtf8(word);
  }
  EXPECT_EQ(inPlace.Find(u"photographic").value_or(u"?"), u"ph\u00F2togr\u00C1phic");
  // A word whose line starts with the word looked up is not that word's line.
  const std::u16string longer = SlotSharingKey(u"photo");
  ASSERT_FALSE(longer.empty());
  const std::string longerText = Utf16ToUtf8(longer + u"=" + longer + u"\n") + text;
  const std::string longerTable = LayOutNotationTable(longerText);
  const TNotationTable withLonger(longerText, longerTable);
  EXPECT_EQ(withLonger.Find(longer), longer);
  EXPECT_EQ(withLonger.Find(std::u16string_view(longer).substr(0, longer.size() - 1)),
            std::nullopt);
  EXPECT_THROW(TNotationTable(text + "x=x\n", table), std::runtime_error);
  EXPECT_THROW(TNotationTable(text, LayOutState(text, TLineTableState::NotIndexable)),
               std::runtime_error);
}

// The built-in tables, read in place through the line tables laid out when the program was
// built, and the same texts laid out at run time are held to a scan of their lines: every key,
// and words next to them (a letter more, a letter less, a letter changed), find what the first
// line of the word says, or nothing.
TEST(NotationTableTest, TheLaidOutTablesFindWhatAScanOfTheLinesFinds) {
  const struct {
    const char* Name;
    const TNotationTable& BuiltIn;
  } kTables[] = {{"STRESSLEVELS", StressLevelsTable()}, {"BRITISH", BritishTable()}};
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.Name);
    const std::string_view bytes = FindResource(t.Name).value();
    // The build lays the table out as the run-time layout does.
    EXPECT_TRUE(FindResource(std::string(t.Name) + "TABLE") == LayOutNotationTable(bytes));
    const TNotationTable runTime(bytes);
    const std::u16string text = Utf8ToUtf16(bytes);
    std::map<std::u16string, std::u16string> scanned;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find(u'\n', start);
      if (end == std::u16string::npos) end = text.size();
      std::u16string_view line(text.data() + start, end - start);
      if (line.ends_with(u'\r')) line.remove_suffix(1);
      start = end + 1;
      if (line.empty()) continue;
      const std::size_t equals = line.find(u'=');
      scanned.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    ASSERT_EQ(t.BuiltIn.Size(), scanned.size());
    ASSERT_EQ(runTime.Size(), scanned.size());
    for (const auto& [key, value] : scanned) {
      for (const std::u16string& word :
           {key, key + u"s", key.substr(0, key.size() - 1), u"q" + key.substr(1)}) {
        const auto found = scanned.find(word);
        const std::optional<std::u16string_view> expected =
            found == scanned.end() ? std::nullopt
                                   : std::optional<std::u16string_view>(found->second);
        ASSERT_EQ(t.BuiltIn.Find(word), expected) << Utf16ToUtf8(word);
        ASSERT_EQ(runTime.Find(word), expected) << Utf16ToUtf8(word);
      }
    }
  }
}

TEST(NotationTableTest, LookUpWithEndingTriesTheRadicalOfTheSuffixSplit) {
  const TNotationTable table("garage=g\xC3\x81rage\nballet=b\xC3\x81llet\n");
  EXPECT_EQ(LookUpWithEnding(table, u"garage").value_or(u"?"), u"g\u00C1rage");
  EXPECT_EQ(LookUpWithEnding(table, u"garages").value_or(u"?"), u"g\u00C1rages");
  EXPECT_EQ(LookUpWithEnding(table, u"ballets").value_or(u"?"), u"b\u00C1llets");
  EXPECT_FALSE(LookUpWithEnding(table, u"garages", false).has_value());
  EXPECT_FALSE(LookUpWithEnding(table, u"garageful").has_value());
  EXPECT_FALSE(LookUpWithEnding(table, u"photograph").has_value());
}

TEST(NotationTableTest, TheBuiltInTablesLoad) {
  EXPECT_GT(StressLevelsTable().Size(), 10000u);
  EXPECT_EQ(StressLevelsTable().Find(u"photographic").value_or(u"?"), u"ph\u00F2togr\u00C1phic");
  EXPECT_EQ(StressLevelsTable().Find(u"thought").value_or(u"?"), u"thought");
}

// What the accents style makes of one run, with and without secondary stress, and what the
// classic style shows.
TEST(NotationStylesTest, NoteRunMarksThePrimaryNucleusAndTheSecondaryStressAsAsked) {
  const TStressOptions accents{.Style = TNotationStyle::Accents};
  const TStressOptions before{.Style = TNotationStyle::Accents,
                              .Secondary = TSecondaryStress::BeforePrimary};
  const TStressOptions all{.Style = TNotationStyle::Accents, .Secondary = TSecondaryStress::All};
  const struct {
    const char16_t* Run;
    const char16_t* Accents;
    const char16_t* Before;
    const char16_t* All;
  } kCases[] = {
      // A rule's capitals on consonants: the vowel after them is the stressed one.
      {u"acceptable", u"acc\u00E9ptable", u"acc\u00E9ptable", u"acc\u00E9ptable"},
      {u"stable", u"st\u00E1ble", u"st\u00E1ble", u"st\u00E1ble"},
      {u"photographic", u"photogr\u00E1phic", u"ph\u00F2togr\u00E1phic", u"ph\u00F2togr\u00E1phic"},
      {u"photograph", u"ph\u00F3tograph", u"ph\u00F3tograph", u"ph\u00F3togr\u00E0ph"},
      {u"examination", u"examin\u00E1tion", u"ex\u00E0min\u00E1tion", u"ex\u00E0min\u00E1tion"},
      {u"understand", u"underst\u00E1nd", u"\u00F9nderst\u00E1nd", u"\u00F9nderst\u00E1nd"},
      // The nucleus alone: not the silent a of diamond or the u of guy's gu.
      {u"diamond", u"d\u00EDamond", u"d\u00EDamond", u"d\u00EDamond"},
      // One syllable: no mark, whatever the dictionary's form.
      {u"thought", u"thought", u"thought", u"thought"},
      {u"strengths", u"strengths", u"strengths", u"strengths"},
      {u"elephant", u"\u00E9lephant", u"\u00E9lephant", u"\u00E9lephant"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Run));
    EXPECT_EQ(Utf16ToUtf8(Accented(c.Run, Noted(c.Run, accents))), Utf16ToUtf8(c.Accents));
    EXPECT_EQ(Utf16ToUtf8(Accented(c.Run, Noted(c.Run, before))), Utf16ToUtf8(c.Before));
    EXPECT_EQ(Utf16ToUtf8(Accented(c.Run, Noted(c.Run, all))), Utf16ToUtf8(c.All));
  }
}

// Highlighted is run with the primary letters of its notation in capitals and the secondary
// ones with a grave, as the highlight style marks them.
std::u16string Highlighted(const std::u16string& run, const TRunNotation& notation) {
  std::u16string text = run;
  for (const TStressedLetter& letter : notation.Letters) {
    char16_t& c = text[letter.Position];
    c = letter.Level == TStressLevel::Primary ? AsciiUpperCase(std::u16string(1, c))[0]
                                              : MarkedLetter(c, TStressLevel::Secondary);
  }
  return text;
}

// The accents style writes one acute, on the first vowel letter of the primary syllable, and
// one grave per secondary syllable; the highlight style marks the vowel letters of those
// syllables and never letters of two syllables, also where a rule's capitals cover several.
// In the dictionary-first order a word typed with an é at its end after one other vowel group
// is stressed on that é where the dictionary lacks it or holds the spelling as another word of
// one syllable; a word the dictionary holds with the e said keeps its own form.
TEST(NotationStylesTest, AFinalEWithAnAcuteIsASyllableOfItsOwn) {
  TWordContext finalAcute;
  finalAcute.Accented = true;
  finalAcute.FinalAcute = true;
  const struct {
    const char16_t* Run;
    const char16_t* Classic;
    const char16_t* Accents;
    bool Formed;
  } kCases[] = {
      {u"rose", u"ros\u00C9", u"ros\u00E9", true},
      {u"pate", u"pat\u00C9", u"pat\u00E9", true},
      {u"roses", u"ros\u00C9s", u"ros\u00E9s", true},
      {u"frappe", u"frapp\u00C9", u"frapp\u00E9", true},
      {u"yaounde", u"yaound\u00C9", u"yaound\u00E9", true},
      {u"lome", u"lom\u00C9", u"lom\u00E9", true},
      {u"soiree", u"soir\u00C9\u00C9", u"soir\u00E9e", false},
      // The dictionary's words of two syllables stand, stressed on the e or not.
      {u"cafe", u"caf\u00C9", u"caf\u00E9", false},
      {u"andre", u"\u00C1ndre", u"\u00E1ndre", false},
      {u"cafes", u"caf\u00C9s", u"caf\u00E9s", false},
      // More vowel groups before the e leave the stress to the later steps.
      {u"consomme", nullptr, nullptr, false},
      {u"negligee", nullptr, nullptr, false},
  };
  for (const TVariant variant : {TVariant::American, TVariant::British}) {
    const TStressOptions classic{.Order = TStressingOrder::DictionaryFirst, .Variant = variant};
    TStressOptions accents = classic;
    accents.Style = TNotationStyle::Accents;
    for (const auto& c : kCases) {
      SCOPED_TRACE(Utf16ToUtf8(c.Run));
      // The British table gives the dictionary's words their British stress (c\u00C1fe); it has
      // no line for the word the rule makes.
      if (variant == TVariant::British && !c.Formed) continue;
      const TRunNotation noted = NoteRun(BuiltInDictionary(), c.Run, classic, finalAcute);
      const bool formed =
          noted.Decision.Formation && noted.Decision.Formation->Kind == TFormationKind::FinalAcute;
      EXPECT_EQ(formed, c.Formed);
      if (c.Classic == nullptr) continue;
      EXPECT_EQ(Utf16ToUtf8(noted.Classic), Utf16ToUtf8(c.Classic));
      const TRunNotation marked = NoteRun(BuiltInDictionary(), c.Run, accents, finalAcute);
      EXPECT_EQ(Utf16ToUtf8(Accented(c.Run, marked)), Utf16ToUtf8(c.Accents));
    }
  }
  // Typed without the accent, or in the rules-first order, rose is the flower.
  const TStressOptions dictionaryFirst{.Order = TStressingOrder::DictionaryFirst};
  EXPECT_EQ(Utf16ToUtf8(NoteRun(BuiltInDictionary(), u"rose", dictionaryFirst).Classic),
            Utf16ToUtf8(u"r\u00D3se"));
  EXPECT_EQ(NoteRun(BuiltInDictionary(), u"rose", {}, finalAcute).Classic,
            NoteRun(BuiltInDictionary(), u"rose", {}).Classic);
}

TEST(NotationStylesTest, OneMarkPerSyllableInAccentsAndOneSyllableInHighlight) {
  const TStressOptions rulesFirst{};
  const TStressOptions dictionaryFirst{.Order = TStressingOrder::DictionaryFirst};
  const TStressOptions all{.Order = TStressingOrder::DictionaryFirst,
                           .Secondary = TSecondaryStress::All};
  const struct {
    const char16_t* Run;
    TStressOptions Options;
    const char16_t* Accents;
    const char16_t* Highlight;
  } kCases[] = {
      // The Voluble Rule capitalises the stem after the prefix; its first syllable is meant.
      {u"customisable", rulesFirst, u"cústomisable", u"cUstomisable"},
      {u"bingeable", rulesFirst, u"bíngeable", u"bIngeable"},
      {u"recognisable", rulesFirst, u"recógnisable", u"recOgnisable"},
      {u"comfortable", rulesFirst, u"cómfortable", u"cOmfortable"},
      // Digraphs: the first vowel letter takes the accent, the highlight takes both.
      {u"already", rulesFirst, u"alréady", u"alrEAdy"},
      {u"tuesday", dictionaryFirst, u"túesday", u"tUEsday"},
      {u"reading", dictionaryFirst, u"réading", u"rEAding"},
      {u"daily", dictionaryFirst, u"dáily", u"dAIly"},
      {u"creature", dictionaryFirst, u"créature", u"crEAture"},
      {u"neighbourhood", dictionaryFirst, u"néighbourhood", u"nEIghbourhood"},
      {u"neighbourhood", all, u"néighbourhòod", u"nEIghbourhòòd"},
      // Two syllables side by side keep their own letters: di-a-mond.
      {u"diamond", dictionaryFirst, u"díamond", u"dIamond"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Run));
    TStressOptions accents = c.Options;
    accents.Style = TNotationStyle::Accents;
    TStressOptions highlight = c.Options;
    highlight.Style = TNotationStyle::Highlight;
    EXPECT_EQ(Utf16ToUtf8(Accented(c.Run, Noted(c.Run, accents))), Utf16ToUtf8(c.Accents));
    EXPECT_EQ(Utf16ToUtf8(Highlighted(c.Run, Noted(c.Run, highlight))), Utf16ToUtf8(c.Highlight));
  }
}

TEST(NotationStylesTest, ClassicKeepsItsFormAndAddsSecondaryStressAsLowercaseGraves) {
  const struct {
    const char16_t* Run;
    TSecondaryStress Secondary;
    const char16_t* Classic;
  } kCases[] = {
      {u"photographic", TSecondaryStress::None, u"photogr\u00C1phic"},
      {u"photographic", TSecondaryStress::BeforePrimary, u"ph\u00F2togr\u00C1phic"},
      {u"photograph", TSecondaryStress::BeforePrimary, u"ph\u00D3tograph"},
      {u"photograph", TSecondaryStress::All, u"ph\u00D3togr\u00E0ph"},
      // The classic form keeps the dictionary's marks; only the graves are added.
      {u"diamond", TSecondaryStress::All, u"d\u00CD\u00C1mond"},
      {u"acceptable", TSecondaryStress::All, u"aCC\u00C9PTable"},
      // The Voluble Rule's capitals over two syllables stay, and no grave joins them, although
      // the styles mark only the first of them.
      {u"imaginable", TSecondaryStress::BeforePrimary, u"im\u00C1g\u00CDnable"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Run));
    const TRunNotation notation = Noted(c.Run, {.Secondary = c.Secondary});
    EXPECT_EQ(Utf16ToUtf8(notation.Classic), Utf16ToUtf8(c.Classic));
    EXPECT_FALSE(notation.Decision.British);
  }
  // With the default options nothing is looked up beyond the word record.
  EXPECT_TRUE(Noted(u"photographic", {}).Letters.empty());
}

}  // namespace
}  // namespace lexipulse
