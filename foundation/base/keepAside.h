#ifndef VANTREL_KEEPASIDE_H
#define VANTREL_KEEPASIDE_H

#include <ctime>
#include <string>

// What replaceKeepingAside did.
struct KeptAside {
  // The kept name of the damaged file; empty when it stays where it was, untouched.
  std::string keptAs;
  // Whether the file now holds the new bytes.
  bool replaced = false;
};

// Replaces a file found damaged by what could be read of it, keeping the damaged file as
// "<path>.damaged-<local date and time>" (with "-2", "-3" ... added while an earlier kept file has
// the name), so that nothing in it is lost. The new bytes are written to disk first; the damaged
// file gets its kept name only once they are there, so a full disk leaves it in place, to be found
// damaged and told again at the next start. Logs what could not be done.
KeptAside replaceKeepingAside(const std::string& path, const std::string& bytes, std::time_t now);

#endif
