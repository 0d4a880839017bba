#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/StressModel.h"
#include "engine/StressModelFeatures.h"
#include "pattern/Utf.h"
#include "tests/support/BuiltInDictionary.h"
#include "tests/support/WordCorpus.h"
#include "tests/tools/TestData.h"
#include "tools/CmuSource.h"
#include "tools/StressModel.h"

namespace lexipulse {
namespace {

// The dictionary lines of the tests, in the data's encoding: Windows-1252 accented capitals.
const char kDictionary[] =
    "camera=c\xC1mera\r\n"
    "camera=cam\xC9"
    "ra\r\n"  // a later line of the same key: the first one counts
    "abdicat=\xC1"
    "bdicat\r\n"  // a stem key, no word of the source
    "baseball=b\xC1s\xC9"
    "b\xC1ll\r\n"  // two marked groups
    "facade=fa[,c]\xC1"
    "de\r\n"           // not the key's own letters
    "infra=infra\r\n"  // nothing marked
    "quiet=qu\xCD"
    "et\r\n"                // the mark is part of the group ie (u after q is a consonant)
    "crying=cr\xDDing\r\n"  // y before a vowel ends its group: cry-ing
    "geoff=g\xC9\xD3"
    "ff\r\n"  // the mark spans the groups e and o: no group holds it
    "about=ab\xD3\xDA"
    "t\r\n"
    "develop=dev\xC9"
    "lop";

const char kSource[] =
    "export const dictionary = {\n"
    "  \"about\": \"AH0 B AW1 T\",\n"
    "  \"baseball\": \"B EY1 S B AO2 L\",\n"
    "  \"camera\": \"K AE1 M ER0 AH0\",\n"
    "  \"crying\": \"K R AY1 IH0 NG\",\n"
    "  \"develop\": \"D IH0 V EH1 L AH0 P\",\n"
    "  \"facade\": \"F AH0 S AA1 D\",\n"
    "  \"geoff\": \"JH EH1 F\",\n"
    "  \"infra\": \"IH1 N F R AH0\",\n"
    "  \"quiet\": \"K W AY1 AH0 T\",\n"
    "};\n";

TEST(StressModelTrainerTest, KeepsWordsMarkingOneVowelGroupAndCountsTheRest) {
  const TStressExamples examples = ReadStressExamples(kDictionary, ReadCmuSource(kSource));
  std::vector<std::string> kept;
  for (const auto* part : {&examples.Training, &examples.HeldOut}) {
    for (const TStressExample& example : *part) {
      kept.push_back(example.Word + ":" + std::to_string(example.Stressed));
      EXPECT_EQ(IsHeldOutWord(example.Word), part == &examples.HeldOut) << example.Word;
    }
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept,
            (std::vector<std::string>{"about:1", "camera:0", "crying:0", "develop:1", "quiet:0"}));
  std::vector<std::string> unplaced;
  for (const auto* part : {&examples.UnplacedTraining, &examples.UnplacedHeldOut}) {
    for (const TStressExample& example : *part) {
      unplaced.push_back(example.Word + ":" + std::to_string(example.MarkBegin) + "-" +
                         std::to_string(example.MarkEnd));
      EXPECT_EQ(IsHeldOutWord(example.Word), part == &examples.UnplacedHeldOut) << example.Word;
    }
  }
  EXPECT_EQ(unplaced, std::vector<std::string>{"geoff:1-3"});
  EXPECT_EQ(examples.Lines, 11u);
  EXPECT_EQ(examples.MarkedInsideGroup, 1u);
  const std::map<std::string, std::size_t> skipped = {
      {"a later line of a key already read", 1},
      {"marked letters not within one vowel group of the model", 1},
      {"no marked vowel group", 1},
      {"not a word of the CMU source (a stem key)", 1},
      {"two or more marked vowel groups", 1},
      {"value not the key's own letters (brackets, other words)", 1},
  };
  EXPECT_EQ(examples.Skipped, skipped);
}

TEST(StressModelTrainerTest, RelativesShareTheBeginningOrDifferByAShortFront) {
  const std::vector<TStressExample> training = {
      {"abandon", 1}, {"happy", 0}, {"rebuild", 1}, {"cat", 0}, {"photograph", 0}};
  const THasRelative hasRelative(training);
  struct TCase {
    const char* Word;
    bool Related;
  };
  const TCase cases[] = {
      {"abandoned", true},     // abando is shared
      {"abandonment", true},   // abandon begins it
      {"aban", true},          // a short word shares all its letters
      {"unhappy", true},       // happy with two letters before it
      {"build", true},         // rebuild less two letters in front
      {"cats", false},         // a three-letter word is no prefix of four letters
      {"photographer", true},  // photogra is shared
      {"photon", true},        // phot is shared
      {"phonetic", false},     // phone would be needed
      {"happen", true},        // happ is shared with happy: the measure errs on the strict side
      {"unrelated", false},
  };
  for (const TCase& test : cases) EXPECT_EQ(hasRelative(test.Word), test.Related) << test.Word;
}

// A model that always stresses the last group but one, scored on the letters the dictionary
// marks: quiet's mark lies within its one group ie but is not all of it, camera is missed, and a
// word no group can hold counts as missed.
TEST(StressModelTrainerTest, ScoresMarkedLettersOnTheSameWordsWhateverTheGroups) {
  TStressModel model;
  model.Scale = 1;
  model.Weights.emplace("p1", 100);
  const std::vector<TStressExample> placed = {
      {"camera", 0, 1, 2}, {"quiet", 0, 2, 3}, {"develop", 1, 3, 4}};
  const std::vector<TStressExample> unplaced = {{"geoff", 0, 1, 3}};
  const THasRelative hasRelative(std::vector<TStressExample>{{"developer", 1}});
  const TMarkedLettersScore score = ScoreMarkedLetters(model, placed, unplaced, hasRelative);
  struct TCase {
    const char* Name;
    TStressScore Score;
    std::size_t Right;
    std::size_t Words;
  };
  const TCase cases[] = {
      {"held", score.Held, 2, 4},
      {"exact", score.Exact, 1, 4},
      {"unrelated held", score.UnrelatedHeld, 1, 3},
      {"unrelated exact", score.UnrelatedExact, 0, 3},
  };
  for (const TCase& test : cases) {
    EXPECT_EQ(test.Score.Right, test.Right) << test.Name;
    EXPECT_EQ(test.Score.Words, test.Words) << test.Name;
  }
}

// A small model trained on the source excerpt, shared by the tests below.
class TrainedStressModelTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const TCmuSource source = ReadCmuSource(ReadTestFile("CmuExcerpt.js"));
    std::string dictionary;
    for (const std::u16string& line : BuiltInDictionary().Lines()) {
      for (char16_t c : line) {
        dictionary += static_cast<char>(c);
      }
      dictionary += "\r\n";
    }
    _Examples = new TStressExamples(ReadStressExamples(dictionary, source));
    _Training.Hidden = 16;
    _Training.MinimumWords = 1;
    _Model = new TStressModel(TrainStressModel(_Examples->Training, _Training));
  }
  static void TearDownTestSuite() {
    delete _Model;
    delete _Examples;
  }

  static inline TStressExamples* _Examples = nullptr;
  static inline TStressTraining _Training;
  static inline TStressModel* _Model = nullptr;
};

TEST_F(TrainedStressModelTest, TrainingAgainGivesTheSameBytes) {
  ASSERT_GT(_Examples->Training.size(), 100u);
  ASSERT_GT(_Model->Weights.size(), 1000u);
  const std::string bytes = EncodeStressModel(*_Model);
  EXPECT_EQ(EncodeStressModel(TrainStressModel(_Examples->Training, _Training)), bytes);
  // The table does not depend on the order in which the map keeps the features.
  TStressModel reordered = *_Model;
  reordered.Weights.clear();
  reordered.Weights.rehash(_Model->Weights.size() * 7);
  std::vector<std::pair<std::string, std::int16_t>> features(_Model->Weights.begin(),
                                                             _Model->Weights.end());
  for (auto feature = features.rbegin(); feature != features.rend(); ++feature) {
    reordered.Weights.insert(*feature);
  }
  EXPECT_EQ(EncodeStressModel(reordered), bytes);
}

TEST_F(TrainedStressModelTest, TableGivesEveryFeatureItsWeightAndAbsentOnesNothing) {
  const std::string bytes = EncodeStressModel(*_Model);
  const TStressModelView view(bytes);
  EXPECT_EQ(view.FeatureCount(), _Model->Weights.size());
  for (const auto& [feature, weight] : _Model->Weights) {
    EXPECT_EQ(view.Weight(HashStressFeature(feature)), weight) << feature;
    EXPECT_EQ(view.Weight(HashStressFeature(feature + "#")), 0) << feature;
  }
}

// The table read in place against the trainer's map of written-out features, over dictionary
// keys and generated words.
TEST_F(TrainedStressModelTest, TableEvaluatesAsTheTrainersModel) {
  const std::string bytes = EncodeStressModel(*_Model);
  const TStressModelView view(bytes);
  std::vector<std::u16string> words = DictionaryKeys(BuiltInDictionary().Lines());
  words.resize(std::min<std::size_t>(words.size(), 20000));
  TCorpusRandom random(5);
  for (int i = 0; i < 5000; ++i) words.push_back(VowelHeavyWord(random, 1 + random.Below(16)));
  std::size_t differentFromFirst = 0;
  for (const std::u16string& word : words) {
    const auto fast = GuessStressWith(view, word);
    const auto slow = _Model->Guess(word);
    ASSERT_EQ(fast.has_value(), slow.has_value()) << Utf16ToUtf8(word);
    if (!fast) continue;
    EXPECT_EQ(Utf16ToUtf8(fast->Form), Utf16ToUtf8(slow->Form));
    EXPECT_EQ(fast->Confidence, slow->Confidence) << Utf16ToUtf8(word);
    const auto first = NextVowelGroup(word, 0);
    if (fast->Form != MarkVowelGroup(word, first->Begin, first->End)) ++differentFromFirst;
  }
  // The comparison means something only if the model does more than stress the first group.
  EXPECT_GT(differentFromFirst, words.size() / 10);
}

// FirstGroupLogit gives the log-odds a guess of a word of two groups gives its first group.
double FirstGroupLogit(const TStressGuess& guess, std::u16string_view word) {
  const auto first = NextVowelGroup(word, 0);
  const bool chosen = guess.Form == MarkVowelGroup(word, first->Begin, first->End);
  const double p = chosen ? guess.Confidence : 1.0 - guess.Confidence;
  return std::log(p / (1.0 - p));
}

// Networks trained from their own seeds and joined side by side score a candidate as the mean
// of their scores, up to the rounding of the weights.
TEST_F(TrainedStressModelTest, JoinedNetworksScoreAsTheMeanOfTheirScores) {
  TStressTraining alone = _Training;
  alone.Kinds = kNoFeatures;
  alone.Networks = 1;
  TStressTraining joined = alone;
  joined.Networks = 2;
  const TStressModel first = TrainStressModel(_Examples->Training, alone);
  alone.Seed += 1;
  const TStressModel second = TrainStressModel(_Examples->Training, alone);
  const TStressModel both = TrainStressModel(_Examples->Training, joined);
  ASSERT_EQ(both.Hidden, first.Hidden + second.Hidden);
  std::size_t compared = 0;
  for (const std::u16string& word : DictionaryKeys(BuiltInDictionary().Lines())) {
    if (!IsModelWord(word) || CountVowelGroups(word) != 2) continue;
    const auto a = first.Guess(word);
    const auto b = second.Guess(word);
    const auto mean = both.Guess(word);
    if (std::max({a->Confidence, b->Confidence, mean->Confidence}) > 0.999f) continue;
    const double expected = (FirstGroupLogit(*a, word) + FirstGroupLogit(*b, word)) / 2;
    EXPECT_NEAR(FirstGroupLogit(*mean, word), expected, 0.02 + 0.01 * std::fabs(expected))
        << Utf16ToUtf8(word);
    ++compared;
  }
  EXPECT_GT(compared, 1000u);
}

}  // namespace
}  // namespace lexipulse
