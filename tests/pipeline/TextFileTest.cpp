#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "pipeline/TextFile.h"

namespace lexipulse {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Dir =
        fs::temp_directory_path() /
        ("lexipulse-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_Dir);
    fs::create_directories(_Dir);
  }
  void TearDown() override { fs::remove_all(_Dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = _Dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path _Dir;
};

TEST_F(TextFileTest, ReadsUtf8WithItsBreaksMadeLineFeeds) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::u16string Text;
  } kCases[] = {
      {"empty", "", u""},
      {"LF, CR LF and lone CR", "one\ntwo\r\nthree\rfour", u"one\ntwo\nthree\nfour"},
      {"a final break stays one", "line\r\n", u"line\n"},
      {"empty lines", "\r\n\r\n\n\r", u"\n\n\n\n"},
      {"a byte-order mark is left out",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       u"caf\u00E9"},
      {"a mark inside the text stays", "a\xEF\xBB\xBF", u"a\uFEFF"},
      {"a character of four bytes", "\xF0\x9F\x98\x80 x", u"\U0001F600 x"},
      // A zero byte is text, though one in nearly every other place makes it UTF-16 (below).
      {"NUL and tab pass through", std::string("a NUL\0 and a\ttab", 17),
       std::u16string(u"a NUL\0 and a\ttab", 17)},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReadTextFile(Write("in.txt", c.Bytes), 1000), c.Text) << c.Name;
  }
}

TEST_F(TextFileTest, RefusesWhatItCannotOpenAsText) {
  Write("latin1.txt", "ok\ncaf\xE9\n");
  Write("bom-latin1.txt",
        "\xEF\xBB\xBF"
        "caf\xE9");
  Write("cut.txt", "end \xC3");
  Write("large.txt", std::string(2000, 'a'));
  Write("utf16-mark.txt", std::string("\xFF\xFEo\0k\0", 6));
  Write("utf16le.txt", std::string("c\0a\0f\0\xE9\0\n\0", 10));
  Write("utf16be.txt", std::string("\0c\0a\0f\0\xE9\0\n", 10));
  ASSERT_EQ(::mkfifo((_Dir / "fifo").c_str(), 0600), 0);
  const struct {
    const char* Name;
    std::string Path;
    std::string Reason;
    std::string Detail;
  } kCases[] = {
      {"missing", (_Dir / "missing.txt").string(), "cannot open", "There is no such file."},
      {"a folder", _Dir.string(), "is a directory", "Choose a text file in it."},
      {"a pipe", (_Dir / "fifo").string(), "is not a regular file",
       "Only text files can be opened."},
      {"too large", (_Dir / "large.txt").string(), "too large to open",
       "The file has 0 MB; at most 0 MB can be opened. lexipulse-cli stresses files of any size."},
      {"Latin-1", (_Dir / "latin1.txt").string(), "not UTF-8 text",
       "The first byte that is not UTF-8 is at line 2, byte 4. Save the file as UTF-8 and open "
       "it again."},
      // The place counts the bytes of the file, its byte-order mark included.
      {"Latin-1 after a mark", (_Dir / "bom-latin1.txt").string(), "not UTF-8 text",
       "The first byte that is not UTF-8 is at line 1, byte 7. Save the file as UTF-8 and open "
       "it again."},
      {"a character cut off at the end", (_Dir / "cut.txt").string(), "not UTF-8 text",
       "The first byte that is not UTF-8 is at line 1, byte 5. Save the file as UTF-8 and open "
       "it again."},
      // UTF-16 is named with the command that converts it, as the console names it; the
      // zero bytes of its Latin letters would otherwise pass for UTF-8.
      {"UTF-16 with a mark", (_Dir / "utf16-mark.txt").string(),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16 -t UTF-8", ""},
      {"UTF-16LE", (_Dir / "utf16le.txt").string(),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16LE -t UTF-8", ""},
      {"UTF-16BE", (_Dir / "utf16be.txt").string(),
       "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f UTF-16BE -t UTF-8", ""},
  };
  for (const auto& c : kCases) {
    try {
      ReadTextFile(c.Path, 1000);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const TTextFileError& error) {
      EXPECT_EQ(error.what(), c.Path + ": " + c.Reason) << c.Name;
      EXPECT_EQ(error.Reason(), c.Reason) << c.Name;
      EXPECT_EQ(error.Detail(), c.Detail) << c.Name;
      // Only a file read whole whose bytes are not UTF-8 may be read in another encoding.
      EXPECT_EQ(error.NotUtf8(), c.Reason == "not UTF-8 text") << c.Name;
    }
  }
}

// Read as Windows-1252, every byte is one character, 0x80-0x9F the code page's own (euro sign,
// curly quotes), a mark of UTF-8 three characters of text; the breaks become LF as in UTF-8,
// and the checks of the file itself stay.
TEST_F(TextFileTest, ReadsWindows1252ByteForCharacter) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::u16string Text;
  } kCases[] = {
      {"accents and CR LF", "caf\xE9\r\nna\xEFve\rend", u"caf\u00E9\nna\u00EFve\nend"},
      {"the code page's own range", "\x80 \x93quoted\x94 \x85",
       u"\u20AC \u201Cquoted\u201D \u2026"},
      {"UTF-8 bytes are characters of their own", "\xEF\xBB\xBF\xC3\xA9",
       u"\u00EF\u00BB\u00BF\u00C3\u00A9"},
      {"ASCII as it is", "plain\n", u"plain\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReadTextFile(Write("cp1252.txt", c.Bytes), 1000, TTextEncoding::Windows1252), c.Text)
        << c.Name;
  }
  Write("large.txt", std::string(2000, 'a'));
  EXPECT_THROW(ReadTextFile((_Dir / "large.txt").string(), 1000, TTextEncoding::Windows1252),
               TTextFileError);
  EXPECT_THROW(ReadTextFile(_Dir.string(), 1000, TTextEncoding::Windows1252), TTextFileError);
}

}  // namespace
}  // namespace lexipulse
