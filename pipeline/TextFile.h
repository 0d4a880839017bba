#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lexipulse {

// TTextEncoding is how the bytes of a text file are read: UTF-8, or Windows-1252 (one byte a
// character, the Western European code page that older editors on Windows write).
enum class TTextEncoding { Utf8, Windows1252 };

// TTextFileError is a text file that cannot be read: what() is "<path>: <reason>", a line that
// names the file; Reason is the reason alone ("cannot open", "not UTF-8 text") and Detail says
// more in a sentence or two, where there is more to say. NotUtf8 tells that the file was read
// but its bytes are not UTF-8 (nor UTF-16): it can still be read as Windows-1252.
class TTextFileError : public std::runtime_error {
 public:
  TTextFileError(const std::string& path, const std::string& reason, const std::string& detail,
                 bool notUtf8 = false)
      : std::runtime_error(path + ": " + reason),
        _Reason(reason),
        _Detail(detail),
        _NotUtf8(notUtf8) {}
  const std::string& Reason() const { return _Reason; }
  const std::string& Detail() const { return _Detail; }
  bool NotUtf8() const { return _NotUtf8; }

 private:
  std::string _Reason;
  std::string _Detail;
  bool _NotUtf8;
};

// ReadTextFile reads a text file whole, its lines broken at LF whatever breaks they had (CR LF,
// a lone CR or LF). In UTF-8 a byte-order mark is left out; in Windows-1252 every byte is one
// character. Raises TTextFileError for a file that does not exist or cannot be read, a folder
// or anything else that is no regular file, a file larger than largestBytes, and, in UTF-8,
// bytes that look like UTF-16 (with the command that converts them) or are not UTF-8 (naming
// the line and byte of the first).
std::u16string ReadTextFile(const std::string& path, std::uintmax_t largestBytes,
                            TTextEncoding encoding = TTextEncoding::Utf8);

// Utf16FormOf is the name iconv gives the form of UTF-16 that bytes, the start of a text, look
// like ("UTF-16" with a byte-order mark, else "UTF-16LE" or "UTF-16BE"), or nullptr. Text in
// UTF-16 has a zero byte in most pairs, always on the same side; only the first 4096 bytes are
// looked at.
const char* Utf16FormOf(std::string_view bytes);

// Utf16Problem is what is said of a text that looks like UTF-16 of the form (a name
// Utf16FormOf gives): "looks like UTF-16; convert it to UTF-8, e.g. with iconv -f <form> -t
// UTF-8".
std::string Utf16Problem(const char* form);

}  // namespace lexipulse
