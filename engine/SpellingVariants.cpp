#include "engine/SpellingVariants.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/FormLetters.h"

namespace lexipulse {
namespace {

// TPlace is where a row of the table may change a word.
enum class TPlace : std::uint8_t {
  // End: the British letters end the word, or come just before one of the row's endings.
  End,
  // Inside: the British letters may stand anywhere in the word.
  Inside,
};

// TSpellingRule is one row of the table of British spellings. Lists are '|'-separated, so "|s|d"
// allows no ending, s and d.
struct TSpellingRule {
  std::u16string_view British;
  std::u16string_view American;
  TPlace Place = TPlace::End;
  // Endings are the endings an End row allows after the British letters.
  std::u16string_view Endings = u"";
  // MinBefore is the least number of letters before the British letters.
  std::size_t MinBefore = 0;
  // Before lists the letters allowed just before the British letters; empty allows any.
  std::u16string_view Before = u"";
  // VowelBefore asks for a vowel letter before the British letters, not counting the letter just
  // before them, so that the change falls in an unstressed later syllable.
  bool VowelBefore = false;
  // Unless lists the words the row leaves alone: the text up to the end of the British letters
  // must not end with one (a leading ^ asks for the whole text instead).
  std::u16string_view Unless = u"";
};

constexpr std::u16string_view kConsonants = u"bcdfghjklmnpqrstvwxz";

// The words whose -ise is -ise in American spelling as well, or no suffix at all.
constexpr std::u16string_view kIseWords =
    u"promis|premis|demis|surmis|advertis|chastis|expertis|treatis|mortis|exercis|excis|incis|"
    u"circumcis|concis|precis|pris|^aris|nris|upris|vis|wis|spis|chis|merchandis|paradis|valis|"
    u"ceris|^anis";

// The words whose -our is no suffix (their American spelling is the same).
constexpr std::u16string_view kOurWords =
    u"contour|detour|devour|paramour|troubadour|velour|amour|tambour";

// The words whose final -re is -re in American spelling as well.
constexpr std::u16string_view kReWords = u"macabre|timbre|oeuvre|euchre|hombre|str";

// The words that double a final l in American spelling too: the l ends a stressed syllable.
constexpr std::u16string_view kDoubledLWords =
    u"install|recall|enthrall|appall|befall|forestall|enroll|unroll|controll|patroll|compell|"
    u"excell|expell|propell|repell|dispell|rebell|impell|fulfill|distill|instill|annull|extoll|"
    u"chancell|crystall|metall";

constexpr std::array kRules{
    // -ise, -ised, -ising, -isation, -iser, -isable: organise, organize.
    TSpellingRule{u"is", u"iz", TPlace::End,
                  u"e|ed|es|er|ers|ing|ation|ations|ational|able|ability", 2, kConsonants, true,
                  kIseWords},
    // -yse: analyse, analyze.
    // Not -yses, which is also the plural of -ysis (analyses).
    TSpellingRule{u"ys", u"yz", TPlace::End, u"e|ed|er|ers|ing", 2, u"l", true},
    // -our: colour, color; behaviour, favourite, neighbourhood, honourable.
    TSpellingRule{u"our", u"or", TPlace::End,
                  u"|s|ed|ing|er|ers|ite|ites|able|ably|ful|fully|less|hood|hoods|al|ally|ly|ist|"
                  u"ists",
                  2, u"bcdfghjklmnprstvwxzi", true, kOurWords},
    // -re: centre, center; theatre, fibre, litre, sombre, spectre, meagre.
    TSpellingRule{u"re", u"er", TPlace::End, u"|s", 3, u"btvgh", true, kReWords},
    TSpellingRule{u"r", u"er", TPlace::End, u"ed|ing|able", 3, u"btvgh", true, kReWords},
    // -logue: catalogue, catalog; dialogue, analogue.
    TSpellingRule{u"logue", u"log", TPlace::End, u"|s", 2, u"", true},
    TSpellingRule{u"logu", u"log", TPlace::End, u"ed|ing", 2, u"", true},
    // -ence: defence, defense.
    TSpellingRule{u"defenc", u"defens", TPlace::End, u"e|es|eless"},
    TSpellingRule{u"offenc", u"offens", TPlace::End, u"e|es"},
    TSpellingRule{u"pretenc", u"pretens", TPlace::End, u"e|es"},
    TSpellingRule{u"licenc", u"licens", TPlace::End, u"e|es|ed|ing"},
    // A doubled l after an unstressed vowel: travelled, traveled; councillor, marvellous.
    TSpellingRule{u"ll", u"l", TPlace::End, u"ed|ing|er|ers|or|ors|ous|ously", 3, u"aeiou", true,
                  kDoubledLWords},
    TSpellingRule{u"woollen", u"woolen", TPlace::End, u"|s"},
    TSpellingRule{u"jewellery", u"jewelry", TPlace::End, u""},
    // A single l where American spelling doubles it: enrol, enroll; fulfilment, skilful.
    TSpellingRule{u"enrol", u"enroll", TPlace::End, u"|s|ment|ments"},
    TSpellingRule{u"fulfil", u"fulfill", TPlace::End, u"|s|ment|ments"},
    TSpellingRule{u"instil", u"instill", TPlace::End, u"|s|ment"},
    TSpellingRule{u"distil", u"distill", TPlace::End, u"|s"},
    TSpellingRule{u"enthral", u"enthrall", TPlace::End, u"|s|ment"},
    TSpellingRule{u"instal", u"install", TPlace::End, u"ment|ments"},
    TSpellingRule{u"skilful", u"skillful", TPlace::End, u"|ly|ness"},
    TSpellingRule{u"wilful", u"willful", TPlace::End, u"|ly|ness"},
    // ae and oe of Greek and Latin words: paediatric, pediatric; oestrogen, estrogen.
    TSpellingRule{u"haem", u"hem", TPlace::Inside},
    TSpellingRule{u"paed", u"ped", TPlace::Inside},
    TSpellingRule{u"anaem", u"anem", TPlace::Inside},
    TSpellingRule{u"aemia", u"emia", TPlace::Inside},
    TSpellingRule{u"anaes", u"anes", TPlace::Inside},
    TSpellingRule{u"gynaec", u"gynec", TPlace::Inside},
    TSpellingRule{u"palaeo", u"paleo", TPlace::Inside},
    TSpellingRule{u"archae", u"arche", TPlace::Inside},
    TSpellingRule{u"caesar", u"cesar", TPlace::Inside},
    TSpellingRule{u"faec", u"fec", TPlace::Inside},
    TSpellingRule{u"mediaev", u"mediev", TPlace::Inside},
    TSpellingRule{u"aetiol", u"etiol", TPlace::Inside},
    TSpellingRule{u"oestr", u"estr", TPlace::Inside},
    TSpellingRule{u"foet", u"fet", TPlace::Inside},
    TSpellingRule{u"oesoph", u"esoph", TPlace::Inside},
    TSpellingRule{u"oedem", u"edem", TPlace::Inside},
    TSpellingRule{u"rrhoea", u"rrhea", TPlace::Inside},
    TSpellingRule{u"amoeb", u"ameb", TPlace::Inside},
    TSpellingRule{u"coeliac", u"celiac", TPlace::Inside},
    TSpellingRule{u"homoeo", u"homeo", TPlace::Inside},
    TSpellingRule{u"manoeuv", u"maneuv", TPlace::Inside},
    // Single words and their families.
    TSpellingRule{u"grey", u"gray", TPlace::End, u"|s|ed|ing|er|est|ish|ness"},
    TSpellingRule{u"tyre", u"tire", TPlace::End, u"|s|d"},
    TSpellingRule{u"plough", u"plow", TPlace::End, u"|s|ed|ing|man|men|share|shares"},
    TSpellingRule{u"programme", u"program", TPlace::End, u"|s"},
    TSpellingRule{u"cheque", u"check", TPlace::End, u"|s|book|books"},
    TSpellingRule{u"chequer", u"checker", TPlace::End, u"|s|ed|ing"},
    TSpellingRule{u"mould", u"mold", TPlace::Inside},
    TSpellingRule{u"moult", u"molt", TPlace::Inside},
    TSpellingRule{u"sceptic", u"skeptic", TPlace::Inside},
    TSpellingRule{u"aluminium", u"aluminum", TPlace::End, u"|s"},
    TSpellingRule{u"pyjama", u"pajama", TPlace::Inside},
    TSpellingRule{u"ageing", u"aging", TPlace::End, u""},
    TSpellingRule{u"dgement", u"dgment", TPlace::End, u"|s"},
    TSpellingRule{u"storey", u"story", TPlace::End, u""},
    TSpellingRule{u"storeys", u"stories", TPlace::End, u""},
    TSpellingRule{u"draught", u"draft", TPlace::Inside},
    TSpellingRule{u"kerb", u"curb", TPlace::End, u"|s|side"},
    TSpellingRule{u"cosy", u"cozy", TPlace::End, u""},
    TSpellingRule{u"cosier", u"cozier", TPlace::End, u""},
    TSpellingRule{u"moustache", u"mustache", TPlace::Inside},
    TSpellingRule{u"sulph", u"sulf", TPlace::Inside},
    TSpellingRule{u"practis", u"practic", TPlace::End, u"e|ed|es|ing"},
    TSpellingRule{u"gaol", u"jail", TPlace::End, u"|s|er|ers|ed"},
    TSpellingRule{u"artefact", u"artifact", TPlace::End, u"|s"},
};

// Entries splits a '|'-separated list.
std::vector<std::u16string_view> Entries(std::u16string_view list) {
  std::vector<std::u16string_view> entries;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = list.find(u'|', start);
    entries.push_back(list.substr(start, bar == std::u16string_view::npos ? bar : bar - start));
    if (bar == std::u16string_view::npos) {
      return entries;
    }
    start = bar + 1;
  }
}

// Excluded tells whether text (the word up to the end of the British letters) is one of the
// words the rule leaves alone.
bool Excluded(const TSpellingRule& rule, std::u16string_view text) {
  if (rule.Unless.empty()) {
    return false;
  }
  for (const std::u16string_view entry : Entries(rule.Unless)) {
    if (entry.starts_with(u'^') ? text == entry.substr(1) : text.ends_with(entry)) {
      return true;
    }
  }
  return false;
}

// Applies tells whether the rule may replace its British letters at position of word.
bool Applies(const TSpellingRule& rule, std::u16string_view word, std::size_t position) {
  if (position < rule.MinBefore) {
    return false;
  }
  if (!rule.Before.empty() &&
      (position == 0 || rule.Before.find(word[position - 1]) == std::u16string_view::npos)) {
    return false;
  }
  if (rule.VowelBefore && (position == 0 || !HasVowelLetter(word.substr(0, position - 1)))) {
    return false;
  }
  return !Excluded(rule, word.substr(0, position + rule.British.size()));
}

// EditOf is the change of the rule at position, narrowed to the letters that differ, so that
// the letters both spellings share keep their own marks.
TSpellingEdit EditOf(const TSpellingRule& rule, std::size_t position) {
  std::u16string_view british = rule.British;
  std::u16string_view american = rule.American;
  while (!british.empty() && !american.empty() && british.front() == american.front()) {
    british.remove_prefix(1);
    american.remove_prefix(1);
    ++position;
  }
  while (!british.empty() && !american.empty() && british.back() == american.back()) {
    british.remove_suffix(1);
    american.remove_suffix(1);
  }
  return {position, std::u16string(british), american.size()};
}

// Variant is the variant made from from by the rule at position.
TSpellingVariant Variant(const TSpellingVariant& from, const TSpellingRule& rule,
                         std::size_t position) {
  TSpellingVariant variant;
  variant.American = from.American.substr(0, position);
  variant.American += rule.American;
  variant.American += from.American.substr(position + rule.British.size());
  variant.Edits = from.Edits;
  variant.Edits.push_back(EditOf(rule, position));
  return variant;
}

// AddVariants adds every variant one row of the table makes from from.
void AddVariants(const TSpellingVariant& from, std::vector<TSpellingVariant>& variants) {
  const std::u16string_view word = from.American;
  for (const TSpellingRule& rule : kRules) {
    if (rule.Place == TPlace::Inside) {
      for (std::size_t at = word.find(rule.British); at != std::u16string_view::npos;
           at = word.find(rule.British, at + 1)) {
        if (Applies(rule, word, at)) {
          variants.push_back(Variant(from, rule, at));
        }
      }
      continue;
    }
    // Most words hold none of a row's British letters; they need no look at its endings.
    if (word.find(rule.British) == std::u16string_view::npos) {
      continue;
    }
    for (const std::u16string_view ending : Entries(rule.Endings)) {
      if (word.size() < rule.British.size() + ending.size() || !word.ends_with(ending) ||
          !word.substr(0, word.size() - ending.size()).ends_with(rule.British)) {
        continue;
      }
      const std::size_t at = word.size() - ending.size() - rule.British.size();
      if (Applies(rule, word, at)) {
        variants.push_back(Variant(from, rule, at));
      }
    }
  }
}

bool IsLowercaseWord(std::u16string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; });
}

bool IsVowel(char16_t c) {
  return std::u16string_view(u"aeiouy").find(c) != std::u16string_view::npos;
}

}  // namespace

std::vector<TSpellingVariant> AmericanSpellings(std::u16string_view british) {
  if (!IsLowercaseWord(british)) {
    return {};
  }
  const TSpellingVariant word{std::u16string(british), {}};
  std::vector<TSpellingVariant> once;
  AddVariants(word, once);
  std::vector<TSpellingVariant> variants;
  auto addNew = [&](TSpellingVariant variant) {
    const bool known = variant.American == word.American ||
                       std::any_of(variants.begin(), variants.end(),
                                   [&](const auto& v) { return v.American == variant.American; });
    if (!known) {
      variants.push_back(std::move(variant));
    }
  };
  for (const TSpellingVariant& variant : once) {
    addNew(variant);
  }
  for (const TSpellingVariant& variant : once) {
    std::vector<TSpellingVariant> twice;
    AddVariants(variant, twice);
    for (TSpellingVariant& next : twice) {
      addNew(std::move(next));
    }
  }
  return variants;
}

std::optional<std::u16string> BritishForm(std::u16string_view british,
                                          const TSpellingVariant& variant,
                                          std::u16string_view americanForm) {
  if (PlainLetters(americanForm) != variant.American) {
    return std::nullopt;
  }
  std::vector<std::size_t> marks = MarkedPositions(americanForm);
  for (auto edit = variant.Edits.rbegin(); edit != variant.Edits.rend(); ++edit) {
    const std::size_t end = edit->Position + edit->AmericanLength;
    const std::size_t britishEnd = edit->Position + edit->British.size();
    std::vector<std::size_t> mapped;
    bool regionMarked = false;
    for (const std::size_t mark : marks) {
      if (mark < edit->Position) {
        mapped.push_back(mark);
      } else if (mark >= end) {
        mapped.push_back(mark - edit->AmericanLength + edit->British.size());
      } else {
        regionMarked = true;
      }
    }
    const std::u16string& letters = edit->British;
    // A marked letter that the change replaced marks the first vowel group of the British
    // letters in its place (tire, tyre; jail, gaol).
    if (regionMarked) {
      std::size_t i = 0;
      while (i < letters.size() && !IsVowel(letters[i])) {
        ++i;
      }
      for (; i < letters.size() && IsVowel(letters[i]); ++i) {
        mapped.push_back(edit->Position + i);
      }
    }
    // The vowels that the change dropped right beside a marked vowel belong to its vowel group
    // (plough, plÓÚgh; anaemia, anÁÉmia).
    const auto marked = [&](std::size_t position) {
      return std::find(mapped.begin(), mapped.end(), position) != mapped.end();
    };
    if (edit->Position > 0 && marked(edit->Position - 1)) {
      for (std::size_t i = 0; i < letters.size() && IsVowel(letters[i]); ++i) {
        mapped.push_back(edit->Position + i);
      }
    }
    if (marked(britishEnd)) {
      for (std::size_t i = letters.size(); i > 0 && IsVowel(letters[i - 1]); --i) {
        mapped.push_back(edit->Position + i - 1);
      }
    }
    std::sort(mapped.begin(), mapped.end());
    mapped.erase(std::unique(mapped.begin(), mapped.end()), mapped.end());
    marks = std::move(mapped);
  }
  if (marks.empty()) {
    return std::nullopt;
  }
  return MarkLetters(british, marks);
}

}  // namespace lexipulse
