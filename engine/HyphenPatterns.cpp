#include "engine/HyphenPatterns.h"

#include <hyphen.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Resource.h"

namespace lexipulse {

namespace {

struct THyphenDictDeleter {
  void operator()(HyphenDict* dict) const { hnj_hyphen_free(dict); }
};
using THyphenDictPtr = std::unique_ptr<HyphenDict, THyphenDictDeleter>;

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// LoadPatterns hands the embedded pattern file of that resource name to libhyphen. libhyphen
// reads patterns from a FILE only, and standard C has no FILE over memory, so the bytes go
// through an anonymous temporary file that is gone once closed.
THyphenDictPtr LoadPatterns(const char* resourceName) {
  const std::optional<std::string_view> bytes = FindResource(resourceName);
  if (!bytes) throw std::runtime_error(std::string("Resource ") + resourceName + " not found");
  const std::unique_ptr<std::FILE, TFileCloser> file(std::tmpfile());
  if (!file || std::fwrite(bytes->data(), 1, bytes->size(), file.get()) != bytes->size() ||
      std::fflush(file.get()) != 0) {
    throw std::runtime_error("The hyphenation patterns could not be handed to libhyphen");
  }
  std::rewind(file.get());
  THyphenDictPtr dict(hnj_hyphen_load_file(file.get()));
  if (!dict) throw std::runtime_error("libhyphen could not read the hyphenation patterns");
  // The patterns name their own minimum distances from the word's edges (two letters and
  // three); the division wants every break the patterns know and judges the edges itself.
  for (HyphenDict* level = dict.get(); level != nullptr; level = level->nextlevel) {
    level->lhmin = 1;
    level->rhmin = 1;
    level->clhmin = 1;
    level->crhmin = 1;
  }
  return dict;
}

const HyphenDict& Patterns(TVariant variant) {
  if (variant == TVariant::British) {
    static const THyphenDictPtr british = LoadPatterns("HYPHEN_GB");
    return *british;
  }
  static const THyphenDictPtr american = LoadPatterns("HYPHEN_US");
  return *american;
}

// TLibraryArrays frees the arrays of non-standard hyphenation that libhyphen may allocate.
struct TLibraryArrays {
  char** Rep = nullptr;
  int* Pos = nullptr;
  int* Cut = nullptr;
  int Size = 0;
  ~TLibraryArrays() {
    if (Rep != nullptr) {
      for (int i = 0; i < Size; ++i) std::free(Rep[i]);
    }
    std::free(Rep);
    std::free(Pos);
    std::free(Cut);
  }
};

}  // namespace

std::vector<bool> HyphenBreaks(std::string_view letters, TVariant variant) {
  std::vector<bool> breaks(letters.size(), false);
  if (letters.empty() || letters.size() > kMaxHyphenWord) return breaks;
  // libhyphen reads the dictionary and writes only the buffers it is given.
  HyphenDict* dict = const_cast<HyphenDict*>(&Patterns(variant));
  const std::string word(letters);
  std::string hyphens(word.size() + 5, '\0');
  std::string hyphenated(word.size() * 2 + 1, '\0');
  TLibraryArrays arrays;
  arrays.Size = static_cast<int>(word.size());
  hnj_hyphen_hyphenate3(dict, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                        hyphenated.data(), &arrays.Rep, &arrays.Pos, &arrays.Cut, 1, 1, 1, 1);
  // An odd value after letter i allows a break between letters i and i + 1.
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if ((hyphens[i] & 1) != 0) breaks[i + 1] = true;
  }
  return breaks;
}

}  // namespace lexipulse
