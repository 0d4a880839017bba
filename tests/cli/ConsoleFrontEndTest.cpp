/*
 * Tests the console program end to end. Most cases run the built program through the shell, or
 * through a forked child, with its standard streams redirected to files in a folder of their own,
 * and compare exit status, output and error text. Some cases call RunCli or RunConsole instead,
 * with the built-in dictionary and settings a shell cannot give: block size, a terminal flag and a
 * clock. Expected stressed text comes from Form, which asks the engine directly, so these tests
 * check how the front end carries text, names, errors and output files around the engine, not
 * which syllable the engine picks. The fixture makes and removes the folder for each test, and
 * tests that need a clean folder per case call ResetFolder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ConsoleFrontEnd.h"
#include "engine/Dictionary.h"
#include "engine/uStressRules.h"
#include "pattern/Utf.h"
#include "pipeline/SampleText.h"
#include "tests/cli/ConsoleRun.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

namespace fs = std::filesystem;

// Form is the engine's display form of one lowercased run, as UTF-8.
std::string Form(const std::string& run) {
  // The run must already be lowercased. Callers build a line's expected output by putting the
  // untouched characters around Form's result, as the non-ASCII case does with the é and the curly
  // quotation marks around Form("fianc") and Form("ok").
  TWordToStress word(Utf8ToUtf16(run), BuiltInDictionary());
  word.Process();
  return Utf16ToUtf8(CapitalsToAccents(word.WordStressed()));
}

// Binary mode keeps CR bytes as they are, so line-ending cases compare exactly. A file that cannot
// be opened reads as an empty string rather than failing the test here.
std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class ConsoleFrontEndTest : public ::testing::Test {
 protected:
  // The test name and the process id keep the folders of different tests and of parallel runs of
  // this binary apart, so one run never sees another's files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _Dir = fs::temp_directory_path() /
           (std::string("lexipulse-cli-") + info->name() + "-" + std::to_string(getpid()));
    fs::create_directories(_Dir);
  }
  // remove_all removes symbolic links themselves, not what they point to, so the link tests never
  // delete files outside the folder this way.
  void TearDown() override { fs::remove_all(_Dir); }

  // The bytes are written unchanged, with no newline translation. The temporary stream is closed
  // at the end of the statement, so the file is complete before any program reads it.
  fs::path WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = _Dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // RunBinary runs the built program through the shell with stdin from a file.
  TRun RunBinary(const std::string& args, const std::string& input = "") {
    // stdin.txt is overwritten on every call, so an empty input gives the program an empty
    // standard input. args is pasted into the shell command as it stands, so callers quote paths
    // themselves, as the unreadable-input cases do with single quotes.
    const fs::path in = WriteFile("stdin.txt", input);
    const fs::path out = _Dir / "stdout.txt";
    const fs::path err = _Dir / "stderr.txt";
    const std::string command = std::string("'") + LEXIPULSE_CLI_PATH + "' " + args + " < '" +
                                in.string() + "' > '" + out.string() + "' 2> '" + err.string() +
                                "'";
    // std::system returns a wait status. WEXITSTATUS means something only when WIFEXITED holds,
    // which the expectation checks first and reports with the command.
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return {WEXITSTATUS(raw), ReadAll(out), ReadAll(err)};
  }

  // RunInFolder runs the built program through the shell inside the test folder.
  TRun RunInFolder(const std::string& args) {
    // The program runs with the test folder as its working folder, so relative names such as
    // out.txt, shared/name or nowhere/out.txt resolve there. Standard input is inherited from the
    // test process.
    const std::string command = "cd '" + _Dir.string() + "' && '" + LEXIPULSE_CLI_PATH + "' " +
                                args + " > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return {WEXITSTATUS(raw), ReadAll(_Dir / "stdout.txt"), ReadAll(_Dir / "stderr.txt")};
  }

  // ExpectNoTemporaryFiles finds no hidden file anywhere under the test folder.
  void ExpectNoTemporaryFiles() {
    // The walk is recursive, so it also looks inside the subfolders that the link tests make
    // (shared, sub). The temporary output files the tests look for start with a dot, as .out.txt.
    // does.
    for (const auto& entry : fs::recursive_directory_iterator(_Dir)) {
      EXPECT_NE(entry.path().filename().string().front(), '.')
          << "temporary file left: " << entry.path();
    }
  }

  // Used by tests whose cases plant files, links or modes that the next case must not see.
  void ResetFolder() {
    fs::remove_all(_Dir);
    fs::create_directories(_Dir);
  }

  fs::path _Dir;
};

// Stressing marked text again marks it twice in the default order, which says so once; the
// dictionary-first order leaves marked words as they are and has nothing to say.
TEST_F(ConsoleFrontEndTest, MarkedInputIsReportedOnceInTheDefaultOrder) {
  // The warning is expected once per run, however many marked inputs it reads.
  const std::string warning =
      "lexipulse-cli: warning: the input already holds stress marks; they are marked again "
      "(--prefer-dictionary leaves marked words as they are)\n";
  // Accented capitals inside words, as the program's own output writes its stress marks, on two
  // lines.
  const std::string marked = "h\xC3\x89ll\xC3\x93 w\xC3\x93rld\nrec\xC3\x93rd ag\xC3\x81in\n";
  const fs::path file = WriteFile("marked.txt", marked);
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Input;
    std::string Err;
  } kCases[] = {
      {"marked standard input", {}, marked, warning},
      {"two marked files, one warning", {file.string(), file.string()}, "", warning},
      {"dictionary first", {"--prefer-dictionary"}, marked, ""},
      {"unmarked input", {}, "hello world\n", ""},
      {"an accented capital outside a word", {}, "\xC3\x89 caf\xC3\xA9\n", ""},
  };
  // The last case expects no warning because a lone accented capital followed by a space is not
  // inside a run of letters.
  for (const auto& c : kCases) {
    const TRun run = RunCli(c.Args, c.Input);
    EXPECT_EQ(run.Status, 0) << c.Name;
    EXPECT_EQ(run.Err, c.Err) << c.Name;
  }
  // With --prefer-dictionary, marked words are left as typed, so the whole marked input comes back
  // byte for byte.
  EXPECT_EQ(RunCli({"--prefer-dictionary"}, marked).Out, marked);
}

TEST_F(ConsoleFrontEndTest, LineEndingsComeBackAsTheyWentIn) {
  // The expected stressed word is the engine's form of the lowercased run, although the input
  // capitalizes it.
  const std::string photograph = Form("photograph");
  const struct {
    const char* Name;
    std::string Input;
    std::string Output;
  } kCases[] = {
      {"empty input", "", ""},
      {"one line break", "\n", "\n"},
      {"LF", "Photograph\nPhotograph\n", photograph + "\n" + photograph + "\n"},
      {"CR LF", "Photograph\r\nPhotograph\r\n", photograph + "\r\n" + photograph + "\r\n"},
      {"mixed", "Photograph\r\nPhotograph\nPhotograph\rPhotograph",
       photograph + "\r\n" + photograph + "\n" + photograph + "\r" + photograph},
      {"empty lines kept", "\n\nPhotograph\n\n", "\n\n" + photograph + "\n\n"},
      {"four letters at a line end as in the window", "Word\nWord", Form("word") + "\nWord"},
      {"byte-order mark passes through", "\xEF\xBB\xBFPhotograph\n",
       "\xEF\xBB\xBF" + photograph + "\n"},
      {"non-ASCII text passes through",
       "Fianc\xC3\xA9"
       "e \xE2\x80\x9Cok\xE2\x80\x9D\n",
       Form("fianc") +
           "\xC3\xA9"
           "e \xE2\x80\x9C" +
           Form("ok") + "\xE2\x80\x9D\n"},
  };
  // The error stream must be empty in every case, so none of these inputs may raise the
  // marked-input warning.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunCli({}, c.Input);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Output);
    EXPECT_EQ(run.Err, "");
  }
}

// second.txt has no final line break, so the expected output ends without one, as the line-ending
// cases require.
TEST_F(ConsoleFrontEndTest, FilesAndStandardInputAreReadInOrder) {
  const fs::path first = WriteFile("first.txt", "Photograph\n");
  const fs::path second = WriteFile("second.txt", "Elephant");
  const std::string photograph = Form("photograph");
  const std::string elephant = Form("elephant");
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Output;
  } kCases[] = {
      {"two files", {first.string(), second.string()}, photograph + "\n" + elephant},
      {"dash between files",
       {first.string(), "-", second.string()},
       photograph + "\n" + Form("stdin") + "\n" + elephant},
      {"dash alone", {"-"}, Form("stdin") + "\n"},
      {"file named like an option after --", {"--", first.string()}, photograph + "\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Standard input is read only where a dash names it, and only there. The "--" case shows that
    // a name after -- is taken as a file, not as an option.
    const TRun run = RunCli(c.Args, "Stdin\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Output);
  }
}

TEST_F(ConsoleFrontEndTest, UnreadableInputFailsWithItsName) {
  const fs::path missing = _Dir / "missing.txt";
  const fs::path good = WriteFile("good.txt", "Photograph\n");
  const fs::path bad = WriteFile("bad.txt", "first line\nsecond \xC3(\n");
  const struct {
    const char* Name;
    std::string Args;
    std::string Input;
    std::vector<std::string> Message;
  } kCases[] = {
      {"missing file", "'" + missing.string() + "'", "", {missing.string()}},
      {"directory", "'" + _Dir.string() + "'", "", {_Dir.string(), "directory"}},
      {"invalid UTF-8 in a file",
       "'" + good.string() + "' '" + bad.string() + "'",
       "",
       {bad.string(), "line 2", "column 8", "byte offset 18"}},
      {"invalid UTF-8 on standard input",
       "",
       "ok\n\xFF",
       {"standard input", "line 2", "byte offset 3"}},
  };
  // Status 1 with empty output holds even when good.txt comes first: nothing is written once any
  // input fails.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunBinary(c.Args, c.Input);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    for (const auto& part : c.Message) {
      EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err << " lacks " << part;
    }
  }
}

// Each case checks either acceptance (status 0, nothing on the error stream) or the exact message
// after the program and input names.
TEST_F(ConsoleFrontEndTest, InputThatIsNoUtf8TextIsRefusedWithWhatToDo) {
  const struct {
    const char* Name;
    std::string Input;
    std::string Message;  // after "lexipulse-cli: standard input: "; empty when accepted
  } kCases[] = {
      {"UTF-16 with a little-endian byte-order mark", std::string("\xFF\xFEh\0i\0", 6),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16 -t UTF-8"},
      {"UTF-16 with a big-endian byte-order mark", std::string("\xFE\xFF\0h\0i", 6),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16 -t UTF-8"},
      {"one zero byte in a text is no UTF-16", std::string("W\0ord\n", 6), ""},
      {"little-endian UTF-16 without a mark, every pair", std::string("h\0e\0l\0l\0o\0\n\0", 12),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16LE -t UTF-8"},
      {"big-endian UTF-16 without a mark", std::string("\0h\0e\0l\0l\0o", 10),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16BE -t UTF-8"},
      {"zero bytes on both sides are no UTF-16", std::string(8, '\0'), ""},
      {"columns count characters", "caf\xC3\xA9 \xE2\x80\x9C\xFF",
       "invalid UTF-8 at line 1, column 7 (byte offset 9)"},
      {"a lone CR ends a line", "one\rtwo\rthree \xFF",
       "invalid UTF-8 at line 3, column 7 (byte offset 14)"},
      {"CR LF ends one line", "one\r\ntwo\xC3(",
       "invalid UTF-8 at line 2, column 4 (byte offset 8)"},
      {"LF CR ends two", "one\n\r\xFF", "invalid UTF-8 at line 3, column 1 (byte offset 5)"},
      {"CR just before the bad byte", "one\r\xFF",
       "invalid UTF-8 at line 2, column 1 (byte offset 4)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunCli({}, c.Input);
    if (c.Message.empty()) {
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(run.Err, "");
      continue;
    }
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "lexipulse-cli: standard input: " + c.Message + "\n");
  }
}

TEST_F(ConsoleFrontEndTest, NamesAndWordsAreEchoedWithControlCharactersEscaped) {
  WriteFile("bad\nname\x1B[2J.txt", "\xFF");
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  } kCases[] = {
      {"missing file",
       {"\x1B]0;pwned\x07gone.txt"},
       1,
       "lexipulse-cli: \\x1B]0;pwned\\x07gone.txt: cannot open: No such file or directory\n"},
      {"file not UTF-8",
       {(_Dir / "bad\nname\x1B[2J.txt").string()},
       1,
       "lexipulse-cli: " + (_Dir / "bad\\nname\\x1B[2J.txt").string() +
           ": invalid UTF-8 at line 1, column 1 (byte offset 0)\n"},
      {"unknown option",
       {"--\x1B[2J"},
       2,
       "lexipulse-cli: unrecognized option '--\\x1B[2J'\nTry 'lexipulse-cli --help'.\n"},
      {"word not UTF-8",
       {"--explain", "\x1B[2J\xC3"},
       1,
       "lexipulse-cli: word '\\x1B[2J\\xC3': invalid UTF-8 at line 1, column 5 (byte offset 4)\n"},
      {"output name",
       {"-o", (_Dir / "no\rwhere" / "out.txt").string(), "--sample"},
       1,
       "lexipulse-cli: " + (_Dir / "no\\rwhere" / "out.txt").string() +
           ": cannot create a temporary file in " + (_Dir / "no\\rwhere").string() +
           ": No such file or directory\n"},
  };
  // Expected messages show the escaping: LF as \n, CR as \r, the escape character as \x1B, BEL as
  // \x07, and an invalid byte as its hex value (\xC3), in file names, options and words alike. In
  // the word case the four bytes before \xC3 put the error at column 5, offset 4.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunCli(c.Args);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Err, c.Err);
  }
}

// Usage errors exit with 2, other failures with 1. A failing run writes nothing to standard
// output, and a successful one nothing to standard error, which the loop checks after the text
// parts.
TEST_F(ConsoleFrontEndTest, OptionsAndUsageErrors) {
  const struct {
    const char* Name;
    std::string Args;
    int Status;
    std::string OutPart;
    std::string ErrPart;
  } kCases[] = {
      {"unknown option", "--frobnicate", 2, "", "Try 'lexipulse-cli --help'."},
      {"unknown short option", "-x", 2, "", "Try 'lexipulse-cli --help'."},
      {"sample with a file", "--sample file.txt", 2, "", "Try 'lexipulse-cli --help'."},
      {"-o without a file", "-o", 2, "", "'-o' needs a file name\nTry 'lexipulse-cli --help'."},
      {"-o twice", "-o a.txt -o b.txt", 2, "",
       "only one -o FILE may be given\nTry 'lexipulse-cli --help'."},
      {"empty output name", "--output=", 2, "", "-o needs a file name\nTry"},
      {"explain with sample", "--explain --sample", 2, "", "cannot be used together\nTry"},
      {"help tells the explain format", "--help", 0, "dictionary develop+ed found", ""},
      {"help", "--help", 0, "Usage: lexipulse-cli", ""},
      {"help lists the options", "--help", 0, "--sample", ""},
      {"version", "--version", 0, "lexipulse-cli (Lexipulse) 0.99k\n", ""},
  };
  // An empty OutPart or ErrPart is found at position 0 of any string, so those checks always pass
  // and only the non-empty part of each case is tested.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunBinary(c.Args);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Out.find(c.OutPart), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find(c.ErrPart), std::string::npos) << run.Err;
    if (c.Status != 0) {
      EXPECT_EQ(run.Out, "");
    } else {
      EXPECT_EQ(run.Err, "");
    }
  }
}

// --word-list writes the input's distinct words instead of the stressed text, in the order,
// pronunciation and secondary stress the other options choose and whatever the style, to
// standard output or to the file of -o.
TEST_F(ConsoleFrontEndTest, WordListOfTheInput) {
  // PHOTOGRAPH is the same word as Photograph once lowercased, so it is listed only under its
  // first typed form. The final period is not part of photographic.
  const std::string input = "Photograph the PHOTOGRAPH photographic.\n";
  const std::string header = "word\tsyllables\tpattern\tdecided\n";
  // "the" is a short word: one syllable, pattern O, and not stressed. photographic carries its
  // stress on the third of four syllables (ooOo).
  const std::string rulesFirst =
      header +
      "Photograph\tPho\u00B7to\u00B7graph\tOoo\t1st Greek Rule\n"
      "the\tthe\tO\tshort word, not stressed\n"
      "photographic\tpho\u00B7to\u00B7graph\u00B7ic\tooOo\tPolish Rule\n";
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    std::string Out;  // all of standard output, or its start for HTML
    std::string Err;  // the first line of standard error
  } kCases[] = {
      {"tab-separated by default", {"--word-list"}, 0, rulesFirst, ""},
      {"tab-separated by name", {"--word-list=tsv"}, 0, rulesFirst, ""},
      {"the style does not matter", {"--style", "html", "--word-list"}, 0, rulesFirst, ""},
      {"order, secondary stress and variant apply",
       {"--word-list", "--prefer-dictionary", "--secondary", "--variant=british"},
       0,
       header + "Photograph\tPho\u00B7to\u00B7graph\tOoo\tdictionary photograph found\n"
                "the\tthe\tO\tdictionary the found\n"
                "photographic\tpho\u00B7to\u00B7graph\u00B7ic\t\u00F2oOo\t"
                "dictionary photographic found\n",
       ""},
      {"html", {"--word-list=html"}, 0, "<!DOCTYPE html>\n", ""},
      {"unknown format",
       {"--word-list=csv"},
       2,
       "",
       "lexipulse-cli: unknown word-list format 'csv' (choose tsv or html)"},
      {"empty format",
       {"--word-list="},
       2,
       "",
       "lexipulse-cli: unknown word-list format '' (choose tsv or html)"},
      {"with --explain",
       {"--explain", "--word-list"},
       2,
       "",
       "lexipulse-cli: --explain and --word-list cannot be used together"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunCli(c.Args, input);
    EXPECT_EQ(run.Status, c.Status);
    // For HTML only the start of the document and the primary-stressed first syllable, wrapped in
    // a span of class p, are checked.
    if (c.Out.starts_with("<!DOCTYPE")) {
      EXPECT_EQ(run.Out.rfind(c.Out, 0), 0u) << run.Out;
      EXPECT_NE(run.Out.find("<span class=\"p\">Pho</span>\u00B7to\u00B7graph"), std::string::npos)
          << run.Out;
    } else {
      EXPECT_EQ(run.Out, c.Out);
    }
    // Only the first line of the error stream is compared, because usage errors add a second line
    // pointing to --help.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), c.Err);
  }

  WriteFile("in.txt", input);
  // With -o the list goes to the file, and standard output stays empty.
  const TRun toFile = RunInFolder("--word-list -o words.tsv in.txt");
  EXPECT_EQ(toFile.Status, 0) << toFile.Err;
  EXPECT_EQ(toFile.Out, "");
  EXPECT_EQ(ReadAll(_Dir / "words.tsv"), rulesFirst);
  const TRun sample = RunCli({"--sample", "--word-list"});
  EXPECT_EQ(sample.Status, 0);
  // The sample's list starts with the header and has more than ten lines, so it holds words beyond
  // the header.
  EXPECT_EQ(sample.Out.rfind(header, 0), 0u);
  EXPECT_GT(std::count(sample.Out.begin(), sample.Out.end(), '\n'), 10);
}

// Mode is the permission bits of a file.
mode_t Mode(const fs::path& path) {
  // Masking with 07777 keeps the permission bits and the set-user-ID, set-group-ID and sticky
  // bits, dropping the file-type bits.
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(ConsoleFrontEndTest, OutputFileIsReplacedByTheWholeResult) {
  const std::string photograph = Form("photograph");
  // umask cannot be read without being set, so it is set to 0 and at once restored. New files are
  // then expected to have mode 0666 with the caller's mask removed.
  const mode_t mask = umask(0);
  umask(mask);
  const struct {
    const char* Name;
    std::string Input;  // written to in.txt
    std::string Args;   // after the program name; in.txt and out.txt are in the test folder
    bool OutputExists;
    mode_t OldMode;
    std::string OutFile;  // the name that gets the result
    mode_t NewMode;
  } kCases[] = {
      {"new file", "Photograph\n", "-o out.txt in.txt", false, 0, "out.txt", 0666 & ~mask},
      {"existing file keeps its permissions", "Photograph\n", "-o out.txt in.txt", true, 0640,
       "out.txt", 0640},
      {"long option", "Photograph\n", "--output=out.txt in.txt", true, 0600, "out.txt", 0600},
      {"-o naming the input", "Photograph\r\n", "-o in.txt in.txt", false, 0, "in.txt", 0644},
      {"from standard input", "Photograph\n", "-oout.txt < in.txt", false, 0, "out.txt",
       0666 & ~mask},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(_Dir);
    fs::create_directories(_Dir);
    const fs::path in = WriteFile("in.txt", c.Input);
    fs::permissions(in, static_cast<fs::perms>(0644));
    if (c.OutputExists) {
      fs::permissions(WriteFile("out.txt", "old contents"), static_cast<fs::perms>(c.OldMode));
    }
    const std::string command = "cd '" + _Dir.string() + "' && '" + LEXIPULSE_CLI_PATH + "' " +
                                c.Args + " > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadAll(_Dir / "stderr.txt");
    EXPECT_EQ(ReadAll(_Dir / "stdout.txt"), "");
    // The expected output ends with the input's own line break, CR LF or LF, starting at the first
    // CR or LF of the input.
    const std::string breakOfInput = c.Input.substr(c.Input.find_first_of("\r\n"));
    EXPECT_EQ(ReadAll(_Dir / c.OutFile), photograph + breakOfInput);
    EXPECT_EQ(Mode(_Dir / c.OutFile), c.NewMode);
    // Only the top level is scanned, since no case here makes a subfolder.
    for (const auto& entry : fs::directory_iterator(_Dir)) {
      EXPECT_NE(entry.path().filename().string().front(), '.')
          << "temporary file left: " << entry.path();
    }
  }
}

// Each case must exit with 1, write nothing to standard output, leave out.txt with its old
// contents and leave no hidden temporary file behind.
TEST_F(ConsoleFrontEndTest, FailuresLeaveTheOutputFileUntouched) {
  const fs::path good = WriteFile("good.txt", "Photograph\n");
  const fs::path bad = WriteFile("bad.txt", "Photograph\nsecond \xC3(\n");
  std::string large;
  // 500 lines of 43 bytes give 21,500 bytes of input, far more than the file-size limit below lets
  // the output reach, so the write fails part way.
  for (int i = 0; i < 500; ++i) {
    large += "The photographer developed the photograph.\n";
  }
  const fs::path big = WriteFile("big.txt", large);
  const struct {
    const char* Name;
    std::string Args;  // the output file is out.txt in the test folder
    std::vector<std::string> Message;
  } kCases[] = {
      {"missing input", "-o out.txt missing.txt good.txt", {"missing.txt: cannot open"}},
      {"directory as input", "-o out.txt .", {".: is a directory"}},
      {"input not UTF-8",
       "-o out.txt good.txt bad.txt",
       {"bad.txt: invalid UTF-8 at line 2, column 8 (byte offset 18)"}},
      {"write error", "-o out.txt big.txt", {"out.txt: write error: File too large"}},
      {"output in a missing folder",
       "-o nowhere/out.txt good.txt",
       {"nowhere/out.txt: cannot create a temporary file in nowhere"}},
      {"output is a folder", "-o . good.txt", {".: is a directory"}},
      {"standard input fails to read",
       "-o out.txt < .",
       {"standard input: read error: Is a directory"}},
      {"standard input between files fails to read",
       "-o out.txt good.txt - < .",
       {"standard input: read error: Is a directory"}},
      {"explain with standard input failing to read",
       "--explain -o out.txt < .",
       {"standard input: read error: Is a directory"}},
      {"a file fails to read",
       "-o out.txt good.txt /proc/self/mem",
       {"/proc/self/mem: read error: Input/output error"}},
      {"UTF-16 input",
       "-o out.txt utf16.txt",
       {"utf16.txt: looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16 -t UTF-8"}},
  };
  // A UTF-16 file with a little-endian byte-order mark, named in the last case.
  WriteFile("utf16.txt", std::string("\xFF\xFEP\0h\0o\0t\0o\0\n\0", 14));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // out.txt is rewritten for every case, so each case checks on its own that a failure leaves it
    // untouched.
    const fs::path out = WriteFile("out.txt", "old contents");
    // A file size limit makes the write fail part way, as a full disk would; the signal it
    // raises is ignored so the write reports the error.
    const std::string command = "cd '" + _Dir.string() + "' && trap '' XFSZ && ulimit -f 4 && '" +
                                LEXIPULSE_CLI_PATH + "' " + c.Args + " > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = ReadAll(_Dir / "stderr.txt");
    for (const auto& part : c.Message) {
      EXPECT_NE(err.find("lexipulse-cli: " + part), std::string::npos) << err << " lacks " << part;
    }
    EXPECT_EQ(ReadAll(_Dir / "stdout.txt"), "");
    EXPECT_EQ(ReadAll(out), "old contents");
    for (const auto& entry : fs::directory_iterator(_Dir)) {
      EXPECT_NE(entry.path().filename().string().front(), '.')
          << "temporary file left: " << entry.path();
    }
  }
}

// Nobody is the one other user every machine has.
const passwd& Nobody() {
  // The lookup is done once and kept. Callers check first that getpwnam finds the user, as the
  // root checks below do.
  static const passwd* const kNobody = getpwnam("nobody");
  return *kNobody;
}

struct stat Status(const fs::path& path) {
  struct stat status {};
  // lstat describes a symbolic link itself rather than its target.
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// Each case plants the link shared/name to victim.txt and sets who owns the folder, the folder's
// mode and who owns the link. The test runs as root, so link owner 0 is the caller. Only a link in
// a world-writable sticky folder that belongs to neither the folder's owner nor the caller must be
// refused.
TEST_F(ConsoleFrontEndTest, OutputFollowsALinkOnlyWhereTheKernelWould) {
  if (geteuid() != 0 || getpwnam("nobody") == nullptr) {
    GTEST_SKIP() << "planting another user's link needs root and the user nobody";
  }
  const uid_t nobody = Nobody().pw_uid;
  const struct {
    const char* Name;
    uid_t FolderOwner;
    mode_t FolderMode;
    uid_t LinkOwner;
    bool Followed;
  } kCases[] = {
      {"another user's link in a shared sticky folder", 0, 01777, nobody, false},
      {"the caller's own link there", nobody, 01777, 0, true},
      {"the folder owner's link there", nobody, 01777, nobody, true},
      {"another user's link in a folder that is not sticky", 0, 0777, nobody, true},
      {"another user's link in a sticky folder only its owner writes to", 0, 01755, nobody, true},
  };
  const std::string photograph = Form("photograph");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ResetFolder();
    const fs::path victim = WriteFile("victim.txt", "the victim's own words");
    WriteFile("in.txt", "Photograph\n");
    const fs::path shared = _Dir / "shared";
    fs::create_directory(shared);
    // A group of -1 leaves the group unchanged. The mode is set after the owner, as each case
    // gives it.
    ASSERT_EQ(chown(shared.c_str(), c.FolderOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.FolderMode), 0);
    fs::create_symlink(victim, shared / "name");
    // lchown changes the owner of the link, not of victim.txt that it points to.
    ASSERT_EQ(lchown((shared / "name").c_str(), c.LinkOwner, static_cast<gid_t>(-1)), 0);
    const TRun run = RunInFolder("-o shared/name in.txt");
    // Even when the link is followed, the result goes into victim.txt and the link stays a link.
    EXPECT_TRUE(fs::is_symlink(shared / "name")) << "the link itself is never replaced";
    if (c.Followed) {
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(ReadAll(victim), photograph + "\n");
    } else {
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(run.Err,
                "lexipulse-cli: shared/name: not following the symbolic link shared/name: it is in "
                "a world-writable sticky folder and belongs to neither the folder's owner nor "
                "you\n");
      EXPECT_EQ(ReadAll(victim), "the victim's own words");
    }
    ExpectNoTemporaryFiles();
  }

  // A link of the caller's own that leads through the planted one is refused as well.
  ASSERT_EQ(chown((_Dir / "shared").c_str(), 0, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(chmod((_Dir / "shared").c_str(), 01777), 0);
  WriteFile("victim.txt", "the victim's own words");
  // mine is the caller's own relative link, in the non-sticky test folder. It passes through
  // shared/name, and the check must apply to each link of the chain, not just the first.
  fs::create_symlink("shared/name", _Dir / "mine");
  const TRun chained = RunInFolder("-o mine in.txt");
  EXPECT_EQ(chained.Status, 1);
  EXPECT_NE(chained.Err.find("not following the symbolic link shared/name"), std::string::npos)
      << chained.Err;
  EXPECT_EQ(ReadAll(_Dir / "victim.txt"), "the victim's own words");
}

// Every link is relative to the folder that holds it: out.txt leads to sub/link, and sub/link
// leads to ../real.txt, which from sub is real.txt in the test folder.
TEST_F(ConsoleFrontEndTest, OutputThroughLinksReachesTheFileOrFails) {
  const std::string photograph = Form("photograph");
  const struct {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Links;  // name, where it points
    std::string Error;    // after "lexipulse-cli: out.txt: "; empty when the run succeeds
    std::string Reached;  // the file that gets the result
  } kCases[] = {
      {"a chain of relative links",
       {{"out.txt", "sub/link"}, {"sub/link", "../real.txt"}},
       "",
       "real.txt"},
      {"a dangling link",
       {{"out.txt", "nowhere.txt"}},
       "is a symbolic link to nowhere.txt, which "
       "does not exist; not replacing the link",
       ""},
      {"a link into a missing folder",
       {{"out.txt", "missing/x.txt"}},
       "is a symbolic link to "
       "missing/x.txt, which does not exist; not replacing the link",
       ""},
      {"a loop",
       {{"out.txt", "sub/link"}, {"sub/link", "../out.txt"}},
       "too many levels of symbolic links",
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ResetFolder();
    fs::create_directory(_Dir / "sub");
    WriteFile("in.txt", "Photograph\n");
    WriteFile("real.txt", "old contents");
    for (const auto& [name, target] : c.Links) {
      fs::create_symlink(target, _Dir / name);
    }
    const TRun run = RunInFolder("-o out.txt in.txt");
    for (const auto& [name, target] : c.Links) {
      // No case may replace a link with a regular file. A dangling link must not create the file
      // it names, and a loop ends in an error instead of hanging.
      EXPECT_EQ(fs::read_symlink(_Dir / name), target) << "links stay as they were";
    }
    if (c.Error.empty()) {
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(ReadAll(_Dir / c.Reached), photograph + "\n");
    } else {
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(run.Err, "lexipulse-cli: out.txt: " + c.Error + "\n");
      EXPECT_EQ(ReadAll(_Dir / "real.txt"), "old contents");
      EXPECT_FALSE(fs::exists(_Dir / "nowhere.txt"));
    }
    ExpectNoTemporaryFiles();
  }
}

TEST_F(ConsoleFrontEndTest, OutputThroughTheSystemsStreamLinksIsWrittenDirectly) {
  // The plain --sample output to standard output is the reference that both stream names must
  // reproduce.
  const TRun sample = RunInFolder("--sample");
  ASSERT_EQ(sample.Status, 0) << sample.Err;
  for (const char* stream : {"/dev/stdout", "/proc/self/fd/1"}) {
    SCOPED_TRACE(stream);
    // The exit status is written to status.txt because the status of a pipeline is that of cat.
    // The output must reach the pipe in full, which shows these names are written in place and not
    // replaced by a new file.
    const std::string command = "cd '" + _Dir.string() + "' && ( '" + LEXIPULSE_CLI_PATH +
                                "' --sample -o " + stream +
                                "; echo $? > status.txt ) | cat > piped.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadAll(_Dir / "status.txt"), "0\n");
    EXPECT_EQ(ReadAll(_Dir / "piped.txt"), sample.Out);
  }
}

// Without root, ownership cannot be changed, so those cases only check that the file belongs to
// the caller. The mode checks apply either way.
TEST_F(ConsoleFrontEndTest, ReplacedFileKeepsItsOwnerAndLosesItsSetIdBits) {
  const bool root = geteuid() == 0 && getpwnam("nobody") != nullptr;
  const struct {
    const char* Name;
    mode_t OldMode;
    mode_t NewMode;
  } kCases[] = {
      {"set-user-ID program", 04755, 0755},
      {"set-group-ID file", 02750, 0750},
      {"both, with the sticky bit", 07700, 01700},
      {"plain file", 0640, 0640},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ResetFolder();
    WriteFile("in.txt", "Photograph\n");
    const fs::path out = WriteFile("out.txt", "old contents");
    // A second name for the same file keeps the old content, as with sed -i.
    fs::create_hard_link(out, _Dir / "other-name.txt");
    if (root) {
      ASSERT_EQ(chown(out.c_str(), Nobody().pw_uid, Nobody().pw_gid), 0);
    }
    ASSERT_EQ(chmod(out.c_str(), c.OldMode), 0);
    const TRun run = RunInFolder("-o out.txt in.txt");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadAll(out), Form("photograph") + "\n");
    EXPECT_EQ(ReadAll(_Dir / "other-name.txt"), "old contents");
    const struct stat status = Status(out);
    EXPECT_EQ(status.st_mode & 07777, c.NewMode);
    if (root) {
      EXPECT_EQ(status.st_uid, Nobody().pw_uid) << "root keeps the user's file the user's";
      EXPECT_EQ(status.st_gid, Nobody().pw_gid);
    } else {
      EXPECT_EQ(status.st_uid, geteuid());
    }
  }
}

// 125 two-byte characters make 250 bytes, so the accented name is 254 bytes but 129 characters.
// The longest case is 251 + 4 = 255 bytes, the usual limit for one name in a folder on Linux file
// systems. A hidden temporary name must still fit in that limit, and must still be removed
// afterwards.
TEST_F(ConsoleFrontEndTest, LongFileNamesCanBeReplaced) {
  std::string accented;
  for (int i = 0; i < 125; ++i) {
    accented += "\xC3\xA9";
  }
  const struct {
    const char* Name;
    std::string File;
    bool Exists;
  } kCases[] = {
      {"250 characters", std::string(246, 'n') + ".txt", true},
      {"250 characters, new file", std::string(246, 'm') + ".txt", false},
      {"the longest name there is", std::string(251, 'n') + ".txt", true},
      {"two-byte characters up to the limit", accented + ".txt", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ResetFolder();
    WriteFile("in.txt", "Photograph\n");
    if (c.Exists) {
      WriteFile(c.File, "old contents");
    }
    const TRun run = RunInFolder("-o '" + c.File + "' in.txt");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadAll(_Dir / c.File), Form("photograph") + "\n");
    ExpectNoTemporaryFiles();
  }
}

// Per signal, the child runs with -o out.txt and no input files, so it reads the pipe. Once its
// hidden temporary file holds output, it is signalled. It must then exit with status 128 plus the
// signal number (130 for SIGINT), leave out.txt unchanged and remove the temporary file.
TEST_F(ConsoleFrontEndTest, ASignalDuringOutputRemovesTheTemporaryFile) {
  // Several blocks of text through a pipe that stays open until the signal is sent: the run has
  // written part of its output and waits for more input, so it cannot have ended before the
  // signal however loaded the machine is.
  const std::string line = "The traditional American physicist demonstrated photographs.\n";
  std::string text;
  // 1 MiB of text, many times what a pipe holds at once.
  while (text.size() < (std::size_t{1} << 20)) {
    text += line;
  }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path out = WriteFile("out.txt", "old contents");
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The run starts with the dispositions a shell gives a program in the foreground.
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(s, SIG_DFL);
      }
      dup2(input[0], STDIN_FILENO);
      close(input[0]);
      close(input[1]);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      execl(LEXIPULSE_CLI_PATH, LEXIPULSE_CLI_PATH, "-o", out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Without the parent's copy of the read end, a child that exits closes the pipe's last reader,
    // and the write fails instead of blocking.
    close(input[0]);
    // The write returns once the run has read all but what the pipe holds; a run that ended
    // early makes it fail rather than end the test with SIGPIPE.
    const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::signal(SIGPIPE, oldPipeAction);
    // Wait for output in the temporary file, then signal.
    bool seen = false;
    int raw = 0;
    // Up to 60,000 polls of about a millisecond each. A nonzero waitpid result means the child
    // ended before output appeared, which fails the test instead of waiting out the loop.
    for (int polls = 0; !seen && polls < 60000; ++polls) {
      for (const auto& entry : fs::directory_iterator(_Dir)) {
        seen = seen ||
               (entry.path().filename().string().starts_with(".out.txt.") && entry.file_size() > 0);
      }
      if (!seen) {
        ASSERT_EQ(waitpid(child, &raw, WNOHANG), 0) << "the run ended before it was signalled";
        usleep(1000);
      }
    }
    ASSERT_TRUE(seen) << "no output in a temporary file";
    kill(child, signal);
    // Closing the write end after the signal lets a child that goes on reading see the end of its
    // input.
    close(input[1]);
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 128 + signal);
    EXPECT_EQ(ReadAll(out), "old contents");
    ExpectNoTemporaryFiles();
  }
}

// Every block size must give exactly the output of one whole run. At 1 or 2 bytes, blocks split
// the UTF-8 é, the byte-order mark and CR LF pairs.
TEST_F(ConsoleFrontEndTest, BlocksGiveTheResultOfTheWholeText) {
  // Breaks of every kind, a CR LF that a small block would cut, short items at line ends and
  // before long ones, empty lines, quotes and a byte-order mark.
  const std::string text =
      "\xEF\xBB\xBFWord photograph Word\r\nCameroon, \"Coffee\"\rSing\n\nWord\r\n\r\n"
      "Fianc\xC3\xA9"
      "e developed the PHOTOGRAPHS\r\rWord";
  const TRun whole = RunCli({}, text);
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  for (const std::size_t blockBytes : {1, 2, 5, 20, 40}) {
    SCOPED_TRACE("block of " + std::to_string(blockBytes) + " bytes");
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    TConsoleSettings settings;
    settings.Dictionary = &BuiltInDictionary();
    settings.BlockBytes = blockBytes;
    EXPECT_EQ(RunConsole({}, in, out, err, settings), 0) << err.str();
    EXPECT_EQ(out.str(), whole.Out);
  }
}

// 400 lines of 43 bytes give 17,200 bytes. The "small input" case sets the threshold to exactly
// that size and expects nothing to be drawn.
TEST_F(ConsoleFrontEndTest, ProgressOnlyOnATerminalForALargeInput) {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text += "The photographer developed the photograph.\n";
  }
  const TRun plain = RunCli({}, text);
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    bool Terminal;
    std::size_t MinBytes;
    bool Drawn;
  } kCases[] = {
      {"terminal, large input", {}, true, 1000, true},
      {"quiet", {"--quiet"}, true, 1000, false},
      {"no terminal", {}, false, 1000, false},
      {"small input", {}, true, text.size(), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Every reading of the clock is a second later, so every update draws.
    auto now = std::chrono::steady_clock::time_point{};
    TConsoleSettings settings;
    settings.Dictionary = &BuiltInDictionary();
    settings.ErrorIsTerminal = c.Terminal;
    settings.ProgressMinBytes = c.MinBytes;
    settings.Clock = [&now] { return now += std::chrono::seconds(1); };
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunConsole(c.Args, in, out, err, settings), 0) << err.str();
    EXPECT_EQ(out.str(), plain.Out) << "progress never reaches the output";
    if (c.Drawn) {
      EXPECT_NE(err.str().find("words/s"), std::string::npos) << err.str();
      EXPECT_NE(err.str().find(" left"), std::string::npos) << err.str();
      // Searching from the second-to-last character finds the carriage return that starts the last
      // drawing. Everything after it must be spaces and carriage returns, which blank the line.
      const std::size_t lastDrawing = err.str().rfind('\r', err.str().size() - 2);
      const std::string cleared = err.str().substr(lastDrawing);
      EXPECT_EQ(cleared.find_first_not_of(" \r"), std::string::npos) << "cleared at the end";
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
}

TEST_F(ConsoleFrontEndTest, SampleIsStressedLineByLine) {
  const TRun run = RunBinary("--sample");
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The sample through standard input gives the same lines with CR LF breaks.
  const TRun piped = RunCli({}, Utf16ToUtf8(SampleText()) + "\r\n");
  ASSERT_EQ(piped.Status, 0) << piped.Err;
  std::string expected = piped.Out;
  for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
       at = expected.find("\r\n", at + 1)) {
    expected.erase(at, 1);
  }
  EXPECT_EQ(run.Out, expected);
  // The sample gives 30 lines. None of them may hold a no-break space.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 30);
  EXPECT_EQ(run.Out.find("\xC2\xA0"), std::string::npos) << "no no-break-space line";
}

// The first case runs --sample into a pipe whose reader is already closed, so its writes would
// raise SIGPIPE. The program must instead end normally with status 1.
TEST_F(ConsoleFrontEndTest, WriteErrorsFailWithoutASignal) {
  // A pipe whose reader is gone, and a full device.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    execl(LEXIPULSE_CLI_PATH, LEXIPULSE_CLI_PATH, "--sample", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  EXPECT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 1);

  if (fs::exists("/dev/full")) {
    // Writing to /dev/full fails with "no space left on device", both through a redirection and
    // with -o.
    for (const char* args : {"--sample > /dev/full", "--sample -o /dev/full"}) {
      SCOPED_TRACE(args);
      const int full = std::system(
          (std::string("'") + LEXIPULSE_CLI_PATH + "' " + args + " 2> /dev/null").c_str());
      EXPECT_EQ(WEXITSTATUS(full), 1);
    }
    // -o on a device writes into it, so /dev/full must still be a character device afterwards.
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written, never replaced";
  }
}

// A word explained or a line stressed reads the built-in dictionary in place: no line of it is
// decoded, in either order, so a start costs no work per dictionary line.
TEST(ConsoleStartTest, OneWordDecodesNoDictionaryLine) {
  // Each case gets a dictionary of its own, so LinesDecoded reports only what that run read.
  const struct {
    std::vector<std::string> Args;
    std::string Input;
    std::string Out;
  } cases[] = {
      {{"--explain", "camera"}, "", "camera\tc\u00C1mera\tdictionary camera found\n"},
      {{"--explain", "--prefer-dictionary", "developed"}, "", "developed\tdev\u00C9loped\t"},
      {{}, "the developed camera\n", "the dev\u00C9loped c\u00C1mera\n"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TDictionary> dictionary = TDictionary::BuiltIn();
    const TRun run = RunCli(c.Args, c.Input, *dictionary);
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Out.starts_with(c.Out)) << run.Out;
    EXPECT_FALSE(dictionary->LinesDecoded()) << run.Out;
  }
}

}  // namespace
}  // namespace lexipulse
