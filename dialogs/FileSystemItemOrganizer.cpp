/*
 * Presents one folder of the local file system as a list that can be sorted and navigated. A
 * successful cd stores a canonical path and rereads the folder into two parallel vectors, the
 * items and their byte counts; ls then orders pointers to these items without going back to the
 * disk. Those pointers, and the index stored in an item, refer to the vectors as they are, so they
 * hold until updateContent runs again. Names are resolved against the object's own current folder,
 * and labels come from a phrase table with the built-in English texts as fallback.
 */
#include "FileSystemItemOrganizer.h"

#include "ConstantLanguagePhrases.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "utf8.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <locale.h>
#include <memory>

namespace {

const ConstantLanguagePhrases defaultPhrases({
    {L"File::NAME", L"Name"},
    {L"File::SIZE", L"Size"},
    {L"File::MODIFICATION", L"Modified"},
    {L"Place::HOME", L"Home"},
    {L"Place::ROOT", L"/"},
    {L"Place::DOCUMENTS", L"Documents"},
    {L"Place::DOWNLOADS", L"Downloads"},
});

const std::vector<char> delimeter = {'/'};

// HOME takes precedence over the account's entry in the user database, and the root is the last
// resort, so the home place gets a path even for a user without an entry.
std::string homeDirectory() {
  if (const char* home = std::getenv("HOME")) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "/";
}

// getcwd fails when, for example, the working directory has been deleted; browsing then starts in
// the root.
std::string workingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

// The user's collation, else en_US.UTF-8's, else none (plain character order).
class Collation {
 public:
  // newlocale returns null for a locale that is not installed, which leads to the second try and
  // then to plain comparison. The handle is used by this object alone; the process's global locale
  // stays as it is.
  Collation() {
    locale = newlocale(LC_COLLATE_MASK, "", nullptr);
    if (!locale) locale = newlocale(LC_COLLATE_MASK, "en_US.UTF-8", nullptr);
  }
  ~Collation() {
    if (locale) freelocale(locale);
  }
  // The destructor frees the handle, so a copy would free it a second time.
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  int compare(const std::wstring& a, const std::wstring& b) const {
    if (!locale) return a.compare(b);
    return wcscoll_l(a.c_str(), b.c_str(), locale);
  }

 private:
  locale_t locale;
};

}  // namespace

// The places start with empty labels, which setLanguage fills in; it pairs places with placeKeys
// by position, so both lists need the same order and length.
FileSystemItemOrganizer::FileSystemItemOrganizer(irr::IrrlichtDevice* device)
    : fieldLabelKeys{L"File::NAME", L"File::SIZE", L"File::MODIFICATION"},
      currentDirectory(workingDirectory()),
      placeKeys{L"Place::HOME", L"Place::ROOT"},
      places{{L"", homeDirectory()}, {L"", "/"}} {
  setLanguage(&defaultPhrases);
  updateContent();
}

std::string FileSystemItemOrganizer::getAbsolutePath(const std::string& name) const {
  return currentDirectory + "/" + name;
}

std::string FileSystemItemOrganizer::resolve(const std::string& name) const {
  return !name.empty() && name[0] == '/' ? name : getAbsolutePath(name);
}

// stat follows links, so a link whose target is gone counts as not existing.
bool FileSystemItemOrganizer::doesExist(const std::string& name) const {
  struct stat info;
  return !name.empty() && stat(resolve(name).c_str(), &info) == 0;
}

void FileSystemItemOrganizer::setLanguage(const ILanguagePhrases* phrases) {
  const ILanguagePhrases* table = phrases ? phrases : &defaultPhrases;
  fieldLabels.clear();
  for (const std::wstring& key : fieldLabelKeys) fieldLabels.push_back(table->getPhrase(key, &defaultPhrases));
  for (size_t i = 0; i < places.size(); ++i) places[i].label = table->getPhrase(placeKeys[i], &defaultPhrases);
}

bool FileSystemItemOrganizer::cd(const std::string& path) {
  if (path.empty()) return false;
  // realpath removes links, ".." and doubled slashes and fails if a part of the path is missing,
  // so currentDirectory stays canonical. It allocates the result with malloc, hence the free.
  std::unique_ptr<char, decltype(&std::free)> canonical(realpath(resolve(path).c_str(), nullptr), &std::free);
  if (!canonical) return false;
  // Opening the folder proves that it is a folder and can be listed. This happens before any
  // member changes, so a failed cd keeps the old folder and its items.
  DIR* folder = opendir(canonical.get());
  if (!folder) return false;
  closedir(folder);
  currentDirectory = canonical.get();
  updateContent();
  return true;
}

bool FileSystemItemOrganizer::mkdir(const std::string& name) {
  // Creates one level: the parent must exist, and a name already taken is a failure. The leading
  // :: selects the system call instead of this method.
  return !name.empty() && ::mkdir(resolve(name).c_str(), 0770) == 0;
}

const std::vector<char>& FileSystemItemOrganizer::getPathDelimeter() const { return delimeter; }

void FileSystemItemOrganizer::updateContent() {
  items.clear();
  sizes.clear();
  // If the folder can no longer be opened, the list stays empty.
  DIR* folder = opendir(currentDirectory.c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.empty() || name == "." || name == "..") continue;
    addItem(name);
  }
  closedir(folder);
}

void FileSystemItemOrganizer::addItem(const std::string& name) {
  uint64_t size = 0;
  int64_t modified = 0;
  bool isFolder = false;
  struct stat info;
  // Because stat follows links, a link to a folder is listed as a folder and can be entered.
  if (stat(getAbsolutePath(name).c_str(), &info) == 0) {
    isFolder = S_ISDIR(info.st_mode);
    size = static_cast<uint64_t>(info.st_size);
    modified = info.st_mtime;
  } else {
    // Saved first, since the calls that write the message may overwrite errno.
    const int error = errno;
    diag("stat64 error (%d): %s\n", error, errorText(error).c_str());
  }
  Item item;
  item.isFolder = isFolder;
  item.name = name;
  item.fields = {convertUtf8ToWString(name), isFolder ? L"" : sizeText(size), modificationText(modified)};
  // The position in items and in sizes alike; ls uses it to find an item's byte count.
  item.index = static_cast<unsigned int>(items.size());
  items.push_back(item);
  sizes.push_back(size);
}

std::vector<IItemOrganizer::Item*> FileSystemItemOrganizer::ls(unsigned int field, bool ascending) {
  std::vector<Item*> listed;
  for (Item& item : items) listed.push_back(&item);
  const Collation collation;
  const unsigned int textField = field < fieldLabels.size() ? field : 0;
  auto before = [&](const Item* a, const Item* b) {
    if (a->isFolder != b->isFolder) return a->isFolder;
    // Done after the folder test, so folders come first in both directions. Swapping instead of
    // negating the result keeps equal items equal, as std::sort requires.
    if (!ascending) std::swap(a, b);
    // Compared as numbers, because as text "0.20MB" (200000 bytes) would come before "50.00KB"
    // (50000 bytes). The modification text needs no such care: it runs from year to minute with
    // padded parts, so for four-digit years text order is time order.
    if (field == 1 && sizes[a->index] != sizes[b->index]) return sizes[a->index] < sizes[b->index];
    const unsigned int by = field == 1 ? 0 : textField;
    return collation.compare(a->fields[by], b->fields[by]) < 0;
  };
  std::sort(listed.begin(), listed.end(), before);
  return listed;
}

std::wstring FileSystemItemOrganizer::sizeText(uint64_t bytes) {
  const double size = static_cast<double>(bytes);
  // 102399 bytes are still "102.40KB", while 102400 bytes become "0.10MB".
  if (bytes < 100 * 1024) return roundToString<wchar_t>(size / 1e3, 2) + L"KB";
  if (bytes < 100 * 1024 * 1024) return roundToString<wchar_t>(size / 1e6, 2) + L"MB";
  return roundToString<wchar_t>(size / 1e9, 2) + L"GB";
}

std::wstring FileSystemItemOrganizer::modificationText(int64_t secondsSinceEpoch) {
  const time_t time = static_cast<time_t>(secondsSinceEpoch);
  tm local{};
  if (!localtime_r(&time, &local)) return L"";
  wchar_t text[64];
  std::swprintf(text, 64, L"%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return text;
}
