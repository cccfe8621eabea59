/*
 * Turns a name into a real path and accepts it only when that is a regular file inside the
 * folder's real path.
 */
#include "helpPagePath.h"

#include "stringUtils.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /help2/a is not inside /help; the folder itself does not
// count either.
bool isInside(const fs::path& folder, const fs::path& file) {
  const auto mismatch = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return mismatch.first == folder.end() && mismatch.second != file.end();
}

}  // namespace

std::optional<std::string> resolveHelpFile(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || hasParentComponent(name)) return std::nullopt;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // Links are followed before the check, which thus judges the real file.
  const fs::path file = fs::canonical(root / name, error);
  if (error || !isInside(root, file) || !fs::is_regular_file(file, error)) return std::nullopt;
  return file.string();
}
