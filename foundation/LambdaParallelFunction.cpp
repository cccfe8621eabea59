/*
 * Runs a callable on a thread pool as a parallel function and waits for it for a limited time.
 */
#include "LambdaParallelFunction.h"

#include <iostream>

LambdaParallelFunction::LambdaParallelFunction(double timeoutSeconds, std::function<void()> callable)
    : AParallelFunction(timeoutSeconds) {
  // Calling an empty std::function would throw, so a function that does nothing takes its place.
  params->callable = callable ? std::move(callable) : [] {};
}

AParallelFunction::IValue* LambdaParallelFunction::actualFunction(IValue*) {
  params->callable();
  return nullptr;
}

bool executeLambdaWithTimeout(double seconds, const std::function<void()>& callable, ThreadPool* pool) {
  LambdaParallelFunction function(0.0, callable);
  if (!function.execute(pool, nullptr)) {
    std::cerr << "Error executing parallel lambda." << std::endl;
    return false;
  }
  function.waitForFinish(seconds);
  // False when the time ran out before the callable finished.
  return function.isFinished();
}
