/*
 * Wraps the C library's path functions by defining functions of the same names, and keeps a list
 * of the paths passed to them. Each wrapper hands its path to note, which appends it to one list
 * shared by all threads while counting is on, and then forwards the call to the real function
 * found through dlsym. A start empties the list and switches counting on; a stop switches it off
 * and returns a copy of the list.
 */
#include "FileSystemCalls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Atomic because the wrappers read it on whatever thread calls them, without taking pathsMutex.
std::atomic<bool> counting{false};
std::mutex pathsMutex;
// A function-local static, so the list is constructed on first use whatever the order of static
// initialisation. Callers hold pathsMutex while they use the result.
std::vector<std::string>& paths() {
  static std::vector<std::string> asked;
  return asked;
}

// Set while a call is noted, so that what noting does itself is not counted.
thread_local bool noting = false;

// A null path is recorded as an empty string, so the call still counts.
void note(const char* path) {
  if (!counting.load() || noting) return;
  noting = true;
  {
    // The inner block ends before noting is cleared, so the lock is released while the guard still
    // holds.
    std::lock_guard<std::mutex> lock(pathsMutex);
    paths().push_back(path ? path : "");
  }
  noting = false;
}

// The C library's own function of that name, looked up once.
template <typename Function>
Function next(const char* name) {
  // RTLD_NEXT searches the objects after this one, so the wrapper finds the library's function and
  // not itself.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void startCountingFileSystemCalls() {
  std::lock_guard<std::mutex> lock(pathsMutex);
  paths().clear();
  // Switched on after the clear and under the lock, so paths from an earlier count cannot mix with
  // the new ones.
  counting = true;
}

std::vector<std::string> stopCountingFileSystemCalls() {
  counting = false;
  std::lock_guard<std::mutex> lock(pathsMutex);
  return paths();
}

// The wrappers: each notes the path and calls the C library's function.
extern "C" {

int open(const char* path, int flags, ...) {
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  // Noted before the real call, so a path that fails to open is recorded too and errno stays as
  // the C library left it.
  note(path);
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static const auto real = next<int (*)(const char*, int, ...)>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  note(path);
  return real(path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  note(path);
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
  note(path);
  return real(path, mode);
}

int stat(const char* path, struct stat* buffer) {
  static const auto real = next<int (*)(const char*, struct stat*)>("stat");
  note(path);
  return real(path, buffer);
}

int lstat(const char* path, struct stat* buffer) {
  static const auto real = next<int (*)(const char*, struct stat*)>("lstat");
  note(path);
  return real(path, buffer);
}

int access(const char* path, int mode) {
  static const auto real = next<int (*)(const char*, int)>("access");
  note(path);
  return real(path, mode);
}

// The path is noted as the caller gave it, not as it resolves.
char* realpath(const char* path, char* resolved) {
  static const auto real = next<char* (*)(const char*, char*)>("realpath");
  note(path);
  return real(path, resolved);
}

DIR* opendir(const char* path) {
  static const auto real = next<DIR* (*)(const char*)>("opendir");
  note(path);
  return real(path);
}

}  // extern "C"
