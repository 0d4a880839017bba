#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Decision.h"
#include "engine/FormLetters.h"
#include "engine/WordFormation.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"
#include "tools/FormationLookUp.h"

namespace lexipulse {
namespace {

// DictionaryLookUp looks words up in the built-in dictionary as the dictionary-first order
// does: whole, then by the radical of a suffix split.
std::optional<std::u16string> DictionaryLookUp(const std::u16string& word) {
  return SplitLookUp(BuiltInDictionary(), word, [](const std::u16string&) { return true; });
}

// SmallLookUp looks words up in a handful of forms.
TFormLookUp SmallLookUp(std::map<std::u16string, std::u16string> forms) {
  return [forms = std::move(forms)](const std::u16string& word) -> std::optional<std::u16string> {
    const auto found = forms.find(word);
    if (found == forms.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

std::string Shown(const TFormation& formation) {
  static constexpr const char* kKinds[] = {"BritishSpelling", "Prefix", "Suffixes", "Compound",
                                           "FinalAcute"};
  std::string text = kKinds[static_cast<int>(formation.Kind)];
  for (const std::u16string& part : formation.Parts) {
    text += " " + Utf16ToUtf8(part);
  }
  return text;
}

struct TFormedCase {
  const char16_t* Word;
  const char16_t* Form;
  TFormationKind Kind;
  std::vector<std::u16string> Parts;
};

// Words the built-in dictionary lacks, each checked by hand against its pronunciation.
TEST(WordFormationTest, WordsMadeOfKnownWords) {
  const TFormedCase cases[] = {
      {u"organised", u"\u00D3rganised", TFormationKind::BritishSpelling, {u"organized"}},
      {u"reorganised", u"re\u00D3rganised", TFormationKind::BritishSpelling, {u"reorganized"}},
      {u"colourful", u"c\u00D3lourful", TFormationKind::BritishSpelling, {u"colorful"}},
      {u"anaemic", u"an\u00C1\u00C9mic", TFormationKind::BritishSpelling, {u"anemic"}},
      {u"paediatrician", u"paediatr\u00CDcian", TFormationKind::BritishSpelling, {u"pediatrician"}},
      {u"oestrogen", u"\u00D3\u00C9strogen", TFormationKind::BritishSpelling, {u"estrogen"}},
      {u"manoeuvres",
       u"man\u00D3\u00C9\u00DAvres",
       TFormationKind::BritishSpelling,
       {u"maneuvers"}},
      {u"councillors", u"c\u00D3\u00DAncillors", TFormationKind::BritishSpelling, {u"councilors"}},
      {u"enrolment", u"enr\u00D3lment", TFormationKind::BritishSpelling, {u"enrollment"}},
      {u"litres", u"l\u00CDtres", TFormationKind::BritishSpelling, {u"liters"}},
      {u"sombre", u"s\u00D3mbre", TFormationKind::BritishSpelling, {u"somber"}},
      {u"greyish", u"gr\u00C9\u00DDish", TFormationKind::BritishSpelling, {u"grayish"}},
      {u"unrecognisable",
       u"unrecogn\u00CDsable",
       TFormationKind::BritishSpelling,
       {u"unrecognizable"}},
      {u"unfollowed", u"unf\u00D3llowed", TFormationKind::Prefix, {u"un", u"followed"}},
      {u"rewatchable", u"rew\u00C1tchable", TFormationKind::Prefix, {u"re", u"watchable"}},
      {u"retweeted", u"retw\u00C9\u00C9ted", TFormationKind::Prefix, {u"re", u"tweeted"}},
      {u"dislikeable", u"disl\u00CDkeable", TFormationKind::Prefix, {u"dis", u"likeable"}},
      {u"megachurches", u"m\u00C9gachurches", TFormationKind::Prefix, {u"mega", u"churches"}},
      {u"hashtagged", u"h\u00C1shtagged", TFormationKind::Suffixes, {u"hashtag", u"ed"}},
      {u"googleable", u"g\u00D3\u00D3gleable", TFormationKind::Suffixes, {u"google", u"able"}},
      {u"googleability", u"googleab\u00CDlity", TFormationKind::Suffixes, {u"google", u"ability"}},
      {u"kindnesses", u"k\u00CDndnesses", TFormationKind::Suffixes, {u"kindness", u"es"}},
      {u"trendiness", u"tr\u00C9ndiness", TFormationKind::Suffixes, {u"trendy", u"ness"}},
      {u"flakiness", u"fl\u00C1kiness", TFormationKind::Suffixes, {u"flaky", u"ness"}},
      {u"friendlessness",
       u"fr\u00CD\u00C9ndlessness",
       TFormationKind::Suffixes,
       {u"friend", u"lessness"}},
      {u"colourfulness", u"c\u00D3lourfulness", TFormationKind::Suffixes, {u"colour", u"fulness"}},
      {u"customisation", u"customis\u00C1tion", TFormationKind::Suffixes, {u"customise", u"ation"}},
      {u"paywalled", u"p\u00C1\u00DDwalled", TFormationKind::Compound, {u"pay", u"walled"}},
      {u"heatwaves", u"h\u00C9\u00C1twaves", TFormationKind::Compound, {u"heat", u"waves"}},
      {u"spellchecker", u"sp\u00C9llchecker", TFormationKind::Compound, {u"spell", u"checker"}},
      {u"fanbase", u"f\u00C1nbase", TFormationKind::Compound, {u"fan", u"base"}},
      {u"doomscrolling",
       u"d\u00D3\u00D3mscrolling",
       TFormationKind::Compound,
       {u"doom", u"scrolling"}},
      {u"theatregoers", u"th\u00C9atregoers", TFormationKind::Compound, {u"theatre", u"goers"}},
      {u"smartwatch", u"sm\u00C1rtwatch", TFormationKind::Compound, {u"smart", u"watch"}},
  };
  for (const TFormedCase& c : cases) {
    ASSERT_EQ(DictionaryLookUp(c.Word), std::nullopt)
        << Utf16ToUtf8(c.Word) << " is in the dictionary; the case tests nothing";
    const std::optional<TFormedWord> formed = FormWord(c.Word, DictionaryLookUp);
    ASSERT_TRUE(formed.has_value()) << Utf16ToUtf8(c.Word);
    EXPECT_EQ(formed->Form, std::u16string(c.Form)) << Utf16ToUtf8(c.Word);
    EXPECT_EQ(formed->Formation, (TFormation{c.Kind, c.Parts}))
        << Utf16ToUtf8(c.Word) << ": " << Shown(formed->Formation);
  }
}

struct TPrefixCase {
  const char16_t* Word;
  // Form is the formed word, or null where the prefix leaves the word to the later steps.
  const char16_t* Form;
  const char16_t* Prefix;
};

// A combining form before a known word of one syllable takes the stress (b\u00EDofuel); before a
// longer one the known word keeps its own (hyperl\u00F3cal); where the dictionary's words go
// either way the prefix decides nothing. Each checked by hand against its pronunciation.
TEST(WordFormationTest, CombiningFormsStressedByTheLengthOfTheWordAfterThem) {
  const TPrefixCase cases[] = {
      {u"biofuel", u"b\u00CDofuel", u"bio"},
      {u"geotagged", u"g\u00C9otagged", u"geo"},
      {u"telehealth", u"t\u00C9lehealth", u"tele"},
      {u"microchipped", u"m\u00CDcrochipped", u"micro"},
      {u"multiroom", u"m\u00DAltiroom", u"multi"},
      {u"retrowave", u"r\u00C9trowave", u"retro"},
      {u"astrotourism", u"astrot\u00D3\u00DArism", u"astro"},
      {u"hyperlocal", u"hyperl\u00D3cal", u"hyper"},
      {u"ecotourism", u"ecot\u00D3\u00DArism", u"eco"},
      {u"hydroelectricity", u"hydroelectr\u00CDcity", u"hydro"},
      {u"geolocated", u"geol\u00D3cated", u"geo"},
      {u"withtake", u"witht\u00C1ke", u"with"},
      // Before a longer word micro- and tele- go either way (microbiology, telepathy).
      {u"microplastics", nullptr, u"micro"},
      {u"teleworking", nullptr, u"tele"},
      // Before a word of one syllable inter-, pre- and hyper- go either way (interweave).
      {u"interweb", nullptr, u"inter"},
      {u"hyperfix", nullptr, u"hyper"},
  };
  for (const TPrefixCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Word));
    ASSERT_EQ(DictionaryLookUp(c.Word), std::nullopt)
        << "in the dictionary; the case tests nothing";
    const std::optional<TFormedWord> formed = FormWord(c.Word, DictionaryLookUp);
    const bool prefixed = formed && formed->Formation.Kind == TFormationKind::Prefix &&
                          formed->Formation.Parts.front() == c.Prefix;
    if (c.Form == nullptr) {
      EXPECT_FALSE(prefixed) << Utf16ToUtf8(formed->Form);
      continue;
    }
    if (!prefixed) {
      ADD_FAILURE() << (formed ? Shown(formed->Formation) : "not formed");
      continue;
    }
    EXPECT_EQ(Utf16ToUtf8(formed->Form), Utf16ToUtf8(c.Form));
  }
}

struct TLeftAloneCase {
  const char16_t* Word;
  const char* Why;
};

// Splits that the known words allow but that make no word of them.
TEST(WordFormationTest, FalseFormationsAreRefused) {
  const TFormLookUp lookUp = SmallLookUp({
      {u"con", u"c\u00D3n"},
      {u"fin", u"f\u00CDn"},
      {u"tan", u"t\u00C1n"},
      {u"aka", u"\u00C1ka"},
      {u"sin", u"s\u00CDn"},
      {u"atra", u"\u00C1tra"},
      {u"abbreviat", u"abbr\u00C9viat"},
      {u"ion", u"\u00CDon"},
      {u"abo", u"\u00C1bo"},
      {u"lish", u"l\u00CDsh"},
      {u"palo", u"p\u00C1lo"},
      {u"mino", u"m\u00CDno"},
      {u"undo", u"und\u00DA"},
      {u"ab", u"\u00C1b"},
      {u"cd", u"c\u00C9d"},
      {u"ride", u"r\u00CDde"},
      {u"rid", u"r\u00CDd"},
  });
  const TLeftAloneCase cases[] = {
      {u"confin", "a Latin prefix is no first word"},
      {u"tanaka", "a second word that begins with a vowel"},
      {u"sinatra", "a second word that ends in a"},
      {u"abbreviation", "a suffix is no second word"},
      {u"abolished", "no compound inside a suffixed word"},
      {u"palomino", "a second word that ends in o"},
      {u"abcd", "words of two letters"},
      {u"rider", "a stem of three letters before a suffix"},
      {u"Confin", "capitals"},
      {u"tan-aka", "a hyphen"},
      {u"", "nothing"},
  };
  for (const TLeftAloneCase& c : cases) {
    const std::optional<TFormedWord> formed = FormWord(c.Word, lookUp);
    EXPECT_FALSE(formed.has_value())
        << Utf16ToUtf8(c.Word) << " (" << c.Why << ") formed as " << Utf16ToUtf8(formed->Form)
        << " " << Shown(formed->Formation);
  }
}

// GeneratedWords builds words the way new words are made, from every 37th dictionary key:
// prefixed, suffixed, British-looking and joined to the next key.
std::vector<std::u16string> GeneratedWords() {
  const char16_t* const prefixes[] = {u"un", u"re", u"dis", u"mega", u"unre", u"reun", u"mis"};
  const char16_t* const suffixes[] = {u"ness",   u"able", u"ability",  u"ation",   u"ity",
                                      u"ically", u"ers",  u"lessness", u"isation", u"ableness",
                                      u"ised",   u"ies",  u"fulnesses"};
  std::vector<std::u16string> keys;
  const std::vector<std::u16string>& lines = BuiltInDictionary().Lines();
  for (std::size_t i = 0; i < lines.size(); i += 37) {
    keys.push_back(lines[i].substr(0, lines[i].find(u'=')));
  }
  std::vector<std::u16string> words;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::u16string& key = keys[i];
    words.push_back(key + keys[(i + 1) % keys.size()]);
    words.push_back(prefixes[i % std::size(prefixes)] + key + suffixes[i % std::size(suffixes)]);
    words.push_back(key + suffixes[(i + 5) % std::size(suffixes)] + u"s");
    words.push_back(key + u"our" + suffixes[i % std::size(suffixes)]);
    words.push_back(u"paed" + key + u"re");
  }
  return words;
}

// Every answer spells the word it was asked for, marks a vowel of it, and names parts that
// the word is made of.
TEST(WordFormationTest, FormsSpellTheirWordAndPartsBuildIt) {
  long formed = 0;
  for (const std::u16string& word : GeneratedWords()) {
    const std::optional<TFormedWord> result = FormWord(word, DictionaryLookUp);
    if (!result) {
      continue;
    }
    ++formed;
    const std::string shown =
        Utf16ToUtf8(word) + " " + Utf16ToUtf8(result->Form) + " " + Shown(result->Formation);
    ASSERT_EQ(PlainLetters(result->Form), word) << shown;
    ASSERT_FALSE(MarkedPositions(result->Form).empty()) << shown;
    const std::vector<std::u16string>& parts = result->Formation.Parts;
    ASSERT_FALSE(parts.empty()) << shown;
    switch (result->Formation.Kind) {
      case TFormationKind::Prefix:
      case TFormationKind::Compound:
        ASSERT_EQ(parts.size(), 2u) << shown;
        EXPECT_EQ(parts[0] + parts[1], word) << shown;
        break;
      case TFormationKind::Suffixes:
        EXPECT_TRUE(word.ends_with(parts.back())) << shown;
        break;
      case TFormationKind::BritishSpelling:
        ASSERT_EQ(parts.size(), 1u) << shown;
        EXPECT_NE(parts[0], word) << shown;
        EXPECT_TRUE(DictionaryLookUp(parts[0]).has_value()) << shown;
        break;
      case TFormationKind::FinalAcute:
        // A final é is seen only where the word was typed; FormWord gets the letters a-z.
        ADD_FAILURE() << shown;
        break;
    }
  }
  // The generated words must reach every step, or the checks above check little.
  EXPECT_GT(formed, 1000);
}

// However a word is built, FormWord asks for at most kFormWordLookUps lookups: over the
// generated words with the dictionary, and over words of many affixes with a lookup that knows
// nothing, where every step is tried to the end.
TEST(WordFormationTest, LookUpsPerWordAreBounded) {
  long most = 0;
  auto check = [&](const std::u16string& word, const TFormLookUp& lookUp) {
    long calls = 0;
    const TFormLookUp counting = [&](const std::u16string& key) {
      ++calls;
      return lookUp(key);
    };
    FormWord(word, counting);
    most = std::max(most, calls);
    EXPECT_LE(calls, kFormWordLookUps) << Utf16ToUtf8(word);
  };
  for (const std::u16string& word : GeneratedWords()) {
    check(word, DictionaryLookUp);
  }
  const TFormLookUp nothing = [](const std::u16string&) { return std::nullopt; };
  const char16_t* const affixed[] = {u"unrecognisabilities", u"reunreorganisationally",
                                     u"colourfulnessesfulnesses", u"misdisunrelessnessable"};
  for (const char16_t* word : affixed) {
    check(word, nothing);
  }
  // Some word reaches the bound, so the bound and not the shape of the words is what stops it.
  EXPECT_EQ(most, kFormWordLookUps);
}

}  // namespace
}  // namespace lexipulse
