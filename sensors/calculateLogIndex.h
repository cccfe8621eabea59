#ifndef VANTREL_CALCULATELOGINDEX_H
#define VANTREL_CALCULATELOGINDEX_H

#include <string>

// Appends the index to the flight recording at `path` when it has none, so that replay can seek by
// time; a recording whose writer was killed is completed this way. A record cut short at the end
// is dropped from the file first. Any other file (unreadable, unknown version, damaged header,
// index present) is left byte for byte as it is and the reason reported. True when an index was
// written.
bool calculateLogIndex(const std::string& path);

#endif
