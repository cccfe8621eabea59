#include "Context.h"

#include "IPathResolver.h"
#include "diagnostics.h"

#include <utility>

Context::Context(irr::IrrlichtDevice* engineDevice) { device = engineDevice; }

Context::~Context() {
  for (auto& step : teardownSteps) step();
}

void Context::addTeardownStep(std::function<void()> step) { teardownSteps.push_back(std::move(step)); }

std::string Context::getPath(const std::string& relative) {
  return pathResolver ? pathResolver->getAbsolutePath(relative) : relative;
}

void Context::gotoURL(const std::string& address) {
  diag("gotoURL: opening web pages is not available in this build: %s", address.c_str());
}
