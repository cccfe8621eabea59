#ifndef VANTREL_LAMBDAPARALLELFUNCTION_H
#define VANTREL_LAMBDAPARALLELFUNCTION_H

#include "AParallelFunction.h"

#include <functional>

// A parallel function that runs a callable and has no result. The callable is kept in the shared
// state, so a job abandoned after its time-out still owns it; whatever the callable refers to must
// be owned by it (captured by value or shared pointer), as it may outlive its caller.
class LambdaParallelFunction : public AParallelFunction {
 public:
  // An empty callable runs as one that does nothing.
  LambdaParallelFunction(double timeoutSeconds, std::function<void()> callable);
  IValue* actualFunction(IValue* argument) override;
};

// Runs the callable in parallel (on the pool, or on a thread of its own when null) and waits up to
// the given seconds. True when it finished in time; otherwise it goes on running on its thread.
bool executeLambdaWithTimeout(double seconds, const std::function<void()>& callable, ThreadPool* pool);

#endif
