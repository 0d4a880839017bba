#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Context.h"
#include "engine/Dictionary.h"
#include "engine/HeteronymIndex.h"
#include "engine/Heteronyms.h"
#include "engine/Resource.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "tests/engine/SlotSharingKey.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

bool IsMark(char16_t c) {
  return c == u'\u00C1' || c == u'\u00C9' || c == u'\u00CD' || c == u'\u00D3' || c == u'\u00DA' ||
         c == u'\u00DD';
}

// Unmarked turns the stress marks back into the small vowel letters they stand for.
std::u16string Unmarked(std::u16string form) {
  const std::u16string marks = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD";
  for (char16_t& c : form) {
    const std::size_t at = marks.find(c);
    if (at != std::u16string::npos) c = u"aeiouy"[at];
  }
  return form;
}

TEST(HeteronymsTest, EveryEmbeddedFormIsItsOwnLettersWithOneStressedGroup) {
  for (const std::u16string form : {u"record", u"records", u"recorded", u"minute", u"upset"}) {
    ASSERT_NE(FindHeteronym(form), nullptr) << Utf16ToUtf8(form);
  }
  EXPECT_EQ(FindHeteronym(u"photograph"), nullptr);
  EXPECT_EQ(FindHeteronym(u"Record"), nullptr) << "the table holds lowercased runs";

  const THeteronym* record = FindHeteronym(u"record");
  EXPECT_EQ(record->Noun, u"r\u00C9cord");
  EXPECT_EQ(record->Verb, u"rec\u00D3rd");
  const THeteronym* recorded = FindHeteronym(u"recorded");
  EXPECT_EQ(recorded->Verb, u"rec\u00D3rded");
  EXPECT_EQ(recorded->Decided, THeteronymDecided::Form);
}

// CountMarkedGroups counts the runs of stress marks in a form.
std::size_t CountMarkedGroups(const std::u16string& form) {
  std::size_t groups = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (IsMark(form[i]) && (i == 0 || !IsMark(form[i - 1]))) ++groups;
  }
  return groups;
}

TEST(HeteronymsTest, EveryReadingOfTheTableMarksOneGroupOfItsOwnLetters) {
  const std::optional<std::string_view> bytes = FindResource("HETERONYMS");
  ASSERT_TRUE(bytes.has_value());
  const std::vector<THeteronym> table = ParseHeteronymTable(*bytes);
  ASSERT_GT(table.size(), 300u);
  for (const THeteronym& entry : table) {
    SCOPED_TRACE(Utf16ToUtf8(entry.Form));
    ASSERT_NE(FindHeteronym(entry.Form), nullptr);
    std::size_t readings = 0;
    for (const std::u16string* form : {&entry.Noun, &entry.Verb, &entry.Adjective}) {
      if (form->empty()) continue;
      ++readings;
      EXPECT_EQ(Unmarked(*form), entry.Form) << Utf16ToUtf8(*form);
      EXPECT_EQ(CountMarkedGroups(*form), 1u) << Utf16ToUtf8(*form);
    }
    if (entry.Decided == THeteronymDecided::Form) {
      EXPECT_EQ(readings, 1u);
      EXPECT_FALSE(entry.Verb.empty());
    } else if (entry.Decided == THeteronymDecided::Context) {
      // A word decided by context has two readings stressed apart.
      std::vector<std::u16string> distinct;
      for (const std::u16string* form : {&entry.Noun, &entry.Verb, &entry.Adjective}) {
        if (!form->empty() && std::ranges::find(distinct, *form) == distinct.end()) {
          distinct.push_back(*form);
        }
      }
      EXPECT_GE(distinct.size(), 2u);
    }
  }
}

TEST(HeteronymsTest, TheTableTextIsCheckedLineByLine) {
  const std::string good =
      "# comment\nrecord\tr\xC3\x89"
      "cord\trec\xC3\x93rd\t-\tnoun\tcontext\n";
  const std::vector<THeteronym> parsed = ParseHeteronymTable(good);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].Form, u"record");
  EXPECT_EQ(parsed[0].Adjective, u"");
  EXPECT_EQ(parsed[0].Default, THeteronymReading::Noun);

  const struct {
    const char* Name;
    std::string Text;
  } kBad[] = {
      {"too few fields", "record\trecord\t-\t-\tnoun\n"},
      {"too many fields", "record\tr\tr\t-\tnoun\tcontext\tx\n"},
      {"unknown reading", "record\tr\tr\t-\tadverb\tcontext\n"},
      {"unknown way of deciding", "record\tr\tr\t-\tnoun\tguess\n"},
      {"default without a form", "record\t-\tr\t-\tnoun\tcontext\n"},
  };
  for (const auto& c : kBad) {
    EXPECT_THROW(ParseHeteronymTable(c.Text), std::runtime_error) << c.Name;
  }
}

// Fields are an entry's fields, to compare two entries whole.
auto Fields(const THeteronym& entry) {
  return std::tie(entry.Form, entry.Noun, entry.Verb, entry.Adjective, entry.Default,
                  entry.Decided);
}

// The built-in table, read in place through the line table laid out when the program was
// built, against the parse of the same text: the build's table is the run-time layout, every
// form finds the entry of its first line, in the same place at every lookup, and words near the
// forms (a letter more, a letter less, a letter changed, capitals) find what the parse gives.
TEST(HeteronymsTest, TheBuiltInTableAnswersAsItsParsedLines) {
  const std::string_view bytes = FindResource("HETERONYMS").value();
  EXPECT_TRUE(FindResource("HETERONYMSTABLE") == LayOutHeteronymTable(bytes));
  std::map<std::u16string, THeteronym> parsed;
  for (const THeteronym& entry : ParseHeteronymTable(bytes)) parsed.emplace(entry.Form, entry);
  ASSERT_GT(parsed.size(), 300u);
  std::vector<std::pair<const THeteronym*, const THeteronym*>> returned;
  for (const auto& [form, entry] : parsed) {
    for (const std::u16string& word : {form, form + u"x", form.substr(0, form.size() - 1),
                                       u"q" + form.substr(1), AsciiUpperCase(form)}) {
      SCOPED_TRACE(Utf16ToUtf8(word));
      const auto expected = parsed.find(word);
      const THeteronym* found = FindHeteronym(word);
      if (expected == parsed.end()) {
        EXPECT_EQ(found, nullptr);
        continue;
      }
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(Fields(*found), Fields(expected->second));
      returned.emplace_back(found, &expected->second);
    }
  }
  // An entry stays where it was returned, whatever was looked up since.
  for (const auto& [found, expected] : returned) {
    SCOPED_TRACE(Utf16ToUtf8(expected->Form));
    EXPECT_EQ(Fields(*found), Fields(*expected));
    EXPECT_EQ(FindHeteronym(expected->Form), found);
  }
}

// The layout, which the build runs over the built-in table, refuses what the parse refuses and
// a form that is not lowercase ASCII, naming the line.
TEST(HeteronymsTest, TheLayoutNamesTheFirstMalformedLine) {
  const std::string good =
      "record\tr\xC3\x89"
      "cord\trec\xC3\x93rd\t-\tnoun\tcontext\n";
  const struct {
    const char* Name;
    std::string Text;
    const char* Line;
  } kBad[] = {
      {"too few fields", "# comment\nrecord\trecord\t-\t-\tnoun\n", "line 2:"},
      {"unknown reading", "# comment\n\n" + good + "record\tr\tr\t-\tadverb\tcontext\n", "line 4:"},
      {"default without a form", good + "record\t-\tr\t-\tnoun\tcontext\r\n", "line 2:"},
      {"a capital in the form", good + "Record\tr\tr\t-\tnoun\tcontext\n", "line 2:"},
      {"an accent in the form", "r\xC3\xA9sum\xC3\xA9\tr\tr\t-\tnoun\tcontext\n", "line 1:"},
      {"no form", good + "\tr\tr\t-\tnoun\tcontext\n", "line 2:"},
  };
  EXPECT_NO_THROW(LayOutHeteronymTable(good));
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.Name);
    try {
      LayOutHeteronymTable(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.Line), std::string::npos) << error.what();
    }
  }
}

// An index read in place finds the first line of a form, and only the line of that form: not
// the line of a longer form that shares its slot, nor a comment.
TEST(HeteronymsTest, AnIndexReadInPlaceFindsTheFirstLineOfAForm) {
  const std::u16string longer = SlotSharingKey(u"record");
  ASSERT_FALSE(longer.empty());
  const std::string text =
      "# record\tcomment\nrecord\tr\xC3\x89"
      "cord\trec\xC3\x93rd\t-\tnoun\tcontext\n" +
      Utf16ToUtf8(longer) + "\t-\t" + Utf16ToUtf8(longer) +
      "\t-\tverb\tform\nrecord\t-\trec\xC3\x93rd\t-\tverb\tform\n";
  const std::string table = LayOutHeteronymTable(text);
  const THeteronymIndex index(text, table);
  ASSERT_NE(index.Find(u"record"), nullptr);
  EXPECT_EQ(index.Find(u"record")->Noun, u"r\u00C9cord");
  ASSERT_NE(index.Find(longer), nullptr);
  EXPECT_EQ(index.Find(longer)->Verb, longer);
  EXPECT_EQ(index.Find(std::u16string_view(longer).substr(0, longer.size() - 1)), nullptr);
  EXPECT_EQ(index.Find(u"# record"), nullptr);
  EXPECT_EQ(index.Find(u""), nullptr);
  EXPECT_THROW(THeteronymIndex(text + "\n", table), std::runtime_error);
}

// Threads that look the same forms up at once get the same entries, each decoded once.
TEST(HeteronymsTest, ThreadsLookingFormsUpAtOnceGetTheSameEntries) {
  const std::string_view text = FindResource("HETERONYMS").value();
  const std::string table = LayOutHeteronymTable(text);
  const THeteronymIndex index(text, table);
  const std::vector<THeteronym> entries = ParseHeteronymTable(text);
  std::vector<std::vector<const THeteronym*>> found(4);
  std::vector<std::thread> threads;
  for (std::vector<const THeteronym*>& mine : found) {
    threads.emplace_back([&index, &entries, &mine] {
      for (const THeteronym& entry : entries) mine.push_back(index.Find(entry.Form));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(Utf16ToUtf8(entries[i].Form));
    ASSERT_NE(found[0][i], nullptr);
    EXPECT_EQ(found[0][i]->Form, entries[i].Form);
    for (const std::vector<const THeteronym*>& other : found) EXPECT_EQ(other[i], found[0][i]);
  }
}

TWordContext Ctx(std::u16string previous, std::u16string before = u"", std::u16string next = u"",
                 bool capitalized = false) {
  TWordContext context;
  context.Previous = std::move(previous);
  context.BeforePrevious = std::move(before);
  context.Next = std::move(next);
  context.Capitalized = capitalized;
  return context;
}

// Each hand cue once towards the noun and once towards the verb, or towards the adjective (the
// cues decide where the model knows none of the neighbours).
// Accented is context with the word typed with accents.
TWordContext Accented(TWordContext context) {
  context.Accented = true;
  return context;
}

TEST(HeteronymsTest, EachCueChoosesItsReading) {
  const struct {
    const char* Word;
    TWordContext Context;
    THeteronymReading Reading;
    const char16_t* Reason;
  } kCases[] = {
      {"record", Ctx(u"the"), THeteronymReading::Noun, u"after \"the\""},
      {"record", Ctx(u"their"), THeteronymReading::Noun, u"after \"their\""},
      {"record", Ctx(u"john's"), THeteronymReading::Noun, u"after \"john's\""},
      {"record", Ctx(u"several"), THeteronymReading::Noun, u"after \"several\""},
      {"record", Ctx(u"without"), THeteronymReading::Noun, u"after \"without\""},
      {"record", Ctx(u"to"), THeteronymReading::Verb, u"after \"to\""},
      {"record", Ctx(u"will"), THeteronymReading::Verb, u"after \"will\""},
      {"record", Ctx(u"didn't"), THeteronymReading::Verb, u"after \"didn't\""},
      {"record", Ctx(u"not"), THeteronymReading::Verb, u"after \"not\""},
      {"record", Ctx(u"they"), THeteronymReading::Verb, u"after \"they\""},
      {"record", Ctx(u"usually"), THeteronymReading::Verb, u"after \"usually\""},
      {"record", Ctx(u"which"), THeteronymReading::Verb, u"after \"which\""},
      {"minute", Ctx(u"was"), THeteronymReading::Adjective, u"after \"was\""},
      {"minute", Ctx(u"a", u"", u"change"), THeteronymReading::Adjective, u"before \"change\""},
      {"minute", Ctx(u"a", u"", u"to"), THeteronymReading::Noun, u"after \"a\""},
      {"minute", Ctx(u"the"), THeteronymReading::Noun, u"after \"the\""},
      {"minute", Ctx(u"ten", u"", u"walk"), THeteronymReading::Noun, u"after \"ten\""},
      {"minute", Ctx(u"10", u"", u"walk"), THeteronymReading::Noun, u"after \"10\""},
      {"record", Ctx(u"a", u"", u"label"), THeteronymReading::Noun, u"after \"a\""},
      {"present", Ctx(u"not", u"is"), THeteronymReading::Adjective, u"after \"is not\""},
      {"record", Ctx(u"not", u"did"), THeteronymReading::Verb, u"after \"not\""},
      {"record", Ctx(u"", u"", u"the"), THeteronymReading::Verb, u"before \"the\""},
      {"record", Ctx(u"", u"", u"it"), THeteronymReading::Verb, u"before \"it\""},
      {"conduct", Ctx(u"", u"", u"of"), THeteronymReading::Noun, u"before \"of\""},
      {"record", Ctx(u"broke", u"", u"of"), THeteronymReading::Noun, u"before \"of\""},
      {"record", Ctx(u"world"), THeteronymReading::Noun, u"more frequent reading"},
      {"decrease", Ctx(u"significant"), THeteronymReading::Noun, u"after \"significant\""},
      {"decrease", Ctx(u"growing"), THeteronymReading::Noun, u"after \"growing\""},
      {"decrease", Ctx(u"26"), THeteronymReading::Noun, u"after \"26\""},
      {"decrease", Ctx(u"ant"), THeteronymReading::Verb, u"more frequent reading"},
      {"refuse", Ctx(u""), THeteronymReading::Verb, u"more frequent reading"},
      {"record", Ctx(u"new", u"", u"", true), THeteronymReading::Noun,
       u"capitalized inside a line"},
      {"recorded", Ctx(u"the"), THeteronymReading::Verb, u"-ed form"},
      {"recording", Ctx(u"a"), THeteronymReading::Verb, u"-ing form"},
      {"jesus", Ctx(u"to"), THeteronymReading::Noun, u"more frequent reading"},
      // A reading the word lacks gives way to the one stressed alike.
      {"frequent", Ctx(u"the"), THeteronymReading::Adjective, u"after \"the\""},
      {"record", Ctx(u"is"), THeteronymReading::Noun, u"after \"is\""},
      // Typed with accents, résumé and exposé are the nouns, whatever stands beside them.
      {"resume", Accented(Ctx(u"to", u"", u"the")), THeteronymReading::Noun, u"typed with accents"},
      {"resumes", Accented(Ctx(u"they")), THeteronymReading::Noun, u"typed with accents"},
      {"expose", Accented(Ctx(u"will")), THeteronymReading::Noun, u"typed with accents"},
      {"resume", Ctx(u"to"), THeteronymReading::Verb, u"after \"to\""},
  };
  for (const auto& c : kCases) {
    const THeteronym* entry = FindHeteronym(Utf8ToUtf16(c.Word));
    ASSERT_NE(entry, nullptr) << c.Word;
    const THeteronymDecision decision = DecideByCues(*entry, c.Context);
    EXPECT_EQ(decision.Reading, c.Reading) << c.Word << " " << Utf16ToUtf8(c.Context.Previous);
    EXPECT_EQ(decision.Reason, c.Reason) << c.Word << " " << Utf16ToUtf8(c.Context.Previous);
  }
}

// The frames read plain words only: the same neighbours decide nothing for a word capitalized
// inside a line (a name or title), nor where no frame fits.
TEST(HeteronymsTest, FramesDecideOnlyTheirOwnContexts) {
  const THeteronym* protest = FindHeteronym(u"protest");
  ASSERT_NE(protest, nullptr);
  TWordContext context = Ctx(u"students", u"", u"outside");
  const auto plain = DecideByFrame(*protest, context);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->Reading, THeteronymReading::Verb);
  context.Capitalized = true;
  EXPECT_FALSE(DecideByFrame(*protest, context).has_value());
  EXPECT_FALSE(DecideByFrame(*protest, Ctx(u"to")).has_value());
  // A singular noun after a before the bare form makes a compound, not a subject: the bare form
  // is its noun (a student protest).
  const auto compound = DecideByFrame(*protest, Ctx(u"student", u"a", u"outside"));
  ASSERT_TRUE(compound.has_value());
  EXPECT_EQ(compound->Reading, THeteronymReading::Noun);
  EXPECT_EQ(compound->Reason, u"after \"a student\"");
}

TEST(HeteronymsTest, OnlyTheDictionaryFirstOrderReadsTheContext) {
  const TDictionary& dictionary = BuiltInDictionary();
  const TWordContext afterTo = Ctx(u"to");
  const TWordContext afterThe = Ctx(u"the");
  const auto stressed = [&](const char16_t* word, TStressingOrder order,
                            const TWordContext& context) {
    TWordToStress record(word, dictionary, {.Order = order}, context);
    record.Process();
    return record.WordStressed();
  };
  EXPECT_EQ(stressed(u"record", TStressingOrder::DictionaryFirst, afterTo), u"rec\u00D3rd");
  EXPECT_EQ(stressed(u"record", TStressingOrder::DictionaryFirst, afterThe), u"r\u00C9cord");
  EXPECT_EQ(stressed(u"record", TStressingOrder::RulesFirst, afterTo),
            stressed(u"record", TStressingOrder::RulesFirst, {}));
  EXPECT_EQ(stressed(u"record", TStressingOrder::RulesFirst, afterThe),
            stressed(u"record", TStressingOrder::RulesFirst, {}));
  for (const char16_t* word : {u"photograph", u"developed", u"elephant", u"hello"}) {
    EXPECT_EQ(stressed(word, TStressingOrder::DictionaryFirst, afterTo),
              stressed(word, TStressingOrder::DictionaryFirst, {}))
        << Utf16ToUtf8(word);
  }
  // Without heteronyms the order looks the word up like any other.
  TWordToStress looked(u"record", dictionary,
                       {.Order = TStressingOrder::DictionaryFirst, .Heteronyms = false}, afterThe);
  looked.Process();
  EXPECT_FALSE(looked.Heteronym().has_value());
  ASSERT_TRUE(dictionary.Find(u"record").has_value());
  EXPECT_EQ(looked.WordStressed(), dictionary.LookUp(u"record"));
  TWordToStress plain(u"photograph", dictionary, {.Order = TStressingOrder::DictionaryFirst},
                      afterTo);
  plain.Process();
  EXPECT_FALSE(plain.Heteronym().has_value());
  TWordToStress heteronym(u"record", dictionary, {.Order = TStressingOrder::DictionaryFirst},
                          afterTo);
  heteronym.Process();
  ASSERT_TRUE(heteronym.Heteronym().has_value());
  EXPECT_EQ(heteronym.Heteronym()->Reason, u"after \"to\"");
}

}  // namespace
}  // namespace lexipulse
