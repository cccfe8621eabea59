/*
 * Runs a plain callable as a parallel job, optionally waiting a limited time for it.
 */
#include "LambdaParallelFunction.h"
#include "diagnostics.h"


LambdaParallelFunction::LambdaParallelFunction(double timeoutSeconds, std::function<void()> callable)
    : AParallelFunction(timeoutSeconds) {
  params->callable = [callable = std::move(callable)](IValue*) -> IValue* {
    if (callable) callable();
    return nullptr;
  };
}

AParallelFunction::IValue* LambdaParallelFunction::actualFunction(IValue* argument) { return params->callable(argument); }

bool executeLambdaWithTimeout(double seconds, const std::function<void()>& callable, ThreadPool* pool) {
  // Zero, so that an overdue job is abandoned without a second wait in the destructor.
  LambdaParallelFunction function(0.0, callable);
  if (!function.execute(pool, nullptr)) {
    diag("Error executing parallel lambda.\n");
    return false;
  }
  function.waitForFinish(seconds);
  // The result is null even on success, so the running flag decides.
  return function.isFinished();
}
