#ifndef VANTREL_PENDINGRPCCALLS_H
#define VANTREL_PENDINGRPCCALLS_H

#include <cstdint>
#include <list>
#include <map>

class IRemoteProcedureCaller;
class ObjectValue;

// The calls of one client that wait for their answers, by request id, and the ids free for reuse.
// Lives on the main thread. An entry is removed, and its id freed, before its caller is told, so a
// caller may remove itself or issue new calls from inside its callback.
class PendingRPCCalls {
 public:
  enum Order { NEWEST_FREE_ID_FIRST, OLDEST_FREE_ID_FIRST };
  enum Outcome {
    DELIVERED,
    NO_CALLER,
    // Answers that cannot be read; the waiting call is told jsonRPCInvalidAnswerMessage.
    RESULT_AND_ERROR,
    INCOMPLETE_ERROR
  };

  PendingRPCCalls(uint32_t firstId, Order order);

  // Takes an id for the call and records it.
  uint32_t add(IRemoteProcedureCaller* caller, uint32_t userValue);
  // No answer reaches caller afterwards. Its ids stay taken until their answers arrive or their
  // connection ends, so a late answer never reaches a call that reused the id.
  void removeCaller(IRemoteProcedureCaller* caller);
  // Hands the answer object's "result" or "error" to the call with that id (the full id: one
  // beyond 32 bits matches nothing). The answer stays the caller's; what is handed on is taken
  // out of it.
  Outcome deliver(ObjectValue* answer, long id);
  // Tells the call with that id, if any, that it failed.
  void fail(long id, const char* message);
  // Tells every call waiting now that it failed and frees their ids.
  void failAll(const char* message);
  // Forgets every call without telling anyone.
  void clear();

 private:
  struct Call {
    IRemoteProcedureCaller* caller;  // null once removed: the answer is still expected
    uint32_t userValue;
  };

  bool take(long id, Call& call);
  void freeId(uint32_t id);
  static void tellFailure(const Call& call, const char* message);

  std::map<uint32_t, Call> calls;
  std::list<uint32_t> freeIds;
  uint32_t nextId;
  Order order;
};

#endif
