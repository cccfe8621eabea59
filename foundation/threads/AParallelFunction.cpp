#include "AParallelFunction.h"
#include "diagnostics.h"
#include "redrawRequest.h"

#include "Thread.h"
#include "ThreadPool.h"
#include "timing.h"


AParallelFunction::FunctionParams::~FunctionParams() {
  delete result;
  delete argument;
}

AParallelFunction::AParallelFunction(double timeoutSeconds)
    : params(new FunctionParams()), timeout(timeoutSeconds) {}

AParallelFunction::~AParallelFunction() {
  // Not under the mutex, which a job or a caller may hold just now: nothing may delay this.
  params->function = nullptr;
  waitWhileRunning(timeout);
  {
    std::lock_guard<std::mutex> lock(params->mutex);
    if (params->running) {
      // The job frees the shared state when it ends.
      params->abandoned = true;
      return;
    }
  }
  delete params;
}

bool AParallelFunction::waitWhileRunning(double seconds) const {
  if (params->ended.waitFor([this] { return isFinished(); }, getSecs() + seconds)) return true;
  diag("timoutOccured in parallel function.\n");
  return false;
}

bool AParallelFunction::execute(ThreadPool* pool, IValue* argument) {
  {
    std::lock_guard<std::mutex> lock(params->mutex);
    if (params->running) {
      delete argument;
      return false;
    }
    params->running = true;
    delete params->argument;
    params->argument = argument;
    params->function = this;
  }
  unsigned long thread;
  const bool started = pool ? pool->startThreadedFunction(&actualFunctionThread, params) != nullptr
                            : createThread(thread, &actualFunctionThread, params, false, -1);
  if (!started) {
    // No job will clear the flag, so the function is ready again at once.
    std::lock_guard<std::mutex> lock(params->mutex);
    params->running = false;
  }
  return started;
}

bool AParallelFunction::isFinished() const {
  std::lock_guard<std::mutex> lock(params->mutex);
  return !params->running;
}

AParallelFunction::IValue* AParallelFunction::waitForFinish(double seconds) { return waitWhileRunning(seconds) ? getResult() : nullptr; }

AParallelFunction::IValue* AParallelFunction::getResult() const {
  std::lock_guard<std::mutex> lock(params->mutex);
  return params->result;
}

AParallelFunction::IValue* AParallelFunction::compute(FunctionParams& shared) {
  if (shared.callable) return shared.callable(shared.argument);
  AParallelFunction* function;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    function = shared.function.exchange(nullptr);
  }
  return function ? function->actualFunction(shared.argument) : nullptr;
}

void* AParallelFunction::actualFunctionThread(void* raw) {
  FunctionParams* shared = static_cast<FunctionParams*>(raw);
  IValue* result = compute(*shared);
  bool abandoned;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    delete shared->result;
    shared->result = result;
    shared->running = false;
    abandoned = shared->abandoned;
    // Under the lock: a waiter that sees the end may free the state at once.
    shared->ended.signal();
  }
  // Whoever waits for the result looks for it in the loop's pass; an idle loop would not pass
  // again before the next input.
  wakeLoop();
  if (abandoned) delete shared;
  return nullptr;
}
