#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Decision.h"
#include "engine/Dictionary.h"
#include "engine/Notation.h"
#include "engine/StressModel.h"
#include "engine/uStressRules.h"
#include "pattern/Utf.h"

namespace lexipulse {

// PrintTo shows a decision in a failure message field by field.
void PrintTo(const TDecision& decision, std::ostream* out) {
  static constexpr const char* kKinds[] = {"Rule",      "RuleException", "Dictionary", "NotFound",
                                           "Heteronym", "TooLong",       "Formed",     "Guessed"};
  *out << "{" << kKinds[static_cast<int>(decision.Kind)] << ", rule \""
       << Utf16ToUtf8(std::u16string(decision.Rule)) << "\", lookups [";
  for (const TDictionaryLookUp& lookUp : decision.LookUps) {
    *out << " " << Utf16ToUtf8(lookUp.Radical) << "+" << Utf16ToUtf8(lookUp.Ending)
         << (lookUp.Found ? " found" : " not found");
  }
  *out << " ]";
  if (decision.Heteronym) {
    *out << ", reading " << static_cast<int>(decision.Heteronym->Reading) << " "
         << Utf16ToUtf8(decision.Heteronym->Reason);
  }
  if (decision.Formation) {
    *out << ", formed " << static_cast<int>(decision.Formation->Kind);
    for (const std::u16string& part : decision.Formation->Parts) {
      *out << " " << Utf16ToUtf8(part);
    }
  }
  if (decision.Kind == TDecisionKind::Guessed) {
    *out << ", confidence " << decision.Confidence;
  }
  *out << (decision.British ? ", British}" : "}");
}

namespace {

constexpr TStressOptions kRulesFirst{};
constexpr TStressOptions kDictionaryFirst{.Order = TStressingOrder::DictionaryFirst};

// The dictionary of the decisions below: the stem of developed, a whole word, an entry for a
// word that a rule covers, which the rules-first order never reads, and words that others are
// formed from.
const std::vector<std::u16string> kLines = {u"develop=dev\u00C9lop",   u"examine=examin\u00C9",
                                            u"cameroon=WRONG",         u"garage=gar\u00C1ge",
                                            u"organize=\u00D3rganize", u"follow=f\u00D3llow"};

// Decided is the decision of kind with the rule's name and the lookups.
TDecision Decided(TDecisionKind kind, std::u16string_view rule = {},
                  std::vector<TDictionaryLookUp> lookUps = {}) {
  TDecision decision;
  decision.Kind = kind;
  decision.Rule = rule;
  decision.LookUps = std::move(lookUps);
  return decision;
}

// Found is the decision of the lookups, the last of which found an entry.
TDecision Found(std::vector<TDictionaryLookUp> lookUps) {
  return Decided(TDecisionKind::Dictionary, {}, std::move(lookUps));
}

// Formed is the decision of the word formation step, after the lookups.
TDecision Formed(TFormationKind kind, std::vector<std::u16string> parts,
                 std::vector<TDictionaryLookUp> lookUps) {
  TDecision decision = Decided(TDecisionKind::Formed, {}, std::move(lookUps));
  decision.Formation = TFormation{kind, std::move(parts)};
  return decision;
}

// Guessed is the decision of the stress model, with the confidence it gives word.
TDecision Guessed(const std::u16string& word, std::vector<TDictionaryLookUp> lookUps) {
  TDecision decision = Decided(TDecisionKind::Guessed, {}, std::move(lookUps));
  decision.Confidence = GuessStress(word).value().Confidence;
  return decision;
}

// Read is the decision of the heteronym table's reading for reason.
TDecision Read(THeteronymReading reading, std::u16string reason) {
  TDecision decision = Decided(TDecisionKind::Heteronym);
  decision.Heteronym = THeteronymDecision{reading, std::move(reason)};
  return decision;
}

// After is the context of a word that follows previous.
TWordContext After(std::u16string previous) {
  TWordContext context;
  context.Previous = std::move(previous);
  return context;
}

TWordContext Around(std::u16string previous, std::u16string next) {
  TWordContext context = After(std::move(previous));
  context.Next = std::move(next);
  return context;
}

struct TDecisionCase {
  const char* Name;
  std::u16string Word;
  TStressOptions Options;
  TWordContext Context;
  TDecision Expected;
  // Stressed is the record's WordStressed, which the decision must account for.
  std::u16string Stressed;
};

// Every kind of decision once, with the details its step leaves: the rule's name, the lookups
// in the order they were made, the heteronym's reading and cue.
TEST(DecisionTest, EachStepLeavesItsKindAndDetails) {
  const TDictionary dictionary(kLines);
  const std::u16string tooLong(kLongestWord + 1, u'a');
  const TDecisionCase kCases[] = {
      {"a rule stresses the word",
       u"cameroon",
       kRulesFirst,
       {},
       Decided(TDecisionKind::Rule, u"Cameroon Rule"),
       u"camerOOn"},
      {"the Cameroon exception list",
       u"coffee",
       kRulesFirst,
       {},
       Decided(TDecisionKind::RuleException, u"Cameroon Rule"),
       u"coffee"},
      {"the French exception list",
       u"palettes",
       kRulesFirst,
       {},
       Decided(TDecisionKind::RuleException, u"French Rule"),
       u"palettes"},
      // Its trace carries no label, but the decision still names the rule.
      {"the Chinese exception list",
       u"decadese",
       kRulesFirst,
       {},
       Decided(TDecisionKind::RuleException, u"Chinese Rule"),
       u"decadese"},
      {"the Polish exception list",
       u"politics",
       kRulesFirst,
       {},
       Decided(TDecisionKind::RuleException, u"Polish Rule"),
       u"politics"},
      {"the radical found after the rules",
       u"developed",
       kRulesFirst,
       {},
       Found({{u"develop", u"ed", true}}),
       u"dev\u00C9loped"},
      {"the whole word found first",
       u"examine",
       kDictionaryFirst,
       {},
       Found({{u"examine", u"", true}}),
       u"examin\u00C9"},
      {"the radical found after the whole word",
       u"developed",
       kDictionaryFirst,
       {},
       Found({{u"developed", u"", false}, {u"develop", u"ed", true}}),
       u"dev\u00C9loped"},
      {"nothing found after the rules",
       u"samples",
       kRulesFirst,
       {},
       Decided(TDecisionKind::NotFound, {}, {{u"sample", u"s", false}}),
       u"samples"},
      {"nothing found, formed or guessed: no letter spells a vowel",
       u"bcdfgs",
       kDictionaryFirst,
       {},
       Decided(TDecisionKind::NotFound, {}, {{u"bcdfgs", u"", false}, {u"bcdfg", u"s", false}}),
       u"bcdfgs"},
      {"a British spelling of a known word",
       u"organise",
       kDictionaryFirst,
       {},
       Formed(TFormationKind::BritishSpelling, {u"organize"}, {{u"organise", u"", false}}),
       u"\u00D3rganise"},
      {"a prefix before a known word, which the formation step looks up without recording",
       u"unfollowed",
       kDictionaryFirst,
       {},
       Formed(TFormationKind::Prefix, {u"un", u"followed"},
              {{u"unfollowed", u"", false}, {u"unfollow", u"ed", false}}),
       u"unf\u00D3llowed"},
      // A word without an ending is not looked up a second time; the model guesses before the
      // rules, which decide only a word the model cannot take.
      {"the stress model guesses after the lookups",
       u"kangaroo",
       kDictionaryFirst,
       {},
       Guessed(u"kangaroo", {{u"kangaroo", u"", false}}),
       u"kangar\u00D3\u00D3"},
      {"the heteronym's reading", u"record", kDictionaryFirst, After(u"to"),
       Read(THeteronymReading::Verb, u"after \"to\""), u"rec\u00D3rd"},
      // Neighbours that neither the model nor the cues know leave the more frequent reading.
      {"the heteronym's default reading", u"record", kDictionaryFirst, Around(u"zqxw", u"qqxz"),
       Read(THeteronymReading::Noun, u"more frequent reading"), u"r\u00C9cord"},
      {"too long, rules first", tooLong, kRulesFirst, {}, Decided(TDecisionKind::TooLong), tooLong},
      {"too long, dictionary first",
       tooLong,
       kDictionaryFirst,
       {},
       Decided(TDecisionKind::TooLong),
       tooLong},
  };
  for (const TDecisionCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    TWordToStress word(c.Word, dictionary, c.Options, c.Context);
    word.Process();
    EXPECT_EQ(word.Decision(), c.Expected);
    EXPECT_EQ(Utf16ToUtf8(word.WordStressed()), Utf16ToUtf8(c.Stressed));
    // NoteRun hands on the record's decision.
    EXPECT_EQ(NoteRun(dictionary, c.Word, c.Options, c.Context).Decision, c.Expected);
  }
}

// The British variant keeps the decision of the engine's own form and tells that the table of
// British stress gave the form instead; a word the table lacks keeps its decision as it is.
TEST(DecisionTest, TheBritishTableIsToldApartFromTheStepItOverrides) {
  const TDictionary dictionary(kLines);
  const TStressOptions british{.Variant = TVariant::British};
  const struct {
    const char16_t* Run;
    TDecision American;
    bool British;
  } kCases[] = {
      {u"garage", Found({{u"garage", u"", true}}), true},
      {u"garages", Found({{u"garage", u"s", true}}), true},
      {u"cameroon", Decided(TDecisionKind::Rule, u"Cameroon Rule"), false},
      {u"developed", Found({{u"develop", u"ed", true}}), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Run));
    EXPECT_EQ(NoteRun(dictionary, c.Run, {}).Decision, c.American);
    TDecision expected = c.American;
    expected.British = c.British;
    EXPECT_EQ(NoteRun(dictionary, c.Run, british).Decision, expected);
  }
}

// LabelOf is the text in braces that ends a trace, or nothing when the trace ends otherwise.
std::u16string LabelOf(const std::u16string& trace) {
  const std::size_t open = trace.rfind(u'{');
  if (trace.empty() || trace.back() != u'}' || open == std::u16string::npos) {
    return u"";
  }
  return trace.substr(open + 1, trace.size() - open - 2);
}

struct TRuleWord {
  const char* Word;
  TWordToStress::TRule Rule;
};

// One word for every rule of the three chains, which that rule stresses: the decision names
// the rule with the text its trace ends with, so that names and traces cannot drift apart.
TEST(DecisionTest, EveryRuleIsNamedAsItsTraceNamesIt) {
  const TRuleWord kWords[] = {
      {"photograph", &TWordToStress::doFirstSyllableGreekRule},
      {"photographer", &TWordToStress::doGreekRule},
      {"cameroon", &TWordToStress::doCameroonRule},
      {"grotesque", &TWordToStress::doFrenchRule},
      {"japanese", &TWordToStress::doChineseRule},
      {"descend", &TWordToStress::doDescendRule},
      {"priority", &TWordToStress::doPriorityRule},
      {"classified", &TWordToStress::doClassifiedRule},
      {"bulgarian", &TWordToStress::doBulgarianRule},
      {"polish", &TWordToStress::doPolishRule},
      {"confiscate", &TWordToStress::doSpectatorRule},
      {"psittacosis", &TWordToStress::doPsittacosisRule},
      {"anemia", &TWordToStress::doAnemiaRule},
      {"laboratory", &TWordToStress::doOratoryRule},
      {"memento", &TWordToStress::doMementoRule},
      {"quintal", &TWordToStress::doTranscendentalRule},
      {"voluble", &TWordToStress::doVolubleRule},
      {"pestiferous", &TWordToStress::doPestiferousRule},
      {"senescence", &TWordToStress::doSenescenceRule},
      {"distributive", &TWordToStress::doDistributiveRule},
  };
  // The table holds every rule of the chains, so that a new rule needs a word here.
  for (const auto chain : {UltimateChain(), PenUltimateChain(), AntePenUltimateChain()}) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(std::ranges::count(kWords, chain[i], &TRuleWord::Rule), 1)
          << "rule " << i << " of a chain of " << chain.size();
    }
  }
  const TDictionary noDictionary;
  std::vector<std::u16string_view> names;
  for (const TRuleWord& w : kWords) {
    SCOPED_TRACE(w.Word);
    TWordToStress word(Utf8ToUtf16(w.Word), noDictionary);
    word.Process();
    ASSERT_EQ(word.DecidingRule(), w.Rule);
    const TDecision decision = word.Decision();
    EXPECT_EQ(decision.Kind, TDecisionKind::Rule);
    EXPECT_FALSE(decision.Rule.empty());
    EXPECT_EQ(Utf16ToUtf8(LabelOf(word.DecidingTrace())),
              Utf16ToUtf8(std::u16string(decision.Rule)));
    names.push_back(decision.Rule);
  }
  // Every rule has a name of its own.
  std::ranges::sort(names);
  EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
}

// An exception's trace names the rule as its decision does, with " - exception" after it; the
// Chinese exception's trace is the form alone.
TEST(DecisionTest, ExceptionTracesNameTheRuleOfTheirDecision) {
  const struct {
    const char* Word;
    bool Labelled;
  } kWords[] = {{"coffee", true}, {"palettes", true}, {"politics", true}, {"decadese", false}};
  const TDictionary noDictionary;
  for (const auto& w : kWords) {
    SCOPED_TRACE(w.Word);
    TWordToStress word(Utf8ToUtf16(w.Word), noDictionary);
    word.Process();
    const TDecision decision = word.Decision();
    ASSERT_EQ(decision.Kind, TDecisionKind::RuleException);
    const std::u16string expected =
        w.Labelled ? std::u16string(decision.Rule) + u" - exception" : u"";
    EXPECT_EQ(Utf16ToUtf8(LabelOf(word.DecidingTrace())), Utf16ToUtf8(expected));
  }
}

}  // namespace
}  // namespace lexipulse
