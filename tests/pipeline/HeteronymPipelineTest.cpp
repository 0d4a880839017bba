/*
 * Checks how the pipeline stresses heteronyms, whose reading depends on the words around them.
 * Helper functions run the whole pipeline through a recording host (Stressed), plan one item alone
 * (Alone), or give a word's context-free form (Form, WithForm). The shared Cases table drives two
 * tests: the dictionary-first order, where the neighbours pick the reading, and the default order,
 * where every occurrence gets one form. Other tests check DecideHeteronym's readings and reasons,
 * ContextOfItem's neighbours and stress-mark detection. They also check that stressing twice
 * changes nothing, that non-heteronym words match their stand-alone form, and that remembered
 * forms match forms decided afresh.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PipelineRun.h"
#include "RecordingHost.h"
#include "engine/Heteronyms.h"
#include "engine/uStressRules.h"
#include "pattern/CaseMapping.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/SampleText.h"
#include "pipeline/WordContext.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// Only the order is set and every other option keeps its default; tests that need the default
// order pass {} instead of this constant.
constexpr TStressOptions kDictionaryFirst{.Order = TStressingOrder::DictionaryFirst};

// Stressed is the result text of one run, without the closing no-break-space line.
std::u16string Stressed(const std::u16string& source, TStressOptions options) {
  TRecordingHost host;
  RunPipeline(source, host, options);
  // An empty ResultTexts yields an empty string, so back() is never called on an empty vector.
  return host.ResultTexts().empty() ? u"" : host.ResultTexts().back();
}

// Alone is an item stressed as a paragraph of its own, with no neighbours.
std::u16string Alone(const std::u16string& item, TStressOptions options) {
  TParagraphPlanner planner(BuiltInDictionary(), options);
  TParagraphPlan plan = planner.Plan(item);
  std::u16string shown;
  // Only the first planned item is shown; when the plan holds no item, Next() returns null and the
  // result stays empty.
  if (plan.Next() != nullptr) AppendShown(plan.Shown(options.Style), shown);
  return shown;
}

// Form is the context-free form of a run in the default order.
std::u16string Form(const std::u16string& run) {
  // The word is built with neither options nor context, so neighbouring words cannot influence its
  // form.
  TWordToStress word(run, BuiltInDictionary());
  // Process must run before WordStressed is read; CapitalsToAccents then puts the form in the
  // notation the result text uses, so the comparison in TheDefaultOrderIgnoresTheNeighbours can
  // match it.
  word.Process();
  return CapitalsToAccents(word.WordStressed());
}

// Uppercase ASCII letters do not count, so an unmarked capital ends a run; WithForm only scans
// expected texts, which are lowercase apart from accented capitals.
bool IsLetterOrMark(char16_t c) { return (c >= u'a' && c <= u'z') || IsAccentedCapital(c); }

std::u16string Unmarked(std::u16string_view run) {
  std::u16string letters(run);
  // The six accented capitals map by position onto "aeiouy", so the two strings must stay the same
  // length and in step.
  const std::u16string marks = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD";
  for (char16_t& c : letters) {
    const std::size_t at = marks.find(c);
    if (at != std::u16string::npos) c = u"aeiouy"[at];
  }
  return letters;
}

// WithForm puts form in place of every marked spelling of word in text.
std::u16string WithForm(const std::u16string& text, const std::u16string& word,
                        const std::u16string& form) {
  std::u16string result;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsLetterOrMark(text[i])) {
      result += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsLetterOrMark(text[end])) ++end;
    const std::u16string_view run = std::u16string_view(text).substr(i, end - i);
    result += Unmarked(run) == word ? form : std::u16string(run);
    i = end;
  }
  return result;
}

// The neighbours are words of four letters or fewer, which the pipeline never stresses, so
// each line shows the heteronym's form alone.
struct THeteronymCase {
  const char* Name;
  std::u16string Source;
  // Word is the whole lowercase run as Unmarked gives it, e.g. "records" rather than "record" for
  // "many records", because WithForm compares entire runs.
  std::u16string Word;
  std::u16string Expected;
};

const std::vector<THeteronymCase>& Cases() {
  // The static table is built once, on first call, and both pipeline tests read it by reference.
  static const std::vector<THeteronymCase> cases = {
      {"determiner", u"set the record", u"record", u"set the r\u00C9cord"},
      {"to", u"to record it", u"record", u"to rec\u00D3rd it"},
      {"possessive", u"her record", u"record", u"her r\u00C9cord"},
      {"possessive 's", u"Bo's record", u"record", u"bo's r\u00C9cord"},
      {"subject pronoun", u"we record", u"record", u"we rec\u00D3rd"},
      {"quantifier", u"many records", u"records", u"many r\u00C9cords"},
      {"third person -s", u"she records", u"records", u"she rec\u00D3rds"},
      {"modal", u"will present", u"present", u"will pres\u00C9nt"},
      {"preposition", u"in present", u"present", u"in pr\u00C9sent"},
      {"auxiliary", u"did not object", u"object", u"did not obj\u00C9ct"},
      {"object after", u"object to", u"object", u"\u00D3bject to"},
      {"be before the adjective", u"was minute", u"minute", u"was min\u00DAte"},
      {"be and not before the adjective", u"is not present", u"present", u"is not pr\u00C9sent"},
      {"object right after", u"so record it", u"record", u"so rec\u00D3rd it"},
      {"of right after", u"the conduct of", u"conduct", u"the c\u00D3nduct of"},
      {"frequency adverb", u"we also refund", u"refund", u"we also ref\u00DAnd"},
      {"no cue: the more frequent reading", u"old permit", u"permit", u"old p\u00C9rmit"},
      {"-ed form", u"the recorded", u"recorded", u"the rec\u00D3rded"},
      {"-ing form", u"a recording", u"recording", u"a rec\u00D3rding"},
      {"capitalized inside a line", u"in Abstract art", u"abstract", u"in \u00C1bstract art"},
      {"start of a line", u"Record it", u"record", u"rec\u00D3rd it"},
      {"end of a line", u"we record\r\nthe record", u"record",
       u"we rec\u00D3rd\r\nthe r\u00C9cord"},
      {"comma ends the phrase before", u"the, record it", u"record", u"the, rec\u00D3rd it"},
      {"comma ends the phrase after", u"to record, the", u"record", u"to rec\u00D3rd, the"},
      {"full stop after", u"the record. it", u"record", u"the r\u00C9cord. it"},
      {"quotation marks do not separate", u"the \"record\"", u"record", u"the \"r\u00C9cord\""},
      {"typographic quotes", u"to \u201Crecord\u201D", u"record", u"to \u201Crec\u00D3rd\u201D"},
      {"brackets separate", u"to (record)", u"record", u"to (r\u00C9cord)"},
      {"runs of spaces are passed over", u"to   record", u"record", u"to   rec\u00D3rd"},
  };
  return cases;
}

TEST(HeteronymPipelineTest, TheNeighboursChooseTheReading) {
  for (const THeteronymCase& c : Cases()) {
    // Both sides are compared as UTF-8 so that a failure prints readable text, and the case name
    // marks which row failed.
    EXPECT_EQ(Utf16ToUtf8(Stressed(c.Source, kDictionaryFirst)), Utf16ToUtf8(c.Expected)) << c.Name;
  }
}

// The everyday frames, each in both readings: the reading chosen for the word at item q of the
// line, and the reason --explain gives for it.
TEST(HeteronymPipelineTest, EverydayFramesInBothReadings) {
  const struct {
    const char16_t* Line;
    // Item is the zero-based index after splitting at single spaces, with punctuation kept on its
    // item; in "There was a sudden increase in rent." item 4 is "increase".
    std::size_t Item;
    THeteronymReading Reading;
    const char16_t* Reason;
  } kCases[] = {
      {u"There was a sudden increase in rent.", 4, THeteronymReading::Noun,
       u"after the adjective \"sudden\""},
      {u"Prices increase in winter.", 1, THeteronymReading::Verb, u"after the subject \"prices\""},
      {u"We saw a slight decrease in demand.", 4, THeteronymReading::Noun,
       u"after the adjective \"slight\""},
      {u"The shop sells local produce.", 4, THeteronymReading::Noun,
       u"after the adjective \"local\""},
      {u"Farmers produce milk and cheese.", 1, THeteronymReading::Verb,
       u"after the subject \"farmers\""},
      {u"The council removes refuse on Mondays.", 3, THeteronymReading::Noun,
       u"as the object of \"removes\""},
      {u"They refuse to pay the bill.", 1, THeteronymReading::Verb, u"after the pronoun \"they\""},
      {u"Students protest outside the hall.", 1, THeteronymReading::Verb,
       u"after the subject \"students\""},
      {u"The protest outside the hall was loud.", 1, THeteronymReading::Noun,
       u"after the determiner \"the\""},
      {u"Cows digest grass slowly.", 1, THeteronymReading::Verb, u"after the subject \"cows\""},
      {u"She reads a weekly digest of the news.", 4, THeteronymReading::Noun,
       u"after the adjective \"weekly\""},
      {u"Surgeons extract the bullet.", 1, THeteronymReading::Verb,
       u"between the subject \"surgeons\" and \"the\""},
      {u"Add a little vanilla extract.", 4, THeteronymReading::Noun, u"after the noun \"vanilla\""},
      {u"The fabric contracts when washed.", 2, THeteronymReading::Verb,
       u"after the subject \"fabric\""},
      {u"The contracts were signed yesterday.", 1, THeteronymReading::Noun,
       u"before the verb \"were\""},
      {u"This camera records in colour.", 2, THeteronymReading::Verb,
       u"after the subject \"camera\""},
      {u"He felt content with his work.", 2, THeteronymReading::Adjective,
       u"after the linking verb \"felt\""},
      {u"The content of the book is good.", 1, THeteronymReading::Noun, u"after \"the\""},
      {u"The two reports conflict on key points.", 3, THeteronymReading::Verb,
       u"after the subject \"reports\""},
      {u"The conflict ended last year.", 1, THeteronymReading::Noun,
       u"after the determiner \"the\""},
      // A question's subject, the -s form with its object, a degree adverb, a number, a
      // preposition, a relative pronoun, be before an adjective stressed as the noun, an
      // adjective before a plural noun.
      {u"Why do students rebel against uniforms?", 3, THeteronymReading::Verb,
       u"after the subject \"students\""},
      {u"If nobody objects, we start.", 2, THeteronymReading::Verb,
       u"after the subject \"nobody\""},
      {u"Her new job combines teaching and research.", 3, THeteronymReading::Verb,
       u"after the subject \"job\""},
      {u"The question was more complex than it looked.", 4, THeteronymReading::Adjective,
       u"after \"more\""},
      {u"Police questioned two suspects overnight.", 3, THeteronymReading::Noun, u"after \"two\""},
      {u"Piles of refuse blocked the street.", 2, THeteronymReading::Noun,
       u"after the preposition \"of\""},
      {u"Doctors must not subject patients to needless tests.", 3, THeteronymReading::Verb,
       u"after \"not\""},
      {u"Her two jobs often conflict.", 4, THeteronymReading::Verb, u"after \"often\""},
      {u"Hand washing helps combat infection.", 3, THeteronymReading::Verb, u"after \"helps\""},
      {u"How will the new road impact the wildlife?", 5, THeteronymReading::Verb,
       u"between the subject \"road\" and \"the\""},
      {u"The machine which projects stars is new.", 3, THeteronymReading::Verb, u"after \"which\""},
      {u"He was upset about his keys.", 2, THeteronymReading::Adjective, u"after \"was\""},
      {u"Does the meeting conflict with your plans?", 3, THeteronymReading::Verb,
       u"after the subject \"meeting\""},
      {u"The water contained minute traces of copper.", 3, THeteronymReading::Adjective,
       u"before the noun \"traces\""},
      // Be before a word that is no adjective, be and a pronoun in a question, an -s form
      // before a verb, a compound after a or each, and or or joining verbs or adjectives, an
      // order at the start, a subject with its object, an adverb in -ly after the -s form, a
      // possessive or a noun before a plural subject.
      {u"These plates are rejects with small marks.", 3, THeteronymReading::Noun, u"after \"are\""},
      {u"The machine rejects old coins.", 2, THeteronymReading::Verb,
       u"after the subject \"machine\""},
      {u"Were you absent on Monday?", 2, THeteronymReading::Adjective, u"after \"were you\""},
      {u"He will absent himself from the vote.", 2, THeteronymReading::Verb, u"after \"will\""},
      {u"Phone contracts often hide extra fees.", 1, THeteronymReading::Noun,
       u"before the verb \"hide\""},
      {u"The metal contracts in the cold.", 2, THeteronymReading::Verb,
       u"after the subject \"metal\""},
      {u"She found a colour insert in the paper.", 4, THeteronymReading::Noun,
       u"after \"a colour\""},
      {u"Would a soldier desert his unit?", 3, THeteronymReading::Verb,
       u"between the subject \"soldier\" and \"his\""},
      {u"Recruiters read each resume quickly.", 3, THeteronymReading::Noun,
       u"after the determiner \"each\""},
      {u"Compare and contrast the two poems.", 2, THeteronymReading::Verb,
       u"after \"compare and\""},
      {u"The cat was warm and content.", 5, THeteronymReading::Adjective, u"after \"warm and\""},
      {u"The style and content of the book are fine.", 3, THeteronymReading::Noun,
       u"between \"and\" and \"of\""},
      {u"Insert the coin and press start.", 0, THeteronymReading::Verb,
       u"at the start of a phrase, before \"the\""},
      {u"Police subject every bag to a search.", 1, THeteronymReading::Verb,
       u"between the subject \"police\" and \"every\""},
      {u"The club holds chess contests every month.", 4, THeteronymReading::Noun,
       u"after the noun \"chess\""},
      {u"The warm south contrasts sharply with the north.", 3, THeteronymReading::Verb,
       u"before the adverb \"sharply\""},
      {u"Managers settle conflicts quickly.", 2, THeteronymReading::Noun, u"after \"settle\""},
      {u"The witnesses' stories conflict on several points.", 3, THeteronymReading::Verb,
       u"after the subject \"stories\""},
      {u"Taxi drivers protest over new rules.", 2, THeteronymReading::Verb,
       u"after the subject \"drivers\""},
  };
  for (const auto& c : kCases) {
    const std::vector<std::u16string> items = SplitDelimited(c.Line, u' ');
    // An out-of-range index stops the test here, before items[c.Item] can read past the end.
    ASSERT_LT(c.Item, items.size()) << Utf16ToUtf8(c.Line);
    std::u16string word;
    // The lookup word keeps only ASCII letters, lowercasing capitals and dropping punctuation, so
    // "uniforms?" gives "uniforms" and "Insert" gives "insert".
    for (const char16_t ch : items[c.Item]) {
      if (ch >= u'a' && ch <= u'z') word += ch;
      if (ch >= u'A' && ch <= u'Z') word += static_cast<char16_t>(ch - u'A' + u'a');
    }
    const THeteronym* entry = FindHeteronym(word);
    // Every word in the table must be a known heteronym; otherwise the dereference below would be
    // on null.
    ASSERT_NE(entry, nullptr) << Utf16ToUtf8(c.Line);
    // The context is taken from the same split items the index refers to, so Item and the
    // neighbours agree.
    const THeteronymDecision decision = DecideHeteronym(*entry, ContextOfItem(items, c.Item));
    // Readings are compared by name so that a mismatch prints words rather than enum values.
    EXPECT_EQ(ReadingName(decision.Reading), ReadingName(c.Reading)) << Utf16ToUtf8(c.Line);
    EXPECT_EQ(Utf16ToUtf8(decision.Reason), Utf16ToUtf8(c.Reason)) << Utf16ToUtf8(c.Line);
  }
}

// The default order gives every heteronym its one form, whatever stands around it.
TEST(HeteronymPipelineTest, TheDefaultOrderIgnoresTheNeighbours) {
  for (const THeteronymCase& c : Cases()) {
    // Empty options select the default order. The expected text is the dictionary-first
    // expectation with the heteronym swapped for its context-free Form, so the short neighbours
    // stay as they were.
    EXPECT_EQ(Utf16ToUtf8(Stressed(c.Source, {})),
              Utf16ToUtf8(WithForm(c.Expected, c.Word, Form(c.Word))))
        << c.Name;
  }
}

TEST(WordContextTest, TheNeighboursOnTheLine) {
  const struct {
    const char* Name;
    std::u16string Line;
    std::size_t Q;
    std::u16string Previous;
    std::u16string BeforePrevious;
    std::u16string Next;
    // Capitalized holds only for a word with an initial capital inside the line, as in "We will
    // Record the"; a fully uppercase word or line does not set it.
    bool Capitalized;
  } kCases[] = {
      {"both sides", u"We will Record the", 2, u"will", u"we", u"the", true},
      {"lowercased", u"TO RECORD IT", 1, u"to", u"", u"it", false},
      {"line start", u"record it", 0, u"", u"", u"it", false},
      {"line end with its CR", u"the record\r", 1, u"the", u"", u"", false},
      {"comma before", u"the, record it", 1, u"", u"", u"it", false},
      {"comma after", u"the record, it", 1, u"the", u"", u"", false},
      {"bracket inside the item", u"the (record it", 1, u"", u"", u"it", false},
      {"quotes are passed over", u"\u2021the\u2021 \u201Crecord\u201D \"it\"", 1, u"the", u"",
       u"it", false},
      {"empty items and lone quotes are passed over", u"to  \u2021  record", 4, u"to", u"", u"",
       false},
      {"a dash ends the phrase", u"to \u2014 record", 2, u"", u"", u"", false},
      {"apostrophes stay in words", u"John's record don't", 1, u"john's", u"", u"don't", false},
      {"curly apostrophe", u"John\u2019s record", 1, u"john's", u"", u"", false},
      {"plural possessive", u"parents' record", 1, u"parents'", u"", u"", false},
      {"second run of the item ends the next", u"to record-keeping it", 1, u"to", u"", u"", false},
      {"all capitals is no name", u"the RECORD", 1, u"the", u"", u"", false},
      {"no word characters", u"to --- it", 1, u"", u"", u"", false},
      {"out of range", u"to", 3, u"", u"", u"", false},
  };
  for (const auto& c : kCases) {
    const TWordContext context = ContextOfItem(SplitDelimited(c.Line, u' '), c.Q);
    EXPECT_EQ(Utf16ToUtf8(context.Previous), Utf16ToUtf8(c.Previous)) << c.Name;
    EXPECT_EQ(Utf16ToUtf8(context.BeforePrevious), Utf16ToUtf8(c.BeforePrevious)) << c.Name;
    EXPECT_EQ(Utf16ToUtf8(context.Next), Utf16ToUtf8(c.Next)) << c.Name;
    EXPECT_EQ(context.Capitalized, c.Capitalized) << c.Name;
  }
}

TEST(WordContextTest, StressMarksInsideARunOfLetters) {
  const struct {
    std::u16string Text;
    bool Marked;
  } kCases[] = {
      {u"hell\u00D3", true},       {u"h\u00C9ll\u00D3,", true}, {u"\u00C1bout", true},
      {u"(rec\u00D3rd)", true},    {u"hello", false},           {u"caf\u00E9", false},
      {u"well-kn\u00D3wn", false}, {u"\u00C9 hello", false},    {u"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AlreadyStressed(c.Text), c.Marked) << Utf16ToUtf8(c.Text);
  }
  // HoldsStressMarks takes UTF-8 text, so the accented letters appear here as their two-byte UTF-8
  // sequences.
  EXPECT_TRUE(HoldsStressMarks("a hell\xC3\x93 there"));
  // The literal is split in two because a \x escape takes every following hex digit, and the "b"
  // of "bout" would otherwise join the escape.
  EXPECT_TRUE(
      HoldsStressMarks("\xC3\x81"
                       "bout"));
  EXPECT_FALSE(HoldsStressMarks("caf\xC3\xA9 \xC3\x89 hello"));
  EXPECT_FALSE(HoldsStressMarks(""));
}

// Prose with heteronyms in every kind of place, for the properties below.
const char16_t kProse[] =
    u"The record shows that we record every minute; a minute change, to be exact.\r\n"
    u"\"Present it!\" she said. The present was upset, and they upset the others.\r\n"
    u"Records, recorded, recording: PROGRESS made progress (progress) -- conduct of conduct.\r\n"
    u"  They refuse to conduct the refuse collection\u2014an object to object to.  \r\n"
    u"\r\n"
    u"Abstract art, an abstract, to abstract; Projects project the project's permits.";

TEST(HeteronymPipelineTest, StressingStressedTextChangesNothing) {
  for (const std::u16string& text : {SampleText(), std::u16string(kProse)}) {
    // The first pass writes stress marks; the second must recognize them and leave every item as
    // it is, so both results are equal.
    const std::u16string once = Stressed(text, kDictionaryFirst);
    EXPECT_EQ(Utf16ToUtf8(Stressed(once, kDictionaryFirst)), Utf16ToUtf8(once));
  }
  // Marked input comes back exactly as typed, including the capital letters that the classic style
  // lowercases elsewhere.
  EXPECT_EQ(Utf16ToUtf8(Stressed(u"hell\u00D3 W\u00D3RLD CAF\u00C9", kDictionaryFirst)),
            "hell\xC3\x93 W\xC3\x93RLD CAF\xC3\x89");
}

// Words outside the table come out as the dictionary-first order makes them alone.
TEST(HeteronymPipelineTest, OtherWordsAreStressedAsWithoutContext) {
  for (const std::u16string& text : {SampleText(), std::u16string(kProse)}) {
    const std::vector<std::u16string> sourceLines = SplitLines(text);
    const std::vector<std::u16string> resultLines = SplitLines(Stressed(text, kDictionaryFirst));
    // The pipeline keeps line breaks and spaces, so lines and items line up one to one between
    // source and result.
    ASSERT_EQ(sourceLines.size(), resultLines.size());
    for (std::size_t l = 0; l < sourceLines.size(); ++l) {
      const std::vector<std::u16string> source = SplitDelimited(sourceLines[l], u' ');
      const std::vector<std::u16string> result = SplitDelimited(resultLines[l], u' ');
      ASSERT_EQ(source.size(), result.size());
      for (std::size_t q = 0; q < source.size(); ++q) {
        const std::u16string lowered = AsciiLowerCase(source[q]);
        const std::optional<TWordRun> run = FindWordRun(lowered);
        // Short items, items without a run of word characters, and heteronyms are skipped; those
        // depend on the pipeline's own rules or on context.
        if (source[q].size() <= kShortItemLength || !run || FindHeteronym(run->Run) != nullptr) {
          continue;
        }
        // Alone gets the lowercased item because the classic style lowercases each item before
        // comparing.
        EXPECT_EQ(Utf16ToUtf8(result[q]), Utf16ToUtf8(Alone(lowered, kDictionaryFirst)))
            << Utf16ToUtf8(sourceLines[l]);
      }
    }
  }
}

// The run keeps one form per word and context class; without that memory (literal mode) every
// occurrence is decided afresh, and both must agree over every form of the table.
TEST(HeteronymPipelineTest, RememberedFormsMatchFormsDecidedAfresh) {
  const std::vector<std::u16string> before = {u"",    u"the",    u"to", u"we",   u"is",
                                              u"not", u"is not", u"of", u"bo's", u"so",
                                              u"a",   u"will",   u"In"};
  const std::vector<std::u16string> after = {u"", u"it", u"of", u"the", u"now", u"to", u", a"};
  const std::vector<std::u16string> forms = {u"record",  u"Record",   u"records", u"recorded",
                                             u"present", u"minute",   u"upset",   u"refuse",
                                             u"content", u"frequent", u"invalid", u"object",
                                             u"august",  u"analyses", u"expose",  u"confines"};
  std::u16string text;
  for (const std::u16string& form : forms) {
    for (const std::u16string& b : before) {
      for (const std::u16string& a : after) {
        // Each line is before, form, after and form again, e.g. "the record it record". This puts
        // the same word in two contexts on one line, across 16 forms, 13 fronts and 7 backs. The
        // empty front starts a line with an empty item, "In" adds a capitalized neighbour and ",
        // a" adds a comma.
        text += b + u" " + form + u" " + a + u" " + form + u"\r\n";
      }
    }
  }
  TStressOptions literal = kDictionaryFirst;
  // Literal mode decides each occurrence afresh; the default run reuses forms it has remembered,
  // and both must produce the same text.
  literal.Literal = true;
  EXPECT_EQ(Utf16ToUtf8(Stressed(text, kDictionaryFirst)), Utf16ToUtf8(Stressed(text, literal)));
}

}  // namespace
}  // namespace lexipulse
