/*
 * Checks that AmericanSpellings offers American spellings for British words and none for
 * look-alike words, and that BritishForm carries stress marks from a marked American form back
 * onto the British letters. Candidates reduces the variants to their American text, and Listed
 * prints that text in failure messages. BritishForm is always given a variant that
 * AmericanSpellings returned for the same British word, so each form test looks up that variant
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpellingVariants.h"
#include "pattern/Utf.h"

namespace lexipulse {
namespace {

// A British spelling and one American spelling that must be among its candidates; other candidates
// may appear beside it.
struct TSpellingCase {
  const char16_t* British;
  const char16_t* American;
};

// Keeps only the American text of each variant, in the order AmericanSpellings returns them; a
// word with no variant gives an empty vector.
std::vector<std::u16string> Candidates(const std::u16string& british) {
  std::vector<std::u16string> americans;
  for (const TSpellingVariant& variant : AmericanSpellings(british)) {
    americans.push_back(variant.American);
  }
  return americans;
}

// Puts a space before each word, so {color, colour} gives " color colour", which reads right after
// "gave"; an empty list gives an empty string.
std::string Listed(const std::vector<std::u16string>& words) {
  std::string text;
  for (const std::u16string& word : words) {
    text += " " + Utf16ToUtf8(word);
  }
  return text;
}

// Only membership is checked, so a British word may offer several American spellings as long as
// the expected one is among them.
TEST(SpellingVariantsTest, BritishSpellingsGiveTheirAmericanSpelling) {
  const TSpellingCase cases[] = {
      {u"organise", u"organize"},
      {u"organised", u"organized"},
      {u"organises", u"organizes"},
      {u"organising", u"organizing"},
      {u"organisation", u"organization"},
      {u"organisations", u"organizations"},
      {u"organiser", u"organizer"},
      {u"organisers", u"organizers"},
      {u"recognisable", u"recognizable"},
      {u"analyse", u"analyze"},
      {u"analysed", u"analyzed"},
      {u"paralysing", u"paralyzing"},
      {u"catalyser", u"catalyzer"},
      {u"colour", u"color"},
      {u"colours", u"colors"},
      {u"coloured", u"colored"},
      {u"honourable", u"honorable"},
      {u"behaviour", u"behavior"},
      {u"behavioural", u"behavioral"},
      {u"neighbourhood", u"neighborhood"},
      {u"favourite", u"favorite"},
      {u"labourer", u"laborer"},
      {u"centre", u"center"},
      {u"centres", u"centers"},
      {u"centred", u"centered"},
      {u"centring", u"centering"},
      {u"theatre", u"theater"},
      {u"metre", u"meter"},
      {u"fibre", u"fiber"},
      {u"litre", u"liter"},
      {u"sombre", u"somber"},
      {u"spectre", u"specter"},
      {u"meagre", u"meager"},
      {u"catalogue", u"catalog"},
      {u"catalogued", u"cataloged"},
      {u"cataloguing", u"cataloging"},
      {u"dialogue", u"dialog"},
      {u"analogue", u"analog"},
      {u"defence", u"defense"},
      {u"licence", u"license"},
      {u"offence", u"offense"},
      {u"pretence", u"pretense"},
      {u"travelled", u"traveled"},
      {u"travelling", u"traveling"},
      {u"traveller", u"traveler"},
      {u"cancelled", u"canceled"},
      {u"labelled", u"labeled"},
      {u"modelling", u"modeling"},
      {u"fuelled", u"fueled"},
      {u"signalled", u"signaled"},
      {u"councillor", u"councilor"},
      {u"counsellor", u"counselor"},
      {u"jewellery", u"jewelry"},
      {u"marvellous", u"marvelous"},
      {u"woollen", u"woolen"},
      {u"enrol", u"enroll"},
      {u"enrolment", u"enrollment"},
      {u"fulfil", u"fulfill"},
      {u"fulfilment", u"fulfillment"},
      {u"instil", u"instill"},
      {u"skilful", u"skillful"},
      {u"wilful", u"willful"},
      {u"paediatric", u"pediatric"},
      {u"anaemia", u"anemia"},
      {u"haemoglobin", u"hemoglobin"},
      {u"encyclopaedia", u"encyclopedia"},
      {u"leukaemia", u"leukemia"},
      {u"oestrogen", u"estrogen"},
      {u"foetus", u"fetus"},
      {u"diarrhoea", u"diarrhea"},
      {u"manoeuvre", u"maneuver"},
      {u"manoeuvring", u"maneuvering"},
      {u"grey", u"gray"},
      {u"tyre", u"tire"},
      {u"plough", u"plow"},
      {u"programme", u"program"},
      {u"cheque", u"check"},
      {u"mould", u"mold"},
      {u"smouldering", u"smoldering"},
      {u"sceptical", u"skeptical"},
      {u"aluminium", u"aluminum"},
      {u"pyjamas", u"pajamas"},
      {u"ageing", u"aging"},
      {u"judgement", u"judgment"},
      {u"acknowledgement", u"acknowledgment"},
  };
  // Each case is checked on its own with EXPECT, so one missing spelling does not hide the others.
  for (const TSpellingCase& c : cases) {
    const std::vector<std::u16string> americans = Candidates(c.British);
    EXPECT_NE(std::find(americans.begin(), americans.end(), c.American), americans.end())
        << Utf16ToUtf8(c.British) << " gave" << Listed(americans);
  }
}

// Words whose British spelling is their American one, or whose look-alike ending is no suffix;
// the table must not make up a spelling for them.
TEST(SpellingVariantsTest, WordsThatLookBritishAreLeftAlone) {
  // The list also holds "Colour", "colour's" and "centre-forward", so a capital letter, an
  // apostrophe or a hyphen must give no candidate here, even though plain "colour" does.
  const char16_t* const words[] = {
      u"promise",    u"promised",    u"advertise", u"advertising", u"exercise",
      u"surprise",   u"surprised",   u"comprise",  u"enterprise",  u"compromise",
      u"premise",    u"advise",      u"revise",    u"supervise",   u"televised",
      u"franchise",  u"merchandise", u"paradise",  u"expertise",   u"otherwise",
      u"likewise",   u"rise",        u"arise",     u"sunrise",     u"raise",
      u"noise",      u"cruise",      u"praise",    u"precise",     u"concise",
      u"four",       u"hour",        u"tour",      u"pour",        u"your",
      u"flour",      u"sour",        u"contour",   u"detour",      u"devour",
      u"velour",     u"troubadour",  u"acre",      u"genre",       u"ogre",
      u"massacre",   u"mediocre",    u"lucre",     u"cadre",       u"padre",
      u"macabre",    u"timbre",      u"oeuvre",    u"string",      u"hamstring",
      u"bring",      u"vogue",       u"rogue",     u"called",      u"filled",
      u"killed",     u"rolled",      u"spelled",   u"dwelling",    u"compelled",
      u"controlled", u"excelled",    u"installed", u"recalled",    u"rebelled",
      u"patrolled",  u"chancellor",  u"pencil",    u"until",       u"evil",
      u"fossil",     u"peril",       u"shoe",      u"toe",         u"poem",
      u"does",       u"israel",      u"aerial",    u"journal",     u"centre-forward",
      u"Colour",     u"colour's",
  };
  for (const char16_t* word : words) {
    // Comparing with an empty vector fails on any candidate at all; Candidates is called a second
    // time only to list the unwanted candidates in the message.
    EXPECT_EQ(Candidates(word), std::vector<std::u16string>{})
        << Utf16ToUtf8(word) << " gave" << Listed(Candidates(word));
  }
}

// AmericanForm is the American spelling with its stressed letters as accented capitals;
// BritishForm is the same marks placed on the British letters.
struct TFormCase {
  const char16_t* British;
  const char16_t* American;
  const char16_t* AmericanForm;
  const char16_t* BritishForm;
};

// The marks follow each change from British to American back again; for example, the Í of tÍre
// stands on the i that replaced y, so the British form marks that y as Ý.
TEST(SpellingVariantsTest, MarksMoveOntoTheBritishLetters) {
  const TFormCase cases[] = {
      {u"organised", u"organized", u"\u00D3rganized", u"\u00D3rganised"},
      {u"centre", u"center", u"c\u00C9nter", u"c\u00C9ntre"},
      {u"paediatric", u"pediatric", u"pedi\u00C1tric", u"paedi\u00C1tric"},
      {u"colour", u"color", u"c\u00D3lor", u"c\u00D3lour"},
      {u"travelled", u"traveled", u"tr\u00C1veled", u"tr\u00C1velled"},
      {u"aluminium", u"aluminum", u"al\u00DAminum", u"al\u00DAminium"},
      {u"jewellery", u"jewelry", u"j\u00C9welry", u"j\u00C9wellery"},
      {u"enrol", u"enroll", u"enr\u00D3ll", u"enr\u00D3l"},
      // A marked letter that the change replaced marks the British vowel in its place.
      {u"tyre", u"tire", u"t\u00CDre", u"t\u00DDre"},
      {u"grey", u"gray", u"gr\u00C1\u00DD", u"gr\u00C9\u00DD"},
      {u"gaol", u"jail", u"j\u00C1\u00CDl", u"g\u00C1\u00D3l"},
      // A vowel the change dropped beside the marked vowel joins its vowel group.
      {u"anaemia", u"anemia", u"an\u00C9mia", u"an\u00C1\u00C9mia"},
      {u"foetus", u"fetus", u"f\u00C9tus", u"f\u00D3\u00C9tus"},
      {u"plough", u"plow", u"pl\u00D3w", u"pl\u00D3\u00DAgh"},
      {u"encyclopaedia", u"encyclopedia", u"encyclop\u00C9dia", u"encyclop\u00C1\u00C9dia"},
      // Two changes, undone in turn.
      {u"manoeuvre", u"maneuver", u"man\u00C9\u00DAver", u"man\u00D3\u00C9\u00DAvre"},
  };
  for (const TFormCase& c : cases) {
    // The wanted variant is found by its American text, because a British word may yield several
    // variants.
    const std::vector<TSpellingVariant> variants = AmericanSpellings(c.British);
    const auto variant = std::find_if(variants.begin(), variants.end(),
                                      [&](const auto& v) { return v.American == c.American; });
    // ASSERT leaves the whole test, not just this case, so the cases after a missing variant go
    // unchecked.
    ASSERT_NE(variant, variants.end()) << Utf16ToUtf8(c.British);
    // For anaemia the a that was dropped sits next to the marked É, so it joins the vowel group
    // and is marked too, giving anÁÉmia; manoeuvre undoes two changes, one after the other.
    EXPECT_EQ(BritishForm(c.British, *variant, c.AmericanForm), std::u16string(c.BritishForm))
        << Utf16ToUtf8(c.British);
  }
}

// BritishForm gives nothing when the marked form is not the variant's own American word (cÉnters
// is not center), and nothing when the form carries no mark.
TEST(SpellingVariantsTest, AFormOfAnotherWordOrWithoutMarksGivesNothing) {
  const std::vector<TSpellingVariant> variants = AmericanSpellings(u"centre");
  // The ASSERT makes sure front() is never called on an empty vector.
  ASSERT_FALSE(variants.empty());
  EXPECT_EQ(BritishForm(u"centre", variants.front(), u"c\u00C9nters"), std::nullopt);
  EXPECT_EQ(BritishForm(u"centre", variants.front(), u"center"), std::nullopt);
}

}  // namespace
}  // namespace lexipulse
