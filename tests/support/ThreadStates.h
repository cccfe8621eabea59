#ifndef VANTREL_TEST_THREADSTATES_H
#define VANTREL_TEST_THREADSTATES_H

// What the kernel says of the threads of this process, for a test that must know that a thread of
// the code under test has blocked, gone to sleep waiting for work, or ended before it checks what
// that thread has (not) done. A check after a fixed sleep passes whenever that thread is merely
// slow; waiting for its state does not.

#include "BoundedWait.h"

#include <sys/types.h>

#include <set>

namespace threadstates {

// The calling thread's id.
pid_t currentThreadId();
// The ids of the process's threads. The first call starts and joins a thread, since sanitizer
// runtimes start helper threads of their own when the program creates its first thread.
std::set<pid_t> threadIds();
// The one thread that exists now but not among the earlier ids; 0 when there is none or several.
pid_t startedSince(const std::set<pid_t>& earlier);
// The state letter of the thread ('R' running, 'S' asleep on a lock, a condition, a read or a
// sleep, ...); 0 once it has ended.
char stateOf(pid_t thread);
// Waits (bounded) until the thread sleeps; false when it ended or kept running. A worker handed
// work by a call that has returned runs (or is runnable) until it waits again: asleep, it is done.
bool waitUntilAsleep(pid_t thread, double seconds = boundedwait::DEADLINE_SECONDS);
// How often the thread has gone to sleep so far (its voluntary context switches).
long sleepsOf(pid_t thread);
// Waits (bounded) until the thread has gone to sleep `more` times after `before` (a reading of
// sleepsOf): a thread that sleeps once per pass has made a whole pass after the second.
bool waitForSleeps(pid_t thread, long before, long more, double seconds = boundedwait::DEADLINE_SECONDS);
// Waits (bounded) until the thread has ended.
bool waitUntilGone(pid_t thread, double seconds = boundedwait::DEADLINE_SECONDS);

// The time limit of the wait the thread is in now, read from its system call: the milliseconds
// of a poll or epoll wait, NO_LIMIT when only an event ends it (a poll without time-out, a
// condition without one, a read), NOT_WAITING when it runs or waits otherwise, and LIMITED for
// another wait with a time limit (a timed condition, a sleep).
constexpr long NO_LIMIT = -1;
constexpr long NOT_WAITING = -2;
constexpr long LIMITED = -3;
long waitLimitMsOf(pid_t thread);
// Waits (bounded) until the thread sleeps in a wait that only an event ends: a worker that waits
// for work, not for a timer. False when it kept running or only slept with a time limit.
bool waitUntilAsleepForGood(pid_t thread, double seconds = boundedwait::DEADLINE_SECONDS);
// Waits (bounded) until the thread sleeps in a poll whose limit is above the milliseconds: a wait
// for a far deadline (or an event), not for a short timer.
bool waitUntilAsleepLongerThan(pid_t thread, long ms, double seconds = boundedwait::DEADLINE_SECONDS);

}  // namespace threadstates

#endif
