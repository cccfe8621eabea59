#ifndef VANTREL_KEEPASIDE_H
#define VANTREL_KEEPASIDE_H

#include <ctime>
#include <string>

// A file found damaged is moved aside to "<path>.damaged-<local date and time>" (with "-2", "-3"
// ... added while an earlier kept file has the name), so that nothing in it is lost when the
// program writes what it could read in its place. Returns the kept name; empty, with a log line,
// when the file could not be moved.
std::string keepAside(const std::string& path, std::time_t now);

#endif
