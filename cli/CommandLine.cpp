/*
 * Turns the console's argument list into a TCommand and holds its help text. ParseArguments walks
 * the arguments once, left to right, with one index that OptionValue and the -o branch may move
 * past a separate value. Flags are set directly, and options with a value go through a setter that
 * checks it and throws TUsageError on a bad one. Combinations that conflict are rejected only
 * after the whole list is read. Each call starts from a fresh TCommand and touches no process-wide
 * state.
 */
#include "cli/CommandLine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/Escape.h"
#include "pipeline/OptionNames.h"

namespace lexipulse {

namespace {

// Adjacent literals join into one string, returned unchanged by UsageText; the option names it
// lists must match the ones ParseArguments accepts.
constexpr char kUsage[] =
    "Usage: lexipulse-cli [OPTION]... [FILE]...\n"
    "  or:  lexipulse-cli [OPTION]... --explain [WORD]...\n"
    "Mark the lexical stress of the English words in FILEs (UTF-8 text, read in order as one\n"
    "text) and write the stressed text to standard output. With no FILE, or when FILE is -,\n"
    "read standard input. Line endings come back as they went in.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE    write to FILE instead of standard output; FILE may be one of the\n"
    "                       inputs. As with sed -i, FILE is replaced by a new file once the\n"
    "                       whole result is written: a hard link elsewhere keeps the old\n"
    "                       content; owner and group are kept where allowed, set-user-ID and\n"
    "                       set-group-ID bits are dropped. A symbolic link is followed only\n"
    "                       where the system would follow it for a shell's >, never into a\n"
    "                       file of another user from a shared sticky folder such as /tmp\n"
    "  --explain [WORD]...  tell how each WORD (or each line of standard input) is stressed\n"
    "  --prefer-dictionary  look words up in the dictionary first, whole and then without\n"
    "                       their ending; a word it lacks is stressed from the known words\n"
    "                       it is made of, or else guessed by a stress model\n"
    "  --style STYLE        how stress is written: classic (the default: lowercased up to the\n"
    "                       last long word of a line, accented capitals), accents (the text as\n"
    "                       typed, an acute on each stressed vowel letter: photógraph), or\n"
    "                       html (an HTML document of the text as typed, stressed letters\n"
    "                       bold and underlined); or a syllable as classrooms and learner\n"
    "                       dictionaries mark it, the text as typed beneath: capitals\n"
    "                       (phoTOGraphy), marks (pho\u02C8tography, \u02CCphoto\u02C8graphic) or\n"
    "                       pattern (an HTML document with a large circle over each stressed\n"
    "                       syllable and a small one over the others: oOoo)\n"
    "  --secondary[=WHERE]  mark secondary stress too, with a grave accent: WHERE is before\n"
    "                       (the default: before the primary stress, phòtográphic; lowercase in\n"
    "                       the classic style: phòtogrÁphic) or all (after the primary as well:\n"
    "                       phótogràph)\n"
    "  --variant VARIANT    american (the default) or british: the words whose British stress\n"
    "                       differs (garage, ballet, laboratory) are stressed the British way\n"
    "  --word-list[=FORMAT] write the list of the input's distinct words instead of the\n"
    "                       stressed text, once each in order of first appearance: the word\n"
    "                       as first typed, its syllables (pho\xC2\xB7tog\xC2\xB7ra\xC2\xB7phy), "
    "its\n"
    "                       stress pattern (O primary, \xC3\xB2 secondary, o unstressed: Ooo)\n"
    "                       and how it was decided; FORMAT is tsv (the default: tab-separated,\n"
    "                       with a header line) or html (a table, the stressed syllable bold)\n"
    "  --quiet              draw no progress bar\n"
    "  --sample             stress the built-in sample text instead of reading any input\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --                   treat every later argument as a file name (or WORD)\n"
    "\n"
    "A progress bar is drawn on standard error when it is a terminal and the input is large.\n"
    "\n"
    "--explain writes one line per word, three fields separated by tabs: the word as given,\n"
    "the word as it is written back, and how it was decided. Each line of standard input (or\n"
    "each WORD) is cut into words at its spaces, as a line of text is; a tab, a line break, a\n"
    "backslash or another control character in a field is written escaped (\\t, \\n, \\\\, "
    "\\x1B).\n"
    "The last word of a line that a line break ends counts the break, as in the window, so\n"
    "four letters there are stressed. How it was decided is one of:\n"
    "  <name> Rule           a word-shape rule stressed it, e.g. 'Cameroon Rule'\n"
    "  <name> Rule - exception\n"
    "                        the rule's exception list holds it and it is left unmarked\n"
    "  dictionary develop+ed found\n"
    "                        the dictionary was searched for the stem 'develop' and the\n"
    "                        ending 'ed' goes after its form; 'not found' leaves the word\n"
    "                        unmarked. With --prefer-dictionary every lookup made is listed,\n"
    "                        e.g. 'dictionary developed not found, develop+ed found'\n"
    "  short word, left as it is\n"
    "                        four characters or fewer, never stressed\n"
    "  short word, lowercased\n"
    "                        the same, lowercased as a longer word follows on its line\n"
    "  no word characters, left as it is\n"
    "                        no letter, digit or underscore (ASCII) to stress\n"
    "  too long for a word, left as it is\n"
    "                        a run of more than 45 word characters\n"
    "With --prefer-dictionary also:\n"
    "  heteronym record: verb (after \"to\")\n"
    "                        a word whose stress follows its part of speech takes the\n"
    "                        reading its neighbours on the line point to, here the verb\n"
    "  already stressed, left as it is\n"
    "                        the word already holds a stress mark (\xC3\x81 \xC3\x89 \xC3\x8D "
    "\xC3\x93 \xC3\x9A \xC3\x9D)\n"
    "\n"
    "Exit status: 0 on success, 1 when an input cannot be read or is not UTF-8 or the output\n"
    "cannot be written, 2 for a mistake on the command line, 128 + the signal's number when\n"
    "SIGINT, SIGTERM or SIGHUP ends a run of -o (its temporary file is removed first).\n"
    "\n"
    "Examples:\n"
    "  echo 'The photographer developed the photograph.' | lexipulse-cli\n"
    "  lexipulse-cli -o essay.txt essay.txt\n"
    "  lexipulse-cli --style accents --secondary --variant british essay.txt\n"
    "  lexipulse-cli --style html -o essay.html essay.txt\n"
    "  lexipulse-cli --explain Cameroon coffee developed\n"
    "  lexipulse-cli --word-list=html --secondary -o words.html essay.txt\n";

// OptionValue is the value of an option given as "--name VALUE" or "--name=VALUE"; i moves past
// a separate value. Nothing when arg is not that option.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name) {
  // The caller checks the names it knows before calling this, so i always points at a real
  // argument here.
  const std::string& arg = args[i];
  // The separate form takes the next argument whatever it is: "--style --quiet" makes "--quiet"
  // the style, which SetStyle then refuses.
  if (arg == name) {
    // A name given last has no value to read, so this throws rather than indexing past the end.
    if (i + 1 == args.size()) {
      throw TUsageError("option '" + arg + "' needs a value");
    }
    return args[++i];
  }
  // The '=' is part of the prefix tested, so "--styles" is not taken for "--style"; "--style="
  // yields an empty value that the setter then judges.
  if (arg.starts_with(name + "=")) {
    return arg.substr(name.size() + 1);
  }
  return std::nullopt;
}

// The console writes the highlight style as HTML and names it so; the other styles go by the
// names the window's settings know them by.
constexpr char kHtmlStyle[] = "html";

// named is looked up before the "html" test, but "html" wins when both could match. A name that
// maps to Highlight itself is refused, so only "html" selects that style. A later --style replaces
// both Style and Html, so the last one given counts.
void SetStyle(TCommand& command, const std::string& style) {
  const std::optional<TNotationStyle> named = OptionNamed<TNotationStyle>(style);
  if (style == kHtmlStyle) {
    command.Style = TNotationStyle::Highlight;
  } else if (named && *named != TNotationStyle::Highlight) {
    command.Style = *named;
  } else {
    // The value comes from the user and may hold control characters, so it is escaped before it
    // goes into the message.
    throw TUsageError("unknown style '" + EscapeControls(style) +
                      "' (choose classic, accents, capitals, marks, html or pattern)");
  }
  // The styles that only draw their marks are written as HTML documents.
  command.Html = DrawsMarks(command.Style);
}

// The window names secondary stress before the primary "Before the Primary"; the console takes
// that choice by name as well as by the bare --secondary.
constexpr char kSecondaryBefore[] = "--secondary=before";

// Only the names OptionNamed knows for TVariant are accepted; a later --variant replaces an
// earlier one.
void SetVariant(TCommand& command, const std::string& variant) {
  const std::optional<TVariant> named = OptionNamed<TVariant>(variant);
  if (!named) {
    throw TUsageError("unknown variant '" + EscapeControls(variant) +
                      "' (choose american or british)");
  }
  command.Variant = *named;
}

// The format is the text after "--word-list=", compared exactly: "--word-list=" gives an empty
// format and "TSV" is refused.
void SetWordList(TCommand& command, const std::string& format) {
  if (format == "tsv") {
    command.WordList = TWordListFormat::Tsv;
  } else if (format == "html") {
    command.WordList = TWordListFormat::Html;
  } else {
    throw TUsageError("unknown word-list format '" + EscapeControls(format) +
                      "' (choose tsv or html)");
  }
}

// A second -o is refused even when it names the same file, so the destination is never silently
// changed.
void SetOutput(TCommand& command, const std::string& file) {
  if (command.Output) {
    throw TUsageError("only one -o FILE may be given");
  }
  // Catches "--output=", "-o ''" and the like, which would otherwise name no file.
  if (file.empty()) {
    throw TUsageError("-o needs a file name");
  }
  command.Output = file;
}

}  // namespace

// The arguments are parsed here rather than by getopt_long, whose state is process-wide
// (optind, and argv permuted in place) while RunConsole may run many times in one process, and
// which would take abbreviated long options that a later option could make ambiguous.
TCommand ParseArguments(const std::vector<std::string>& args) {
  TCommand command;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An argument is an operand after "--", when it is "-" (standard input), when it is empty, or
    // when it does not start with '-'. Operands keep their order, which is the order the inputs
    // are read in.
    if (!options || arg == "-" || arg.empty() || arg[0] != '-') {
      command.Operands.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help") {
      command.Help = true;
    } else if (arg == "--version") {
      command.Version = true;
    } else if (arg == "--sample") {
      command.Sample = true;
    } else if (arg == "--explain") {
      command.Explain = true;
    } else if (arg == "--prefer-dictionary") {
      command.PreferDictionary = true;
    } else if (arg == "--quiet") {
      command.Quiet = true;
    } else if (const auto style = OptionValue(args, i, "--style")) {
      SetStyle(command, *style);
    } else if (const auto variant = OptionValue(args, i, "--variant")) {
      SetVariant(command, *variant);
    } else if (arg == "--secondary" || arg == kSecondaryBefore) {
      command.Secondary = TSecondaryStress::BeforePrimary;
    } else if (arg == "--secondary=" + std::string(OptionName(TSecondaryStress::All))) {
      command.Secondary = TSecondaryStress::All;
    } else if (arg == "--word-list") {
      command.WordList = TWordListFormat::Tsv;
    } else if (arg.starts_with("--word-list=")) {
      // 12 is the length of "--word-list=", so "--word-list=html" passes "html".
      SetWordList(command, arg.substr(12));
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) {
        throw TUsageError("option '" + arg + "' needs a file name");
      }
      SetOutput(command, args[++i]);
    } else if (arg.starts_with("--output=")) {
      // 9 is the length of "--output=", so "--output=out.txt" passes "out.txt".
      SetOutput(command, arg.substr(9));
    } else if (arg.starts_with("-o") && arg.size() > 2 && arg[2] != '-') {
      SetOutput(command, arg.substr(2));
    } else {
      throw TUsageError("unrecognized option '" + EscapeControls(arg) + "'");
    }
  }
  // These checks run after the whole list, so the order of the options does not matter, and they
  // still throw when --help or --version is also given.
  if (command.Explain && command.Sample) {
    throw TUsageError("--explain and --sample cannot be used together");
  }
  if (command.Explain && command.WordList != TWordListFormat::None) {
    throw TUsageError("--explain and --word-list cannot be used together");
  }
  // "-" counts as an operand, so "--sample -" is refused as well.
  if (command.Sample && !command.Operands.empty()) {
    throw TUsageError("--sample reads no input files");
  }
  return command;
}

// The text lives in static storage, so the pointer stays valid for the life of the program.
const char* UsageText() { return kUsage; }

}  // namespace lexipulse
