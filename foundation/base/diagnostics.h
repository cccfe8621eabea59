#ifndef VANTREL_DIAGNOSTICS_H
#define VANTREL_DIAGNOSTICS_H

#include <functional>
#include <string>

// The one way our code reports a message. Each text is handed on exactly as written (the caller
// supplies any line end) to the installed sink: the program log once the application shell
// installs it, standard output until then. Safe to call from any thread; the sink is called under
// one lock, so texts never interleave.
using DiagnosticsSink = std::function<void(const std::string& text)>;

void diag(const char* format, ...) __attribute__((format(printf, 1, 2)));
void diagText(const std::string& text);
// For answers that belong on standard error (a refused command line): the same as diag, except that
// without an installed sink the text goes to standard error.
void diagError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "<what>: <description of the current errno>\n", like perror, but through the sink and thread-safe.
void diagErrno(const char* what);
// The description of an error number, thread-safe.
std::string errorText(int errorNumber);

// Installs a sink (an empty one restores standard output) and returns the previous one.
DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink);

#endif
