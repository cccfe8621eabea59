#ifndef VANTREL_HELPPAGEPATH_H
#define VANTREL_HELPPAGEPATH_H

#include <optional>
#include <string>

// The file of a page or figure name inside the help folder, or nothing when the name would leave
// the folder (an absolute name, a ".." component, a symbolic link leading out) or names no regular
// file. Names come from pages and from callers, so none reaches a file elsewhere.
std::optional<std::string> resolveHelpFile(const std::string& folder, const std::string& name);

#endif
