#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dobon::engine {

// Writes the whole file or nothing: the bytes go to a temporary file beside the target, are
// flushed to disk, and replace the target with one rename. A crash at any point leaves either
// the old file or the new one, never a torn mix. `mode` is the new file's permission bits.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         unsigned mode = 0644);

// Reads the whole file; none when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace dobon::engine
