#include "AParallelFunction.h"
#include "diagnostics.h"

#include "Thread.h"
#include "ThreadPool.h"
#include "timing.h"


AParallelFunction::FunctionParams::~FunctionParams() {
  delete result;
  delete argument;
}

AParallelFunction::AParallelFunction(double timeoutSeconds)
    : params(new FunctionParams(this)), timeout(timeoutSeconds) {}

AParallelFunction::~AParallelFunction() {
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
  const double start = getSecs();
  while (!isFinished()) {
    delay(1);
    if (getSecs() - start > seconds) {
      diag("timoutOccured in parallel function.\n");
      return false;
    }
  }
  return true;
}

namespace {

using Target = AParallelFunction::IValue* (*)(AParallelFunction*, AParallelFunction::IValue*);

#if !defined(__GNUC__) || defined(__clang__)
AParallelFunction::IValue* dispatch(AParallelFunction* function, AParallelFunction::IValue* argument) {
  return function->actualFunction(argument);
}
#endif

}  // namespace

Target AParallelFunction::resolveTarget() {
#if defined(__GNUC__) && !defined(__clang__)
  // The compiler's bound-member extension looks the virtual function up now, on the caller's
  // thread, while the object is whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  return reinterpret_cast<Target>(this->*(&AParallelFunction::actualFunction));
#pragma GCC diagnostic pop
#else
  return &dispatch;
#endif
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
    params->target = resolveTarget();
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

void* AParallelFunction::actualFunctionThread(void* raw) {
  FunctionParams* shared = static_cast<FunctionParams*>(raw);
  IValue* result = nullptr;
  if (shared->callable)
    shared->callable();
  else
    result = shared->target(shared->function, shared->argument);
  bool abandoned;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    delete shared->result;
    shared->result = result;
    shared->running = false;
    abandoned = shared->abandoned;
  }
  if (abandoned) delete shared;
  return nullptr;
}
