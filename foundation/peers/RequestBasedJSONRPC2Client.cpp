#include "RequestBasedJSONRPC2Client.h"
#include "diagnostics.h"

#include "IRPCValue.h"
#include "IRequestSender.h"
#include "JSONParser.h"
#include "JSONRPCMessages.h"
#include "JSONWriter.h"
#include "PendingRPCCalls.h"
#include "Thread.h"
#include "redrawRequest.h"

#include <pthread.h>

#include <condition_variable>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// One queued call. The parameter values are not copied; deleteParams says whether they are ours.
struct JSONRequest {
  std::string method;
  std::vector<IRPCValue*> params;
  long id;  // -1 for a notification
  bool deleteParams;

  bool isNotification() const { return id < 0; }
  void deleteOwnedParams() {
    if (deleteParams)
      for (IRPCValue* v : params) delete v;
    params.clear();
  }
};

void dropRequests(std::list<JSONRequest>& requests) {
  for (JSONRequest& r : requests) r.deleteOwnedParams();
  requests.clear();
}

void deleteAnswerValues(std::list<IRPCValue*>& values) {
  for (IRPCValue* v : values) delete v;
  values.clear();
}

// An answer of the client's own making, delivered like one from the server.
IRPCValue* makeErrorAnswer(long id, const char* message) {
  auto* error = new ObjectValue();
  error->values["code"] = new IntegerValue(jsonRPCInternalError);
  error->values["message"] = new StringValue(message);
  auto* answer = new ObjectValue();
  answer->values["jsonrpc"] = new StringValue("2.0");
  answer->values["id"] = new IntegerValue(id);
  answer->values["error"] = error;
  return answer;
}

void reportAnswer(const char* problem, const IRPCValue& value) {
  diagText(problem + convertRPCValueToJSONString(value, true) + "\n");
}

}  // namespace

class RequestBasedJSONRPC2ClientPrivate {
 public:
  RequestBasedJSONRPC2ClientPrivate(IRequestSender* s, unsigned retries, bool escape)
      : sender(s), attempts(retries + 1), escapeControlCharacters(escape) {}

  static void* threadWrapper(void* self) {
    static_cast<RequestBasedJSONRPC2ClientPrivate*>(self)->threadMain();
    return nullptr;
  }

  void threadMain();
  std::string makeBody(std::list<JSONRequest>& batch) const;
  int send(const std::string& body, std::string& response) const;
  void parseAnswers(const std::string& response, JSONParser& parser, std::list<IRPCValue*>& answers) const;
  void answerMissing(const std::list<JSONRequest>& batch, std::list<IRPCValue*>& answers, const char* message) const;

  void updateMainThread();
  void handleAnswer(IRPCValue* value);

  unsigned long thread = 0;
  bool threadRunning = false;
  PendingRPCCalls pending{0, PendingRPCCalls::OLDEST_FREE_ID_FIRST};
  std::list<JSONRequest> mainRequests;
  std::list<IRPCValue*> mainAnswers;
  std::mutex mutex;
  // Wakes the worker when requests arrive or the client ends; it sleeps on nothing else.
  std::condition_variable wake;
  bool exitRequested = false;
  std::list<JSONRequest> sharedRequests;
  std::list<IRPCValue*> sharedAnswers;
  IRequestSender* sender;
  unsigned attempts;
  bool escapeControlCharacters;
};

// ---- Worker thread ----

void RequestBasedJSONRPC2ClientPrivate::threadMain() {
  JSONParser parser;
  std::list<JSONRequest> batch;
  std::list<IRPCValue*> answers;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The loop that takes the answers fetches them without being asked: it is woken for them.
      if (!answers.empty()) wakeLoop();
      sharedAnswers.splice(sharedAnswers.end(), answers);
      wake.wait(lock, [this] { return exitRequested || !sharedRequests.empty(); });
      if (exitRequested) break;
      batch.splice(batch.end(), sharedRequests);
    }
    const std::string body = makeBody(batch);
    std::string response;
    const int result = send(body, response);
    if (result == 0) parseAnswers(response, parser, answers);
    // Nothing more will come for this body: no call of it may wait for ever.
    answerMissing(batch, answers, result == 0 ? jsonRPCNoAnswerMessage : requestSenderErrorMessage[result]);
    batch.clear();
  }
  deleteAnswerValues(answers);
  dropRequests(batch);
}

std::string RequestBasedJSONRPC2ClientPrivate::makeBody(std::list<JSONRequest>& batch) const {
  std::string body;
  for (JSONRequest& r : batch) {
    unsigned id = static_cast<unsigned>(r.id);
    body += makeJSONRPCRequest(r.method, r.params, r.isNotification() ? nullptr : &id, escapeControlCharacters);
    r.deleteOwnedParams();
  }
  return body;
}

// A failed send is tried again at once, up to the number of attempts; an answer of the wrong
// kind is not.
int RequestBasedJSONRPC2ClientPrivate::send(const std::string& body, std::string& response) const {
  int result = 1;
  for (unsigned attempt = 0; attempt < attempts && result == 1; ++attempt) result = sender->sendRequest(body, response);
  return result == 0 || result == 2 ? result : 1;
}

// Any number of values one after another; bytes that cannot start a value are skipped.
void RequestBasedJSONRPC2ClientPrivate::parseAnswers(const std::string& response, JSONParser& parser,
                                                     std::list<IRPCValue*>& answers) const {
  // A truncated earlier response must not leave the parser inside a value.
  parser.reset();
  for (size_t i = 0; i < response.size(); ++i) {
    const char next = i + 1 < response.size() ? response[i + 1] : '\0';
    const int code = parser.parse(response[i], next);
    if (code == IJSONParser::MORE) continue;
    if (code == IJSONParser::COMPLETE) answers.push_back(parser.stealResult());
    parser.reset();
  }
}

// Every request of the batch whose id none of the answers carries gets an error answer.
void RequestBasedJSONRPC2ClientPrivate::answerMissing(const std::list<JSONRequest>& batch,
                                                      std::list<IRPCValue*>& answers, const char* message) const {
  std::set<long> answered;
  for (IRPCValue* v : answers) {
    ObjectValue* object = v->getType() == IRPCValue::TYPE_OBJECT ? static_cast<ObjectValue*>(v) : nullptr;
    if (auto* id = static_cast<IntegerValue*>(getObjectField(object, "id", IRPCValue::TYPE_INTEGER)))
      answered.insert(id->value);
  }
  for (const JSONRequest& r : batch)
    if (!r.isNotification() && !answered.count(r.id)) answers.push_back(makeErrorAnswer(r.id, message));
}

// ---- Main thread ----

void RequestBasedJSONRPC2ClientPrivate::updateMainThread() {
  const bool requests = !mainRequests.empty();
  {
    std::lock_guard<std::mutex> lock(mutex);
    sharedRequests.splice(sharedRequests.end(), mainRequests);
    mainAnswers.splice(mainAnswers.end(), sharedAnswers);
  }
  if (requests) wake.notify_one();
  // One value at a time, so that a callback that calls update again sees each value only once.
  while (!mainAnswers.empty()) {
    IRPCValue* value = mainAnswers.front();
    mainAnswers.pop_front();
    handleAnswer(value);
    delete value;
  }
}

void RequestBasedJSONRPC2ClientPrivate::handleAnswer(IRPCValue* value) {
  if (value->getType() != IRPCValue::TYPE_OBJECT) return reportAnswer("Error: Unexpected return type: ", *value);
  auto* answer = static_cast<ObjectValue*>(value);
  const bool readable =
      getObjectField(answer, "result", IRPCValue::TYPE_ANY) || getObjectField(answer, "error", IRPCValue::TYPE_OBJECT);
  if (!readable) reportAnswer("Error: Missing result or error field: ", *value);
  auto* id = static_cast<IntegerValue*>(getObjectField(answer, "id", IRPCValue::TYPE_INTEGER));
  if (!id) {
    if (readable) reportAnswer("Error: Missing id field: ", *value);
    return;
  }
  // Its id counts as answered, so no error of the client's own will come: an answer that cannot be
  // read still ends its call, as a failure. An incomplete error object fails its call without a line.
  if (pending.deliver(answer, id->value) == PendingRPCCalls::RESULT_AND_ERROR)
    reportAnswer("Error: Invalid / unsupported JSON-RPC: ", *value);
}

RequestBasedJSONRPC2Client::RequestBasedJSONRPC2Client(IRequestSender* sender, unsigned retries,
                                                       bool escapeControlCharacters)
    : p(new RequestBasedJSONRPC2ClientPrivate(sender, retries, escapeControlCharacters)) {
  p->threadRunning = createThread(p->thread, &RequestBasedJSONRPC2ClientPrivate::threadWrapper, p, true, -1);
}

RequestBasedJSONRPC2Client::~RequestBasedJSONRPC2Client() {
  {
    std::lock_guard<std::mutex> lock(p->mutex);
    p->exitRequested = true;
  }
  p->wake.notify_one();
  // A transfer under way may take long (a slow or stalled server): the worker must not finish it.
  p->sender->abortTransfers();
  if (p->threadRunning) pthread_join(static_cast<pthread_t>(p->thread), nullptr);
  deleteAnswerValues(p->mainAnswers);
  deleteAnswerValues(p->sharedAnswers);
  dropRequests(p->mainRequests);
  dropRequests(p->sharedRequests);
  delete p;
}

bool RequestBasedJSONRPC2Client::callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                                                     IRemoteProcedureCaller* caller, unsigned userValue,
                                                     bool deleteParams) {
  const long id = caller ? static_cast<long>(p->pending.add(caller, userValue)) : -1;
  p->mainRequests.push_back(JSONRequest{method, params, id, deleteParams});
  return true;
}

void RequestBasedJSONRPC2Client::registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver*) {
  diagText("Unable to receive calls with request based JSON-RPC: " + method + "\n");
}

void RequestBasedJSONRPC2Client::unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver*) {
  diagText("Unable to receive calls with request based JSON-RPC: " + method + "\n");
}

void RequestBasedJSONRPC2Client::removeProcedureCaller(IRemoteProcedureCaller* caller) {
  p->pending.removeCaller(caller);
}

void RequestBasedJSONRPC2Client::update() {
  if (!p->threadRunning) {
    // Without a worker nothing would ever be sent.
    for (JSONRequest& r : p->mainRequests)
      if (!r.isNotification()) p->pending.fail(r.id, requestSenderErrorMessage[1]);
    dropRequests(p->mainRequests);
  }
  p->updateMainThread();
}
