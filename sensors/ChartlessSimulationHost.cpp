/*
 * Passes error texts to the environment; without one they are dropped.
 */
#include "ChartlessSimulationHost.h"

#include "IProfileEnvironment.h"

void ChartlessSimulationHost::showError(const std::wstring& text) {
  if (environment) environment->showMessage(text);
}
