#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LoadedDictionaryGuard.h"
#include "engine/Dictionary.h"
#include "engine/DictionaryDecoder.h"
#include "engine/DictionaryIndex.h"
#include "engine/DictionaryLookUp.h"
#include "engine/Resource.h"
#include "pattern/CaseMapping.h"
#include "pattern/Pattern.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

using TLines = std::vector<std::u16string>;

std::string Name(const std::u16string& word) { return "word \"" + Utf16ToUtf8(word) + "\""; }

struct TLookupCase {
  std::u16string Word;
  std::u16string Expected;
};

const TLines kSmallDictionary = {
    u"aerialness=\u00C1\u00C9rialness",
    u"final=f\u00CDnal",
    u"final=fin\u00C1l",
    u"FAMILY=n\u00C1tural f\u00C1mily",
    u"family=f\u00C1mily",
    u"facade=fa[,c]\u00C1de",
    u"pop=s\u00D3da pop",
    u"quip=\"q\"u\u00CDp",
    u"r2d2=r2d2 unit",
    u"snake_case=sn\u00C1ke",
    u"zymotic=zym\u00D3tic",
};

const std::vector<TLookupCase> kSmallDictionaryCases = {
    {u"aerialness", u"\u00C1\u00C9rialness"},
    {u"final", u"f\u00CDnal"},
    {u"FINAL", u"f\u00CDnal"},
    {u"Final", u"f\u00CDnal"},
    {u"family", u"n\u00C1tural f\u00C1mily"},
    {u"facade", u"fa[,c]\u00C1de"},
    {u"pop", u"s\u00D3da pop"},
    {u"quip", u"`q`u\u00CDp"},
    {u"R2D2", u"r2d2 unit"},
    {u"snake_case", u"sn\u00C1ke"},
    {u"zymotic", u"zym\u00D3tic"},
    {u"fin", u"fin"},
    {u"fina", u"fina"},
    {u"finals", u"finals"},
    {u"nal", u"nal"},
    {u"case", u"case"},
    {u"unit", u"unit"},
};

enum class TLookupPath { Index, ScanFallback, Literal, LaidOut, LaidOutScanFallback };

// Windows1252Of is lines as dictionary data, each followed by CR LF; every character must be
// one Windows-1252 gives for its own byte.
std::string Windows1252Of(const TLines& lines) {
  std::string data;
  for (const std::u16string& line : lines) {
    for (const char16_t c : line) {
      EXPECT_TRUE(c < 0x80 || c > 0x9F) << "not a byte of its own: " << static_cast<int>(c);
      EXPECT_LE(c, 0xFF) << "not a byte of its own: " << static_cast<int>(c);
      data.push_back(static_cast<char>(c));
    }
    data += "\r\n";
  }
  return data;
}

class LookupPathTest : public ::testing::TestWithParam<TLookupPath> {
 protected:
  // Build makes a dictionary of the lines whose lookups take the path under test.
  void Build(TLines lines) {
    const bool scanned =
        GetParam() == TLookupPath::ScanFallback || GetParam() == TLookupPath::LaidOutScanFallback;
    if (scanned) {
      // A key with a hyphen breaks the index's properties without changing the cases looked up.
      lines.push_back(u"zz-top=zz t\u00D3p");
    }
    if (GetParam() == TLookupPath::LaidOut || GetParam() == TLookupPath::LaidOutScanFallback) {
      _Data = Windows1252Of(lines);
      _Table = LayOutDictionary(_Data);
      _Dictionary = std::make_unique<TDictionary>(_Data, _Table);
    } else {
      _Dictionary = std::make_unique<TDictionary>(std::move(lines));
    }
    ASSERT_EQ(_Dictionary->Indexed(), !scanned);
  }
  const TDictionary& Built() const { return *_Dictionary; }
  // Literal is whether the lookups under test ask for the literal path.
  bool Literal() const { return GetParam() == TLookupPath::Literal; }

 private:
  // The raw data and table a laid-out dictionary reads in place.
  std::string _Data;
  std::string _Table;
  std::unique_ptr<TDictionary> _Dictionary;
};

// Found is what Find gives when LookUp gives expected for word: nothing when that is the word.
std::optional<std::u16string> Found(const std::u16string& word, const std::u16string& expected) {
  return expected == word ? std::nullopt : std::optional<std::u16string>(expected);
}

TEST_P(LookupPathTest, FindsTheFirstLineWhoseKeyEqualsTheWord) {
  ASSERT_NO_FATAL_FAILURE(Build(kSmallDictionary));
  for (const auto& c : kSmallDictionaryCases) {
    EXPECT_EQ(Built().LookUp(c.Word, Literal()), c.Expected) << Name(c.Word);
    EXPECT_EQ(Built().Find(c.Word, Literal()), Found(c.Word, c.Expected)) << Name(c.Word);
    // The scan is the reference behaviour, whatever path the lookup takes.
    EXPECT_EQ(Built().Scan(c.Word), c.Expected) << Name(c.Word);
  }
}

TEST_P(LookupPathTest, EmptyDictionaryGivesTheWordBack) {
  ASSERT_NO_FATAL_FAILURE(Build({}));
  const TDictionary none;
  EXPECT_TRUE(none.Lines().empty());
  for (const std::u16string word : {u"final", u"a", u"x_1"}) {
    EXPECT_EQ(Built().LookUp(word, Literal()), word) << Name(word);
    EXPECT_EQ(Built().Find(word, Literal()), std::nullopt) << Name(word);
    EXPECT_EQ(none.LookUp(word, Literal()), word) << Name(word);
    EXPECT_EQ(none.Find(word, Literal()), std::nullopt) << Name(word);
  }
}

// Texts that are not runs of word characters would be read as pattern syntax by the scan
// ("a(" does not compile) or match inside a line (the empty word finds the first value).
TEST_P(LookupPathTest, TextsThatAreNotWordsComeBackUnchanged) {
  ASSERT_NO_FATAL_FAILURE(Build({u"abc=FIRST", u"x=X"}));
  for (const std::u16string word :
       {u"", u"a(", u".*", u"\\w+", u"a|x", u"abc=", u"x ", u" x", u"x\u00E9", u"x\u2028"}) {
    EXPECT_EQ(Built().LookUp(word, Literal()), word) << Name(word);
    EXPECT_EQ(Built().Find(word, Literal()), std::nullopt) << Name(word);
    EXPECT_EQ(Built().Scan(word), word) << Name(word);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPaths, LookupPathTest,
                         ::testing::Values(TLookupPath::Index, TLookupPath::ScanFallback,
                                           TLookupPath::Literal, TLookupPath::LaidOut,
                                           TLookupPath::LaidOutScanFallback),
                         [](const auto& info) {
                           switch (info.param) {
                             case TLookupPath::Index:
                               return "Index";
                             case TLookupPath::ScanFallback:
                               return "ScanFallback";
                             case TLookupPath::Literal:
                               return "Literal";
                             case TLookupPath::LaidOut:
                               return "LaidOut";
                             case TLookupPath::LaidOutScanFallback:
                               return "LaidOutScanFallback";
                           }
                           return "Unknown";
                         });

// A scan builds its pattern from the word looked up; those patterns must not pile up in the
// cache of compiled fixed patterns, however many distinct words are looked up.
TEST(DictionaryTest, ScansKeepNoCompiledPatternOfTheirOwn) {
  const TDictionary dictionary({u"ab-cd=HYPHEN", u"final=f\u00CDnal"});
  ASSERT_FALSE(dictionary.Indexed());
  EXPECT_EQ(dictionary.LookUp(u"final"), u"f\u00CDnal");
  const std::size_t cached = TPattern::SharedCodeCount();
  for (int i = 0; i < 2000; ++i) {
    const std::u16string word = u"word" + Utf8ToUtf16(std::to_string(i));
    EXPECT_EQ(dictionary.LookUp(word), word);
  }
  EXPECT_EQ(TPattern::SharedCodeCount(), cached);
}

struct TUnindexableCase {
  const char* Name;
  TLines Lines;
  std::u16string Word;
  std::u16string Expected;
};

// Each dictionary breaks one property the index relies on; the lookup must then give what the
// scan finds, which here differs from what an index of first lines would give.
TEST(DictionaryTest, DataThatBreaksTheIndexPropertiesIsScanned) {
  const std::vector<TUnindexableCase> cases = {
      {"key with a hyphen", {u"ab-cd=HYPHEN"}, u"cd", u"HYPHEN"},
      {"key with a space", {u"ab cd=SPACE"}, u"cd", u"SPACE"},
      {"key with a letter outside ASCII", {u"\u00C9caf=CAFE"}, u"caf", u"CAFE"},
      {"value with a second equals sign", {u"ab=cd=EQUALS"}, u"cd", u"EQUALS"},
      {"value with a second equals sign found by key", {u"ab=cd=x"}, u"ab", u"cd=x"},
      {"empty value", {u"ab=", u"ab=SECOND"}, u"ab", u"SECOND"},
      {"line separator in a value", {u"ab=x\u2028y"}, u"ab", u"x"},
      {"vertical tab in a value", {u"ab=x\u000By"}, u"ab", u"x"},
      {"form feed in a value", {u"ab=x\u000Cy"}, u"ab", u"x"},
      {"next line in a value", {u"ab=x\u0085y"}, u"ab", u"x"},
      {"paragraph separator in a key", {u"ab\u2029cd=P"}, u"cd", u"P"},
      {"line feed inside a line", {u"xy=1\ncd=LF"}, u"cd", u"LF"},
      {"line without an equals sign", {u"cd", u"cd=SECOND"}, u"cd", u"SECOND"},
      {"empty key", {u"=x", u"cd=SECOND"}, u"cd", u"SECOND"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDictionary dictionary(c.Lines);
    EXPECT_FALSE(dictionary.Indexed());
    for (const bool literal : {false, true}) {
      EXPECT_EQ(dictionary.LookUp(c.Word, literal), c.Expected) << "literal " << literal;
    }
  }
}

TEST(DictionaryTest, KeysOfWordCharactersAreIndexed) {
  const TDictionary dictionary({u"abc=x", u"A_1=y", u"007=z", u"Mixed=\u00C1 [^\u00C9] -/~,"});
  EXPECT_TRUE(dictionary.Indexed());
  const std::optional<std::u16string> value = dictionary.FindIndexed(u"MIXED");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, u"\u00C1 [^\u00C9] -/~,");
  EXPECT_FALSE(dictionary.FindIndexed(u"mixe").has_value());
}

struct TLoadCase {
  const char* Name;
  std::string_view Bytes;
  TLines Lines;
};

std::vector<TLoadCase> LoadCases() {
  using namespace std::string_view_literals;
  return {
      {"empty", ""sv, {}},
      {"CR LF", "a=b\r\nc=d"sv, {u"a=b", u"c=d"}},
      {"lone CR", "a=b\rc=d"sv, {u"a=b", u"c=d"}},
      {"lone LF", "a=b\nc=d"sv, {u"a=b", u"c=d"}},
      {"LF CR is two breaks", "a=b\n\rc=d"sv, {u"a=b", u"", u"c=d"}},
      {"CR CR LF", "a=b\r\r\nc=d"sv, {u"a=b", u"", u"c=d"}},
      {"final CR LF adds no line", "a=b\r\n"sv, {u"a=b"}},
      {"final lone CR adds no line", "a=b\r"sv, {u"a=b"}},
      {"two final breaks add one empty line", "a=b\n\n"sv, {u"a=b", u""}},
      {"only a break", "\r\n"sv, {u""}},
      {"NUL ends the text", "a=b\r\nc=d\0e=f\r\n"sv, {u"a=b", u"c=d"}},
      {"NUL right after a break", "a=b\r\n\0junk"sv, {u"a=b"}},
      {"NUL first", "\0a=b"sv, {}},
      {"Windows-1252 accents",
       "abc=\xC1\x62\xC9\xCD\xD3\xDA\xDD"sv,
       {u"abc=\u00C1b\u00C9\u00CD\u00D3\u00DA\u00DD"}},
      {"Windows-1252 0x80-0x9F",
       "k=\x80\x81\x85\x8D\x8F\x90\x92\x9D\x9F"sv,
       {u"k=\u20AC\u0081\u2026\u008D\u008F\u0090\u2019\u009D\u0178"}},
      {"UTF-8 bytes without a mark are Windows-1252", "k=\xC3\x81"sv, {u"k=\u00C3\u0081"}},
      {"UTF-8 mark", "\xEF\xBB\xBFk=\xC3\x81\r\nz=\xE2\x82\xAC"sv, {u"k=\u00C1", u"z=\u20AC"}},
      {"UTF-8 mark and NUL", "\xEF\xBB\xBFk=v\0\xFF"sv, {u"k=v"}},
      {"UTF-16 LE mark",
       "\xFF\xFEk\0=\0\xC1\0\r\0\n\0z\0=\0\xAC\x20"sv,
       {u"k=\u00C1", u"z=\u20AC"}},
      {"UTF-16 BE mark", "\xFE\xFF\0k\0=\0\xC1\0\n\x20\xAC"sv, {u"k=\u00C1", u"\u20AC"}},
      {"UTF-16 surrogate pair", "\xFF\xFEk\0=\0\x3D\xD8\x00\xDE"sv, {u"k=\U0001F600"}},
      {"UTF-16 NUL", "\xFF\xFEk\0\0\0\xFF"sv, {u"k"}},
      {"keys repeated in other cases",
       "Ab=first\nab=second\r\nAB=third"sv,
       {u"Ab=first", u"ab=second", u"AB=third"}},
  };
}

TEST(DictionaryTest, LoaderDecodesAndSplitsLines) {
  for (const auto& c : LoadCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DictionaryLinesOf(c.Bytes), c.Lines);
  }
}

// A table laid out over raw data answers as the lines decoded from that data at run time, for
// every key in any case and for words near the keys, and decodes no line to do so when the
// data is indexable Windows-1252; the lines it gives on demand are the decoded ones.
TEST(DictionaryTest, LaidOutDataAnswersAsItsDecodedLines) {
  for (const auto& c : LoadCases()) {
    SCOPED_TRACE(c.Name);
    const std::string table = LayOutDictionary(c.Bytes);
    const TDictionary laidOut(c.Bytes, table);
    const TDictionary decoded(DictionaryLinesOf(c.Bytes));
    EXPECT_EQ(laidOut.Indexed(), decoded.Indexed());
    for (const std::u16string& line : decoded.Lines()) {
      const std::u16string key = line.substr(0, line.find(u'='));
      for (const std::u16string& word : {key, AsciiUpperCase(key), AsciiLowerCase(key), key + u"x",
                                         key.substr(key.empty() ? 0 : 1)}) {
        EXPECT_EQ(laidOut.Find(word), decoded.Find(word)) << Name(word);
      }
    }
    if (!StartsWithByteOrderMark(c.Bytes) && decoded.Indexed()) {
      EXPECT_FALSE(laidOut.LinesDecoded());
    }
    EXPECT_EQ(laidOut.Lines(), c.Lines);
    EXPECT_TRUE(laidOut.LinesDecoded());
  }
}

TEST(DictionaryTest, TablesThatDoNotFitTheirDataAreRefused) {
  const std::string data = "final=f\xCDnal\r\nzymotic=zym\xD3tic";
  const std::string table = LayOutDictionary(data);
  ASSERT_NO_THROW(TDictionary(data, table));
  // A NUL ends the text, so what follows it does not count.
  ASSERT_NO_THROW(TDictionary(data + std::string("\0junk", 5), table));
  const struct {
    const char* Name;
    std::string Data;
    std::string Table;
  } cases[] = {
      {"data of another size", data + "\r\nx=y", table},
      {"data cut short", data.substr(0, data.size() - 1), table},
      {"a table cut short", data, table.substr(0, table.size() - 4)},
      {"a table with a byte more", data, table + "x"},
      {"a table without its header", data, table.substr(20)},
      {"no table at all", data, ""},
      {"data in place of the table", data, data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(TDictionary(c.Data, c.Table), std::runtime_error);
  }
}

TEST(DictionaryTest, EveryWindows1252ByteGivesOneCharacter) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\r' || byte == '\n') {
      continue;
    }
    const TLines lines = DictionaryLinesOf(std::string("k=") + static_cast<char>(byte));
    ASSERT_EQ(lines.size(), 1u) << "byte " << byte;
    ASSERT_EQ(lines[0].size(), 3u) << "byte " << byte;
    const char16_t decoded = lines[0][2];
    if (byte < 0x80 || byte > 0x9F) {
      EXPECT_EQ(decoded, byte) << "byte " << byte;
    } else {
      // The defined bytes of this range decode outside Latin-1; the undefined five keep
      // their value.
      const bool undefined =
          byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
      EXPECT_EQ(decoded == byte, undefined) << "byte " << byte;
    }
  }
}

TEST(DictionaryTest, LoadedLinesAreLookedUpWithoutTheirBreaks) {
  const TDictionary dictionary(
      DictionaryLinesOf("final=f\xCDnal\r\nfinal=fin\xC1l\r\nquip=\"q\"uip\r\nzymotic=zym\xD3tic"));
  ASSERT_TRUE(dictionary.Indexed());
  const std::vector<TLookupCase> cases = {
      {u"final", u"f\u00CDnal"}, {u"quip", u"`q`uip"}, {u"zymotic", u"zym\u00D3tic"}};
  for (const auto& c : cases) {
    EXPECT_EQ(dictionary.LookUp(c.Word), c.Expected) << Name(c.Word);
    EXPECT_EQ(dictionary.Scan(c.Word), c.Expected) << Name(c.Word);
  }
}

struct TBadDataCase {
  const char* Name;
  std::string_view Bytes;
};

TEST(DictionaryTest, UndecodableDataIsRefused) {
  using namespace std::string_view_literals;
  const std::vector<TBadDataCase> cases = {
      {"UTF-8 with a stray continuation byte", "\xEF\xBB\xBFk=\x81"sv},
      {"UTF-8 with a Windows-1252 accent", "\xEF\xBB\xBFk=\xC1\r\n"sv},
      {"UTF-8 with an encoded surrogate", "\xEF\xBB\xBFk=\xED\xA0\x80"sv},
      {"UTF-16 with an odd byte at the end", "\xFF\xFEk\0=\0v"sv},
      {"UTF-16 with a lone high surrogate", "\xFF\xFEk\0=\0\x3D\xD8v\0"sv},
      {"UTF-16 with a lone low surrogate", "\xFE\xFF\xDE\x00"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(DictionaryLinesOf(c.Bytes), std::runtime_error);
  }
}

// The loaded dictionary, the front the programs start with. Each test puts back the lines it
// found.
class LoadedDictionaryTest : public ::testing::Test {
 private:
  const TLoadedDictionaryGuard _Guard;
};

// LookUpDictionary and Dictionary read whatever lines were loaded last, indexed or scanned.
TEST_F(LoadedDictionaryTest, LookUpDictionaryReadsTheLoadedLines) {
  TLines unindexable = kSmallDictionary;
  unindexable.push_back(u"zz-top=zz t\u00D3p");
  const struct {
    const char* Name;
    TLines Lines;
    bool Indexed;
  } kLoads[] = {{"indexed", kSmallDictionary, true}, {"scanned", unindexable, false}};
  for (const auto& load : kLoads) {
    SCOPED_TRACE(load.Name);
    LoadDictionaryLines(load.Lines);
    EXPECT_EQ(Dictionary, load.Lines);
    EXPECT_EQ(&LoadedDictionary().Lines(), &Dictionary.Lines());
    EXPECT_EQ(LoadedDictionary().Indexed(), load.Indexed);
    for (const auto& c : kSmallDictionaryCases) {
      EXPECT_EQ(LookUpDictionary(c.Word), c.Expected) << Name(c.Word);
      EXPECT_EQ(LookUpDictionary(c.Word, true), c.Expected) << Name(c.Word);
    }
  }
}

TEST_F(LoadedDictionaryTest, FreeDictionaryEmptiesTheList) {
  LoadDictionaryLines(kSmallDictionary);
  FreeDictionary();
  EXPECT_TRUE(Dictionary.empty());
  EXPECT_EQ(LookUpDictionary(u"final"), u"final");
  EXPECT_EQ(LookUpDictionary(u"final", true), u"final");
  EXPECT_EQ(LoadedDictionary().Scan(u"final"), u"final");
}

TEST_F(LoadedDictionaryTest, UnknownResourceIsReportedByNameAndTheListKept) {
  LoadDictionaryLines(kSmallDictionary);
  for (const std::string name : {"NOPE", "X", ""}) {
    const std::string message = "Resource " + name + " not found";
    try {
      LoadDictionary(name);
      ADD_FAILURE() << "no error for resource \"" << name << "\"";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), message.c_str());
    }
    EXPECT_EQ(Dictionary, kSmallDictionary);
    EXPECT_EQ(LookUpDictionary(u"final"), u"f\u00CDnal");
    try {
      BuiltInDictionaryLines(name);
      ADD_FAILURE() << "no error for resource \"" << name << "\"";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), message.c_str());
    }
  }
}

TEST_F(LoadedDictionaryTest, EmbeddedDictionaryLoadsWithItsIndex) {
  const auto bytes = FindResource("DICT");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_FALSE(bytes->empty());
  LoadDictionary();
  ASSERT_GT(Dictionary.size(), 2u);
  EXPECT_EQ(Dictionary, BuiltInDictionary().Lines());
  EXPECT_TRUE(LoadedDictionary().Indexed());
  // The first line, a line from the middle and the last line (which has no line break in the
  // data) are found whole by the index and by the scan alike, whatever the case of the word.
  for (const std::u16string& line :
       {Dictionary.front(), Dictionary[Dictionary.size() / 2], Dictionary.back()}) {
    const auto equals = line.find(u'=');
    ASSERT_NE(equals, std::u16string::npos) << Name(line);
    const std::u16string key = line.substr(0, equals);
    const std::u16string value = line.substr(equals + 1);
    EXPECT_EQ(LookUpDictionary(key), value) << Name(key);
    EXPECT_EQ(LookUpDictionary(AsciiUpperCase(key)), value) << Name(key);
    EXPECT_EQ(LookUpDictionary(key, true), value) << Name(key);
  }
  EXPECT_EQ(LookUpDictionary(u"abdicat"), u"\u00C1bdicat");
  EXPECT_EQ(LookUpDictionary(u"qqzxv"), u"qqzxv");
  EXPECT_EQ(LookUpDictionary(u"qqzxv", true), u"qqzxv");
}

// Loading the built-in dictionary reads its data and table in place: looking a word up decodes
// no line, and the list is decoded when something reads it.
TEST_F(LoadedDictionaryTest, LoadingTheBuiltInDictionaryDecodesNoLine) {
  LoadDictionary();
  EXPECT_TRUE(LoadedDictionary().Indexed());
  EXPECT_EQ(LookUpDictionary(u"camera"), u"c\u00C1mera");
  EXPECT_EQ(LookUpDictionary(u"qqzxv"), u"qqzxv");
  EXPECT_FALSE(LoadedDictionary().LinesDecoded());
  EXPECT_EQ(Dictionary.front(), u"aaberg=\u00C1\u00C1berg");
  EXPECT_TRUE(LoadedDictionary().LinesDecoded());
}

// The table laid out when the program was built against the lines decoded at run time, over
// every key of the embedded data, in both cases and with a letter more or less.
TEST(DictionaryTest, BuiltInTableAnswersAsTheLinesLoadedAtRunTime) {
  const std::unique_ptr<TDictionary> laidOut = TDictionary::BuiltIn();
  const TDictionary decoded(BuiltInDictionaryLines());
  ASSERT_TRUE(laidOut->Indexed());
  ASSERT_GT(decoded.Lines().size(), 100000u);
  for (const std::u16string& line : decoded.Lines()) {
    const std::u16string key = line.substr(0, line.find(u'='));
    for (const std::u16string& word : {key, AsciiUpperCase(key), key + u"q", key.substr(1)}) {
      ASSERT_EQ(laidOut->Find(word), decoded.Find(word)) << Name(word);
    }
  }
  EXPECT_FALSE(laidOut->LinesDecoded());
  EXPECT_EQ(laidOut->Lines(), decoded.Lines());
}

// The index against the scan over the whole embedded data. Every key is looked up through the
// index and checked against the first line of that key found by walking the list in order (the
// scan's meaning, in one pass); the scan itself answers for every key that occurs more than
// once, and for a spread of the others, in both cases of the word.
TEST(DictionaryTest, EmbeddedIndexAnswersAsTheScanForEveryKey) {
  const TDictionary& dictionary = BuiltInDictionary();
  ASSERT_TRUE(dictionary.Indexed());
  std::unordered_map<std::u16string, std::u16string> firstValue;
  std::unordered_map<std::u16string, int> occurrences;
  for (const std::u16string& line : dictionary.Lines()) {
    const auto equals = line.find(u'=');
    ASSERT_NE(equals, std::u16string::npos) << Name(line);
    const std::u16string key = AsciiLowerCase(line.substr(0, equals));
    firstValue.try_emplace(key, line.substr(equals + 1));
    ++occurrences[key];
  }
  std::size_t scanned = 0;
  std::size_t position = 0;
  for (const auto& [key, value] : firstValue) {
    ASSERT_EQ(dictionary.LookUp(key), value) << Name(key);
    ASSERT_EQ(dictionary.LookUp(AsciiUpperCase(key)), value) << Name(key);
    if (occurrences[key] > 1 || position++ % 97 == 0) {
      ASSERT_EQ(dictionary.Scan(key), value) << Name(key);
      ASSERT_EQ(dictionary.Scan(AsciiUpperCase(key)), value) << Name(key);
      ++scanned;
    }
  }
  EXPECT_GT(scanned, firstValue.size() / 100);
}

}  // namespace
}  // namespace lexipulse
