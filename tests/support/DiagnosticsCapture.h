#ifndef VANTREL_TEST_DIAGNOSTICSCAPTURE_H
#define VANTREL_TEST_DIAGNOSTICSCAPTURE_H

#include "diagnostics.h"

#include <memory>
#include <mutex>
#include <string>

// Collects every diagnostic message while it exists (from any thread); the previous sink comes back
// when it is destroyed.
class DiagnosticsCapture {
 public:
  DiagnosticsCapture() {
    previous = setDiagnosticsSink([this](const std::string& text) {
      std::lock_guard<std::mutex> lock(*mutex);
      collected += text;
    });
  }
  ~DiagnosticsCapture() { setDiagnosticsSink(previous); }
  DiagnosticsCapture(const DiagnosticsCapture&) = delete;
  DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;

  // What was collected so far; the collection starts over.
  std::string take() {
    std::lock_guard<std::mutex> lock(*mutex);
    std::string text;
    text.swap(collected);
    return text;
  }

 private:
  DiagnosticsSink previous;
  // On the heap: the sink locks it under the log's own lock, and a capture on the stack could share
  // its address with a mutex of an earlier test's stack frame that was held while logging, which the
  // thread sanitizer (blind to the end of a std::mutex) reports as a lock-order inversion.
  std::unique_ptr<std::mutex> mutex = std::make_unique<std::mutex>();
  std::string collected;
};

#endif
