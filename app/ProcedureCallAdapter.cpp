/*
 * Forwards whichever answer arrives to the matching stored function and then frees the adapter, so
 * one object serves a single call.
 */
#include "ProcedureCallAdapter.h"

ProcedureCallAdapter::ProcedureCallAdapter(const ResultFunction& onResult)
    : ProcedureCallAdapter(onResult, [](int, const std::string&, IRPCValue* data, unsigned int) { delete data; }) {}

ProcedureCallAdapter::ProcedureCallAdapter(const ResultFunction& onResult, const ErrorFunction& onError)
    : resultFunction(onResult), errorFunction(onError) {}

void ProcedureCallAdapter::OnProcedureResult(IRPCValue* value, unsigned int userValue) {
  resultFunction(value, userValue);
  // Must come last: deleting earlier would destroy resultFunction, a member, before or during its
  // call.
  delete this;
}

void ProcedureCallAdapter::OnProcedureError(int code, const std::string& message, IRPCValue* data,
                                            unsigned int userValue) {
  errorFunction(code, message, data, userValue);
  delete this;
}
