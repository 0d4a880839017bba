/*
 * These tests check how TWordToStress::Process chooses a word's stress over a four-entry
 * dictionary. Each rule must decide its own example word. The first rule that reports must win
 * over later rules and chains. A rule exception must end the search and leave the word unmarked.
 * Only when no rule reports does the dictionary step decide. A last test sends whole lines through
 * StressSourceText with an empty dictionary, so every accent in the output must come from a rule.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/uStressRules.h"
#include "pattern/Utf.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {
namespace {

// ChainTest runs words through Process over a tiny dictionary, so that a word reaching the
// dictionary step shows it.
class ChainTest : public ::testing::Test {
 protected:
  // Entries are written as word=stressed form. Coffee and politic are entries for words whose
  // exceptions fire first, so their forms must never show up. Palette and banana are reached only
  // when no rule reports.
  const TDictionary _Dictionary{
      {u"coffee=cÓffÉÉ", u"politic=pÓlitic", u"palette=palÉtte", u"banana=banÁna"}};
};

// One expected outcome of Process for a single input word.
struct TChainCase {
  const char* Word;
  const char* Stressed;
  // A form followed by a rule label in braces. The form part can be empty, as in "   {1st Greek
  // Rule}". The whole trace is empty when the dictionary step decides.
  const char* DecidingTrace;
  // True in every case where a rule or exception reported, and false in the control cases the
  // dictionary decided.
  bool DoneStressed;
};

// A fresh record is built for each case, so no state carries from one word to the next. Results
// are converted to UTF-8 so that a failure prints readable text.
void ExpectProcess(const TDictionary& dictionary, std::span<const TChainCase> cases) {
  for (const TChainCase& c : cases) {
    SCOPED_TRACE(c.Word);
    TWordToStress record(Utf8ToUtf16(c.Word), dictionary);
    record.Process();
    EXPECT_EQ(Utf16ToUtf8(record.WordStressed()), c.Stressed);
    EXPECT_EQ(Utf16ToUtf8(record.DecidingTrace()), c.DecidingTrace);
    EXPECT_EQ(record.DoneStressed(), c.DoneStressed);
  }
}

// One example per rule, listed in chain order. Each trace label must name that rule.
TEST_F(ChainTest, EveryRuleDecidesItsOwnExampleInChainOrder) {
  const TChainCase cases[] = {
      {"photograph", "phOtograph", "   {1st Greek Rule}", true},
      {"photographer", "photOgrapher", "   {Greek Rule}", true},
      {"cameroon", "camerOOn", "camerOOn   {Cameroon Rule}", true},
      {"grotesque", "grotEsque", "grotEsque   {French Rule}", true},
      {"japanese", "japanEse", "   {Chinese Rule}", true},
      {"descend", "descEnd", "   {Descend Rule}", true},
      {"priority", "priOrity", "   {Sorority Rule}", true},
      {"classified", "clAssified", "   {Classified Rule}", true},
      {"bulgarian", "bulGArian", "   {Bulgarian Rule}", true},
      {"polish", "pOlish", "   {Polish Rule}", true},
      {"confiscate", "cOnfiscate", "   {Spectator Rule}", true},
      {"psittacosis", "psittacOsis", "   {Psittacosis Rule}", true},
      {"anemia", "anEmia", "   {Anemia Rule}", true},
      {"laboratory", "laBOratory", "   {Oratory Rule}", true},
      {"memento", "memEnto", "   {Memento Rule}", true},
      {"quintal", "quIntal", "   {Transcendental Rule}", true},
      {"voluble", "VOLuble", "   {Voluble Rule}", true},
      {"pestiferous", "pestIferous", "   {Pestiferous Rule}", true},
      {"senescence", "senEscence", "   {Senescence Rule}", true},
      {"distributive", "distrIbutive", "   {Distributive Rule}", true},
  };
  ExpectProcess(_Dictionary, cases);
}

// Each word here would also match a later rule. The expected label shows which rule actually
// reported first.
TEST_F(ChainTest, TheFirstRuleThatReportsWinsOverLaterRulesAndChains) {
  const TChainCase cases[] = {
      // The Transcendental rule would also match these.
      {"fundamental", "fundamEntal", "   {Memento Rule}", true},
      {"horizontal", "horizOntal", "   {Memento Rule}", true},
      // Memento and Transcendental would stress the second e: transcendEntal.
      {"transcendental", "transcEndental", "   {Descend Rule}", true},
      // Too short for the Oratory rule, which comes before Memento anyway.
      {"oratory", "orAtory", "   {Memento Rule}", true},
      // The Pestiferous and Distributive rules would also match these.
      {"criticize", "crIticize", "   {Polish Rule}", true},
      {"positive", "pOsitive", "   {Polish Rule}", true},
      {"multitude", "mUltitude", "   {Polish Rule}", true},
      {"apologize", "apOlogize", "   {Greek Rule}", true},
      {"monotonous", "monOtonous", "   {Greek Rule}", true},
      // Memento would give phOtographical.
      {"photographical", "photogrAphical", "   {Polish Rule}", true},
  };
  ExpectProcess(_Dictionary, cases);
}

// Under an exception, WordStressed stays equal to the input even though the trace shows a
// capitalised form. For example, coffee is still "coffee" and never takes the dictionary's cÓffÉÉ.
// The decadese trace carries no label.
TEST_F(ChainTest, AnExceptionStopsTheWholeSearchAndLeavesTheWordUnmarked) {
  const TChainCase cases[] = {
      {"coffee", "coffee", "COffee   {Cameroon Rule - exception}", true},
      {"baboons", "baboons", "BAboons   {Cameroon Rule - exception}", true},
      {"palettes", "palettes", "'PAlettes   {French Rule - exception}", true},
      {"decadese", "decadese", "dEcadese", true},
      {"politics", "politics", "'POlitics   {Polish Rule - exception}", true},
      // Control cases: no rule reports, so the dictionary step decides.
      {"banana", "banÁna", "", false},
      {"palette", "palÉtte", "", false},
      {"sample", "sample", "", false},
  };
  ExpectProcess(_Dictionary, cases);
}

// The sample's lines of rule words are stressed over an empty dictionary, so that every mark in
// the result must come from a rule.
TEST(SampleLines, WordsOfTheRuleLinesAreStressedByRulesAlone) {
  const struct {
    const char* Source;
    const char* Result;
  } lines[] = {
      {"Cameroon, kangaroo, Senegalese, Congolese, Japanese, Polish, Bulgarian, Romanian, "
       "Scottish, laboratory, classified, psicattosis, otitis, senator, senate, confiscate",
       "camerÓÓn, kangarÓÓ, senegalÉse, congolÉse, japanÉse, pÓlish, bulgÁrian, romÁnian, "
       "scÓttish, labÓratory, clÁssified, psicattÓsis, otÍtis, sÉnator, sÉnate, cÓnfiscate"},
      {"photograph photographer photographical ", "phÓtograph photÓgrapher photogrÁphical "},
      {"*Balaroon, *tarabese, *hibalescent, *puberatory, *galacoxity, *disentity. ",
       "*balarÓÓn, *tarabÉse, *hibalÉscent, *pubÉratory, *galacÓxity, *disÉntity. "},
  };
  std::u16string source;
  std::string expected;
  // The separator is added only between lines, so there is no trailing break. The same CRLF goes
  // into the expected text, which checks that line breaks pass through unchanged.
  for (const auto& line : lines) {
    if (!source.empty()) {
      source += u"\r\n";
      expected += "\r\n";
    }
    source += Utf8ToUtf16(line.Source);
    expected += line.Result;
  }
  const TDictionary noDictionary;
  // An empty dictionary with empty options leaves only the rules able to mark a word. Capitalised
  // words come out lowercased with accented vowels, so Cameroon becomes camerÓÓn.
  TParagraphPlanner planner(noDictionary, {});
  TFinalTextHost host;
  StressSourceText(source, host, planner);
  EXPECT_EQ(Utf16ToUtf8(host.Text()), expected);
}

}  // namespace
}  // namespace lexipulse
