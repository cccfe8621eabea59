#include "Context.h"

#include "IPathResolver.h"
#include "diagnostics.h"

#include <utility>

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Only web pages leave the program; control characters have no place in an address.
bool isWebAddress(const std::string& address) {
  if (!startsWith(address, "http://") && !startsWith(address, "https://")) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace

Context::Context(irr::IrrlichtDevice* engineDevice) { device = engineDevice; }

Context::~Context() {
  for (auto& step : teardownSteps) step();
}

void Context::addTeardownStep(std::function<void()> step) { teardownSteps.push_back(std::move(step)); }

std::string Context::getPath(const std::string& relative) {
  return pathResolver ? pathResolver->getAbsolutePath(relative) : relative;
}

void Context::gotoURL(const std::string& address) {
  if (!isWebAddress(address)) {
    diag("gotoURL: not a web address, not opened: %s\n", address.c_str());
    return;
  }
  // The address is one argument of the opener, never text for a shell.
  diag("system result: %i\n", launcher({urlOpener, address}));
}
