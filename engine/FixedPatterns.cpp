/*
 * Builds the fixed-pattern table once per process and hands out compiled matchers for it on each
 * thread. BuildTable lists the named patterns in TFixedPatternId order, so FixedPattern can read
 * the table by id. It then appends one plain-text entry per listed exception, which callers reach
 * only through FixedPatterns. MayMatch is a substring prefilter that a caller can run before
 * matching. SearchOptions picks the match options for a pattern and subject. FixedMatcher keeps
 * one TPattern per pattern, anchoring and JIT setting on each thread. It compiles that object the
 * first time and only swaps in the subject on later calls.
 */
#include "engine/FixedPatterns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"
#include "engine/RuleSteps.h"
#include "pattern/CaseMapping.h"
#include "pattern/Pattern.h"

namespace lexipulse {

namespace {

// Each named pattern below is paired in BuildTable with its AnyOf substrings, if any. MayMatch
// requires a lowercased ASCII word to contain at least one of them before a match is tried.
constexpr std::u16string_view kFirstSyllableGreekPattern =
    uR"re(([eiuoay]+)?([bcdfghjklmnpqrstvwxz]+)([eiuoay])([eiuoay]+)?(\w+)?(logue|log|morph|scope|phone|game|gone|lith|gramme|gram|graph|chron|ton|phon|mac|nom|iatr|tom|metr|nym|plast|soph|plex|trop|met|path|pex|crat|crac)(d|s)?(ly)?\b)re";
constexpr std::u16string_view kGreekPattern =
    uR"re((\w+)([eiuoay])(logu|log|rrhaph|morph|scop|phon|gam|gon|gram|graph|chron|ton|phon|mac|nom|iatr|tom|metr|nym|plast|soph|plex|trop|met|path|pex|crat|crac)(er|y|ies|ize|ist|ous)(d|s)?(ly)?)re";
// Ends in \z, so a match must reach the very end of the subject.
constexpr std::u16string_view kCameroonPattern = uR"re((\w+)(oo|ee)([lnmr])?(|s|ed|d)\z)re";
constexpr std::u16string_view kFrenchPattern =
    uR"re(([é\w]+)(ette|ade|ee|esqu|iqu|ée|é|ading|oir)(e|s|d)\z)re";
constexpr std::u16string_view kChinesePattern = uR"re((\w+)([bcdefghjklmnpqrstvwxz]+)(e)(se)\z)re";
constexpr std::u16string_view kDescendPattern =
    uR"re((\w+)?(sc)(e)(((nd)(ism)?([ae]ntl?y?|ingl?y?|able|[ae]nc[ey]|er|ism|ist|o|ed)?[^ae]?(s|ly)?)))re";
constexpr std::u16string_view kPriorityPattern =
    uR"re((\w+)?([bcdefghjklmnpqrstvwxz]+)?([aeiouy]+)(([bcdefghijklmnpqrstvwxz]+)?([ie]t)(y|ize|ies)(s|d)?))re";
constexpr std::u16string_view kClassifiedPattern =
    uR"re((\w+)?([bcdefghjklmnpqrstvwxz]+?)([aeiouy])([bcdefghjklmnpqrstvwxz]+)([aeiouy])(fy|fie)(d|s)?(ly)?)re";
constexpr std::u16string_view kBulgarianPattern =
    uR"re((\w+)([bcdefghjklmnpqrstvwxz]+?[aeiouy])([bcdefghjklmnpqurstvwxz]+)([eiu][aeuo][nemltsrucda]+)(s|)(|ize|ary|aries|ari|al|an|ism)(|ism|ist)(|d|s)(|ly)\z)re";
constexpr std::u16string_view kPolishPattern =
    uR"re((\w+)?([bcdefghjklmnpqrstvwxz]+?)([eiuoay]+)?([eiuoay])([bcdfghjklmnpqrstuvwxz]{1,4})((ic|ish|it|id)(ing|ment)?(s|al|an|ism)?(ism|ist)?(ed|ing)?(ly)?))re";
constexpr std::u16string_view kSpectatorPattern =
    uR"re((\w+)?([aeiouy]+)([bcdefghjklmnpqrstvwxz]+?[aeiouy]+?[bcdefghjklmnpqrstvwxz]+?[aeiouy]+)?(([bcdfghjklmnpqrstvwxz]+)([aeiouy]+)?([bcdefghjklmnpqrstvwxz]+)?(ate|ator|ating|ative|acy|ately)(|ment)(|d|s|al|ism)(|ism|ist)(|ed|d)(|ly))\b)re";
constexpr std::u16string_view kPsittacosisPattern =
    uR"re((\w+)(a|o|i)(xis|tis|sis|tes|ses|sis|ses)\z)re";
constexpr std::u16string_view kAnemiaPattern =
    uR"re((\w+)?([bcdefghjklmnpqrstvwxz]+)?([aeiouy])(([bcdefghjklmnpqurstvwxz]+)?([iu][aeuo]+)(s|e|l|n)?(s)?))re";
constexpr std::u16string_view kMementoPattern = uR"re((\w+)(a|o|e)(n?[dt][uaoe]+[s|m]?))re";
constexpr std::u16string_view kTranscendentalPattern =
    uR"re((\w+)?(e|o|u|i|a)((ntal)(ly|ism|ist)?(s|d)?))re";
// The first group has an empty alternative, so a word with none of the listed prefixes can still
// match, with that group empty.
constexpr std::u16string_view kVolublePattern =
    uR"re((a|ad|ab|in|im|dis|re|)(\w+)(upl|abl|ibl|ubl)(e|y)\z)re";
constexpr std::u16string_view kSenescencePattern =
    uR"re((\w+)([bcdefghjklmnpqrstvwxz]+)?([eiuo])((sc)(ence|ent)[^ei]?(al|ism)?(|ism|ist)?(s|ly)?))re";
constexpr std::u16string_view kDistributivePattern =
    uR"re((\w+)?(([bcdefghjklmnpqrstvwxz]+)?[aeiouy])([bcdefghjklmnpqrstvwxz]+)([eiu]tiv|[eiuoay]tude)(|e|s|al|ism)(|ism|ist)(|ly)\z)re";
// Only these letters may follow the vowel that UpperLastVowel capitalises.
constexpr std::u16string_view kUpperLastVowelPattern =
    uR"re((\w+)?([aeiouy]+?)([bcdefghjklmnpqrstvwxz]+)?\b)re";
// The greedy (.+) gives back characters from the end one at a time, so the shortest suffix that
// fits at the word's end wins. For example, "walked" splits into "walk" and "ed", and "jokingly"
// splits into "joking" and "ly".
constexpr std::u16string_view kSplitWordPattern = u"(.+)(ing|ed|ly|s|edly|ingly|ary|iary|al|'s)\\b";
// Captures one whole run of word characters bounded on both sides.
constexpr std::u16string_view kWordRunPattern = u"\\b(\\w+)\\b";

// A row of the named list; an empty AnyOf means MayMatch never filters the pattern out.
struct TNamed {
  std::u16string_view Name;
  std::u16string Text;
  std::vector<std::u16string> AnyOf = {};
};

// named must list the patterns in TFixedPatternId order, ending with WordRun, because FixedPattern
// indexes the finished table by id. The array is sized from WordRun, so an extra entry does not
// compile.
std::vector<TFixedPattern> BuildTable() {
  const std::array<TNamed, static_cast<std::size_t>(TFixedPatternId::WordRun) + 1> named = {{
      {u"FirstSyllableGreek",
       std::u16string(kFirstSyllableGreekPattern),
       {u"log",   u"morph", u"scope", u"phon", u"game", u"gone", u"lith", u"gram", u"graph",
        u"chron", u"ton",   u"mac",   u"nom",  u"iatr", u"tom",  u"metr", u"nym",  u"plast",
        u"soph",  u"plex",  u"trop",  u"met",  u"path", u"pex",  u"crat", u"crac"}},
      {u"Greek",
       std::u16string(kGreekPattern),
       {u"log",   u"rrhaph", u"morph", u"scop", u"phon", u"gam", u"gon",  u"gram", u"graph",
        u"chron", u"ton",    u"mac",   u"nom",  u"iatr", u"tom", u"metr", u"nym",  u"plast",
        u"soph",  u"plex",   u"trop",  u"met",  u"path", u"pex", u"crat", u"crac"}},
      {u"Cameroon", std::u16string(kCameroonPattern), {u"oo", u"ee"}},
      {u"French", std::u16string(kFrenchPattern)},
      {u"Chinese", std::u16string(kChinesePattern)},
      {u"Descend", std::u16string(kDescendPattern), {u"scend"}},
      {u"Priority",
       std::u16string(kPriorityPattern),
       {u"ity", u"itiz", u"itie", u"ety", u"etiz", u"etie"}},
      {u"Classified", std::u16string(kClassifiedPattern), {u"fy", u"fie"}},
      {u"Bulgarian", std::u16string(kBulgarianPattern)},
      {u"Polish", std::u16string(kPolishPattern)},
      {u"Spectator", std::u16string(kSpectatorPattern), {u"at", u"acy"}},
      {u"Psittacosis",
       std::u16string(kPsittacosisPattern),
       {u"xis", u"tis", u"sis", u"tes", u"ses"}},
      {u"Anemia", std::u16string(kAnemiaPattern)},
      {u"Oratory", OratoryPattern()},
      {u"Memento", std::u16string(kMementoPattern)},
      {u"Transcendental", std::u16string(kTranscendentalPattern), {u"ntal"}},
      {u"Voluble", std::u16string(kVolublePattern), {u"upl", u"abl", u"ibl", u"ubl"}},
      {u"Pestiferous", PestiferousPattern(), {u"iz", u"ous"}},
      {u"Senescence", std::u16string(kSenescencePattern), {u"scen"}},
      {u"Distributive", std::u16string(kDistributivePattern), {u"tiv", u"tude"}},
      {u"UpperLastVowel", std::u16string(kUpperLastVowelPattern)},
      {u"SplitWord", std::u16string(kSplitWordPattern)},
      {u"WordRun", std::u16string(kWordRunPattern)},
  }};
  // The named patterns come first, so the index of each of them equals its id.
  std::vector<TFixedPattern> table;
  for (const TNamed& entry : named) {
    table.push_back({std::u16string(entry.Name), entry.Text, entry.AnyOf});
  }
  // The part of each list entry before its first '|' (the whole entry when there is none) becomes
  // both the name suffix and the pattern text. For example, "abc|x" gives the name "Cameroon
  // exception abc" and the text "abc". Exception entries have no AnyOf, so MayMatch always lets
  // them through.
  const auto addExceptions = [&table](std::u16string_view rule,
                                      std::span<const std::u16string_view> list) {
    for (const std::u16string_view entry : list) {
      const std::u16string_view word = entry.substr(0, entry.find(u'|'));
      table.push_back(
          {std::u16string(rule) + u" exception " + std::u16string(word), std::u16string(word)});
    }
  };
  // Exceptions follow all named patterns, so they do not shift any id.
  addExceptions(u"Cameroon", CameroonExceptions);
  addExceptions(u"French", FrenchExceptions);
  addExceptions(u"Chinese", ChineseExceptions);
  addExceptions(u"Polish", PolishExceptions);
  return table;
}

// A function-local static, built on the first call; the language runs its initialisation once,
// even when the first calls come from several threads at once.
const std::vector<TFixedPattern>& Table() {
  static const std::vector<TFixedPattern> table = BuildTable();
  return table;
}

}  // namespace

const TFixedPattern& FixedPattern(TFixedPatternId id) {
  return Table()[static_cast<std::size_t>(id)];
}

const std::u16string& FixedPatternText(TFixedPatternId id) { return FixedPattern(id).Text; }

// Spans the whole table: the named patterns followed by every exception entry.
std::span<const TFixedPattern> FixedPatterns() { return Table(); }

// Matching is always case-insensitive. preAnchored is added only when the pattern begins with a
// word-run group (either spelling) and the whole subject is an ASCII word run. For example,
// kCameroonPattern gets it for "kangaroo" but not for "two words".
unsigned SearchOptions(std::u16string_view pattern, std::u16string_view subject) {
  const bool leadingRun = pattern.starts_with(u"(\\w+)") || pattern.starts_with(u"([é\\w]+)");
  return preCaseLess | (leadingRun && IsAsciiWordRun(subject) ? preAnchored : 0);
}

// Returns true, meaning "try the match", whenever no prefilter applies. That is the case when the
// pattern has no AnyOf or the subject is not an ASCII word run. Otherwise the subject is
// lowercased in A–Z only, to agree with the case-insensitive search. For example, "CAMEROON"
// lowers to "cameroon", which contains "oo", so the Cameroon pattern may match.
bool MayMatch(const TFixedPattern& pattern, std::u16string_view subject) {
  if (pattern.AnyOf.empty() || !IsAsciiWordRun(subject)) return true;
  // Words are short: the lowered copy lives on the stack.
  constexpr std::size_t kOnStack = 64;
  std::array<char16_t, kOnStack> buffer;
  std::u16string heap;
  char16_t* copy = buffer.data();
  // Subjects over 64 code units use the heap string instead. The view built from copy points into
  // whichever buffer is in use, and both buffers live until the function returns.
  if (subject.size() > kOnStack) {
    heap.resize(subject.size());
    copy = heap.data();
  }
  std::ranges::transform(subject, copy, [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  });
  const std::u16string_view lowered(copy, subject.size());
  return std::ranges::any_of(pattern.AnyOf, [lowered](const std::u16string& text) {
    return lowered.find(text) != std::u16string_view::npos;
  });
}

// Because matchers is thread_local, each thread compiles its own objects. The returned reference
// is reused by the next call on the same thread for the same slot, which replaces its subject.
TPattern& FixedMatcher(TFixedPatternId id, const std::u16string& subject, bool jit) {
  constexpr std::size_t kNamed = static_cast<std::size_t>(TFixedPatternId::WordRun) + 1;
  // One object per pattern, anchoring and matcher.
  thread_local std::array<std::unique_ptr<TPattern>, kNamed * 4> matchers;
  const std::u16string& text = FixedPatternText(id);
  const unsigned options = SearchOptions(text, subject);
  // Four slots per id. For example, id 3, anchored, with JIT, uses slot 3*4+2+1 = 15.
  const std::size_t slot =
      static_cast<std::size_t>(id) * 4 + ((options & preAnchored) != 0 ? 2 : 0) + (jit ? 1 : 0);
  std::unique_ptr<TPattern>& matcher = matchers[slot];
  // Options are set only when the matcher is made. Anchoring is the only part of the options that
  // varies with the subject, and the slot already keeps anchored and unanchored matchers apart.
  if (!matcher) {
    matcher = std::make_unique<TPattern>();
    matcher->SetJit(jit);
    matcher->SetRegEx(text);
    matcher->SetOptions(options);
  }
  // Set on every call, since the cached object still holds the previous caller's subject.
  matcher->SetSubject(subject);
  return *matcher;
}

}  // namespace lexipulse
