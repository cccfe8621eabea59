#ifndef VANTREL_APARALLELFUNCTION_H
#define VANTREL_APARALLELFUNCTION_H

#include "WakeSignal.h"

#include <atomic>
#include <functional>
#include <mutex>

class ThreadPool;

// Runs one computation on a pool thread or a detached thread of its own and gives up waiting after
// a time-out without ever cancelling it. A job that outlives its function object is abandoned and
// frees the shared state (argument and result included) itself when it ends. actualFunction must
// therefore work only on its argument and on the result it creates, never on members: a call under
// way when the object is destroyed runs on. execute hands the object to the job, which takes it
// when it calls in; the destructor withdraws it first thing, so a job that has not called in by
// then never does. A subclass's own destructor runs before that one can, so it stays trivial: the
// shorter it is, the smaller the moment in which a job just starting could still call in.
// A function that may be destroyed while its job runs therefore gives its work as a callable
// (FunctionParams::callable), whose job never calls into the object at all.
class AParallelFunction {
 public:
  // Arguments and results of parallel functions.
  class IValue {
   public:
    virtual ~IValue() = default;
  };

  // State shared between the function object and its job thread.
  struct FunctionParams {
    FunctionParams() = default;
    ~FunctionParams();
    FunctionParams(const FunctionParams&) = delete;
    FunctionParams& operator=(const FunctionParams&) = delete;

    // The object whose actualFunction the job calls: handed over by execute, taken by the job
    // under the mutex when it calls in, withdrawn (without the mutex) by the destructor.
    std::atomic<AParallelFunction*> function{nullptr};
    IValue* argument = nullptr;  // owned
    std::mutex mutex;            // guards result, abandoned and running, and the taking of function
    IValue* result = nullptr;    // owned; null before the first job ends
    bool abandoned = false;
    bool running = false;
    // A job given as a callable lives here rather than in the function object, so that an
    // abandoned job still owns what it runs and never calls into an object being destroyed.
    // When set, the job runs it on the argument instead of actualFunction.
    std::function<IValue*(IValue*)> callable;
    // Given when a job ends, for whoever waits for it.
    WakeSignal ended;
  };

  // The time-out in seconds is how long the destructor waits for a running job.
  explicit AParallelFunction(double timeoutSeconds);
  AParallelFunction(const AParallelFunction&) = delete;
  AParallelFunction& operator=(const AParallelFunction&) = delete;

  virtual IValue* actualFunction(IValue* argument) = 0;
  // Withdraws the object from the job, waits up to the time-out for the job, then abandons it.
  virtual ~AParallelFunction();

  // Starts the job with the argument (taken over) on the pool, or on a new detached thread when the
  // pool is null. False, deleting the argument, while a job still runs; false when no thread starts.
  bool execute(ThreadPool* pool, IValue* argument);
  // No job is running (also before the first execute and after a job failed to start).
  bool isFinished() const;
  // The result after waiting up to the given seconds, or null on time-out; the job continues.
  IValue* waitForFinish(double seconds);
  // The result of the last finished job, or null; it stays owned by the function.
  IValue* getResult() const;
  // The job body; its argument is the FunctionParams. Always null. Wakes the loop when it ends.
  static void* actualFunctionThread(void* params);

 protected:
  FunctionParams* params;
  double timeout;

 private:
  // The job's computation: the callable, or actualFunction of the object unless it was withdrawn.
  static IValue* compute(FunctionParams& shared);
  // Sleeps until the job is no longer running or the seconds have passed; false on time-out.
  bool waitWhileRunning(double seconds) const;
};

#endif
