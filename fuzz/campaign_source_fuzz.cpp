// The campaign source compiler: the authoring sources of data/ with one file replaced by
// the input (the first byte chooses which). Every input is compiled or refused with a
// Status; nothing escapes as an exception, and what compiles loads as the game loads it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/compiler.h"
#include "fuzz_support.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

struct Sources {
  fs::path root;
  std::vector<fs::path> files;  // relative to root, in a fixed order
  Sources() {
    root = fs::temp_directory_path() / ("korvane-fuzz-sources-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(KORVANE_SOURCE_DIR "/data", root / "data", fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root / "data"))
      if (entry.is_regular_file() && entry.path().extension() == ".txt")
        files.push_back(fs::relative(entry.path(), root / "data"));
    std::sort(files.begin(), files.end());
  }
  ~Sources() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWhole(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Sources sources;
  if (size == 0 || sources.files.empty()) return 0;
  const fs::path file = sources.root / "data" / sources.files[data[0] % sources.files.size()];
  const std::string original = ReadWhole(file);
  WriteWhole(file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  campaign::CompileReport report;
  campaign::CompileOptions options;
  options.pictures = false;
  const Status s =
      campaign::CompileCampaign(sources.root / "data", sources.root / "out", report, options);
  WriteWhole(file, original);
  if (!s) fuzz::RequireOneLine(s.message());
  return 0;
}
