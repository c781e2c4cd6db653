// Runs a fuzz target's entry point once over every file named on the command line (a folder
// stands for the files in it), the way CI replays the seeds and the regression inputs without
// libFuzzer. A fault aborts under the sanitizers; a clean run prints how many inputs it read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else if (std::filesystem::exists(path)) {
      files.push_back(path);
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    // An exact-size copy, so that a read past the end is seen.
    auto* data = copy.empty() ? nullptr : new std::uint8_t[copy.size()];
    std::copy(copy.begin(), copy.end(), data);
    LLVMFuzzerTestOneInput(data, copy.size());
    delete[] data;
  }
  std::printf("%s: %zu inputs replayed, all clean\n", argv[0], files.size());
  return files.empty() ? 1 : 0;
}
