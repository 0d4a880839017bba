#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/StressModel.h"
#include "engine/StressModelFeatures.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/WordCorpus.h"

namespace lexipulse {
namespace {

std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(std::u16string(text)); }

// Groups writes a word's vowel groups as they are found, separated by '|'.
std::string Groups(std::u16string_view word) {
  std::string groups;
  for (auto group = NextVowelGroup(word, 0); group; group = NextVowelGroup(word, group->End)) {
    if (!groups.empty()) groups += '|';
    groups += Narrow(word.substr(group->Begin, group->End - group->Begin));
  }
  return groups;
}

// The groups follow how the dictionary marks letters: y is a vowel but first in the word and
// closes its group before a vowel, u after q is a consonant, and the pairs the dictionary marks
// apart split.
TEST(StressModelTest, VowelGroupsAreRunsOfVowelsSplitWhereTheDictionarySplitsThem) {
  struct TCase {
    std::u16string Word;
    std::string Groups;
  };
  const TCase cases[] = {
      {u"camera", "a|e|a"},
      {u"yes", "e"},
      {u"beyond", "ey|o"},
      {u"lawyer", "a|y|e"},
      {u"rhythm", "y"},
      {u"sky", "y"},
      {u"queue", "eue"},
      {u"aaliyah", "aa|iy|a"},
      {u"yay", "ay"},
      {u"mayo", "ay|o"},
      {u"strengths", "e"},
      {u"y", ""},
      {u"bcd", ""},
      {u"eye", "ey|e"},
      {u"crying", "y|i"},
      {u"annoyance", "a|oy|a|e"},
      {u"dial", "i|a"},
      {u"video", "i|e|o"},
      {u"quiet", "ie"},
      {u"actual", "a|u|a"},
      {u"nation", "a|i|o"},
      {u"stadium", "a|i|u"},
      {u"duo", "u|o"},
      {u"bruise", "ui|e"},
      {u"squeeze", "ee|e"},
      {u"aqua", "a|a"},
      {u"qu", ""},
      {u"beautiful", "eau|i|u"},
      {u"gracious", "a|i|ou"},
      {u"uuu", "uuu"},
  };
  for (const TCase& test : cases) {
    EXPECT_EQ(Groups(test.Word), test.Groups) << Narrow(test.Word);
    EXPECT_EQ(
        CountVowelGroups(test.Word),
        test.Groups.empty() ? 0u : 1u + std::count(test.Groups.begin(), test.Groups.end(), '|'))
        << Narrow(test.Word);
  }
}

// Weights writes the weight of each of a word's vowel groups.
std::string Weights(std::u16string_view word) {
  std::string weights;
  for (auto group = NextVowelGroup(word, 0); group; group = NextVowelGroup(word, group->End)) {
    const auto next = NextVowelGroup(word, group->End);
    weights += SyllableWeight(word, *group, next ? next->Begin : word.size());
  }
  return weights;
}

TEST(StressModelTest, SyllableWeightsFollowTheGroupAndTheConsonantsAfterIt) {
  struct TCase {
    std::u16string Word;
    std::string Weights;
  };
  const TCase cases[] = {
      {u"camera", "llO"}, {u"basket", "hL"},   {u"make", "lE"},  {u"boat", "D"},
      {u"dial", "oL"},    {u"strengths", "H"}, {u"abbey", "hD"}, {u"video", "loO"},
      {u"be", "E"},       {u"sky", "O"},       {u"extra", "hO"}, {u"bcd", ""},
  };
  for (const TCase& test : cases) EXPECT_EQ(Weights(test.Word), test.Weights) << Narrow(test.Word);
}

TEST(StressModelTest, GivesNothingWithoutAVowelGroupOrForOtherCharacters) {
  const std::u16string words[] = {u"",       u"bcd",     u"nth",        u"psst",      u"y",
                                  u"Camera", u"CAMERA",  u"don't",      u"caf\u00E9", u"x1",
                                  u"a b",    u"ca-mera", u"na\u00EFve", u"camera\n",  u"\u00C1"};
  for (const std::u16string& word : words) {
    EXPECT_FALSE(GuessStress(word).has_value()) << Narrow(word);
  }
}

// Words the dictionary lacks, of many shapes: new words, compounds, British spellings,
// loanwords, invented words. The answers are the embedded model's; a retrained model that
// changes one shows here.
TEST(StressModelTest, AnswersForWordsTheDictionaryLacks) {
  struct TCase {
    std::u16string Word;
    std::u16string Form;
  };
  const TCase cases[] = {
      {u"cryptocurrency", u"cryptoc\u00DArrency"},
      {u"unfriended", u"unfr\u00CD\u00C9nded"},
      {u"hashtagging", u"h\u00C1shtagging"},
      {u"photobomb", u"ph\u00D3tobomb"},
      {u"crowdfunding", u"cr\u00D3wdfunding"},
      {u"geolocation", u"geoloc\u00C1tion"},
      {u"cyberbullying", u"c\u00DDberbullying"},
      {u"microplastics", u"micropl\u00C1stics"},
      {u"biohacking", u"b\u00CDohacking"},
      {u"decarbonise", u"dec\u00C1rbonise"},
      {u"paediatric", u"paedi\u00C1tric"},
      {u"oesophagus", u"\u00D3\u00C9sophagus"},
      {u"haemorrhage", u"h\u00C1\u00C9morrhage"},
      {u"manoeuvre", u"man\u00D3\u00C9\u00DAvre"},
      {u"tortellini", u"tortell\u00CDni"},
      {u"quesadilla", u"quesad\u00CDlla"},
      {u"bruschetta", u"brusch\u00C9tta"},
      {u"sriracha", u"srir\u00C1cha"},
      {u"kombucha", u"komb\u00DAcha"},
      {u"tzatziki", u"tzatz\u00CDki"},
      {u"baklava", u"bakl\u00C1va"},
      {u"doppelganger", u"d\u00D3ppelganger"},
      {u"okonomiyaki", u"okonomiy\u00C1ki"},
      {u"antidisestablishment", u"antidisest\u00C1blishment"},
      {u"floccinaucinihilipilification", u"floccinaucinihilipilific\u00C1tion"},
      {u"hypermiling", u"h\u00DDpermiling"},
      {u"unbelievability", u"unbelievab\u00CDlity"},
      {u"transmogrify", u"transm\u00D3grify"},
      {u"glorp", u"gl\u00D3rp"},
      {u"zork", u"z\u00D3rk"},
      {u"frobnicate", u"fr\u00D3bnicate"},
      {u"splendiferous", u"spl\u00C9ndiferous"},
      {u"mansplaining", u"m\u00C1nsplaining"},
      {u"staycation", u"stayc\u00C1tion"},
      {u"chillax", u"ch\u00CDllax"},
      {u"bromance", u"br\u00D3mance"},
      {u"jeggings", u"j\u00C9ggings"},
      {u"phablet", u"ph\u00C1blet"},
      {u"vlogger", u"vl\u00D3gger"},
      {u"glamping", u"gl\u00C1mping"},
      {u"infodemic", u"infod\u00C9mic"},
      {u"nomophobia", u"nomoph\u00D3bia"},
      // A y that is a syllable of its own, and groups split where the dictionary splits them.
      {u"skyping", u"sk\u00DDping"},
      {u"flyable", u"fl\u00DDable"},
      {u"pryingly", u"pr\u00DDingly"},
      {u"replayable", u"repl\u00C1\u00DDable"},
      {u"annoyingly", u"ann\u00D3\u00DDingly"},
      {u"uncopyable", u"unc\u00D3pyable"},
      {u"radiolab", u"r\u00C1diolab"},
      {u"aquascaping", u"\u00C1quascaping"},
      {u"quokka", u"qu\u00D3kka"},
      {u"quidditch", u"qu\u00CDdditch"},
      {u"boyishness", u"b\u00D3\u00DDishness"},
      {u"emojify", u"em\u00D3jify"},
      {u"duolingo", u"duol\u00CDngo"},
      {u"videography", u"vide\u00D3graphy"},
  };
  for (const TCase& test : cases) {
    ASSERT_FALSE(BuiltInDictionary().Find(test.Word).has_value())
        << Narrow(test.Word) << " is in the dictionary";
    const auto guess = GuessStress(test.Word);
    ASSERT_TRUE(guess.has_value()) << Narrow(test.Word);
    EXPECT_EQ(Narrow(guess->Form), Narrow(test.Form)) << Narrow(test.Word);
  }
}

// MarkedGroup gives the letters of the form that are accented capitals, as [begin, end), and
// whether they are one unbroken run.
bool MarkedRun(std::u16string_view form, std::size_t& begin, std::size_t& end) {
  begin = form.size();
  end = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] >= u'\u00C0') {
      begin = std::min(begin, i);
      end = i + 1;
      ++count;
    }
  }
  return count > 0 && count == end - begin;
}

// Over dictionary keys and generated words: the form is the word with exactly one of its vowel
// groups accented, and the confidence is a probability, whole for a word of one group.
TEST(StressModelTest, FormMarksOneWholeVowelGroupWithAProbability) {
  std::vector<std::u16string> words = DictionaryKeys(BuiltInDictionary().Lines());
  TCorpusRandom random(7);
  for (int i = 0; i < 5000; ++i) words.push_back(VowelHeavyWord(random, 1 + random.Below(14)));
  for (const std::u16string& word : words) {
    const auto guess = GuessStress(word);
    if (CountVowelGroups(word) == 0) {
      EXPECT_FALSE(guess.has_value()) << Narrow(word);
      continue;
    }
    ASSERT_TRUE(guess.has_value()) << Narrow(word);
    EXPECT_GT(guess->Confidence, 0.0f) << Narrow(word);
    EXPECT_LE(guess->Confidence, 1.0f) << Narrow(word);
    if (CountVowelGroups(word) == 1) {
      EXPECT_EQ(guess->Confidence, 1.0f) << Narrow(word);
    }
    std::size_t begin = 0;
    std::size_t end = 0;
    ASSERT_TRUE(MarkedRun(guess->Form, begin, end)) << Narrow(guess->Form);
    const auto group = NextVowelGroup(word, begin);
    ASSERT_TRUE(group.has_value()) << Narrow(word);
    EXPECT_EQ(group->Begin, begin) << Narrow(guess->Form);
    EXPECT_EQ(group->End, end) << Narrow(guess->Form);
    EXPECT_EQ(MarkVowelGroup(word, begin, end), guess->Form);
  }
}

// Answer is the form and the confidence of a guess, or nothing, as one comparable text.
std::u16string Answer(std::u16string_view word) {
  const auto guess = GuessStress(word);
  if (!guess) return u"-";
  return guess->Form + u" " + Utf8ToUtf16(std::to_string(guess->Confidence));
}

// The model is shared by every thread of a run: answers on several threads at once equal the
// answers one thread gives.
TEST(StressModelTest, ThreadsShareTheModel) {
  TCorpusRandom random(11);
  std::vector<std::u16string> words;
  for (int i = 0; i < 4000; ++i) words.push_back(VowelHeavyWord(random, 1 + random.Below(12)));
  std::vector<std::u16string> serial;
  for (const std::u16string& word : words) serial.push_back(Answer(word));
  std::vector<std::vector<std::u16string>> parallel(4);
  std::vector<std::thread> threads;
  for (auto& results : parallel) {
    threads.emplace_back([&words, &results] {
      for (const std::u16string& word : words) results.push_back(Answer(word));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& results : parallel) EXPECT_EQ(results, serial);
}

TEST(StressModelTest, RejectsBytesThatAreNoModel) {
  // An empty model of one slot and no hidden units, in the present format and the one before
  // the present vowel groups, whose features meant otherwise.
  auto empty = [](std::uint32_t version) {
    std::string bytes(kStressModelHeaderSize + 8, '\0');
    auto put = [&bytes](std::size_t at, std::uint32_t value) {
      for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes.replace(0, 4, "LXSM");
    put(4, version);
    put(8, 1);
    put(20, static_cast<std::uint32_t>(kNetworkInputs));
    return bytes;
  };
  const std::string present = empty(kStressModelVersion);
  EXPECT_NO_THROW(TStressModelView{present});
  const std::string earlier = empty(2);
  const std::string_view broken[] = {"", "LXSM", std::string_view("XXXX\2\0\0\0", 8), earlier};
  for (std::string_view bytes : broken) {
    EXPECT_THROW(TStressModelView{bytes}, std::runtime_error) << bytes.size();
  }
}

}  // namespace
}  // namespace lexipulse
