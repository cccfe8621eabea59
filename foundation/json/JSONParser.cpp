/*
 * Passes its calls on to one JSONStateMachine, which holds all the state of the text being read.
 */
#include "JSONParser.h"

#include "JSONStateMachine.h"

#include <cstring>

JSONParser::JSONParser() : machine(new JSONStateMachine()) {}

// Defined here because the unique_ptr needs the complete JSONStateMachine to delete it, and the
// header only declares that class.
JSONParser::~JSONParser() = default;

void JSONParser::reset() { machine->reset(); }

int JSONParser::parse(char c, char next) { return machine->parse(c, next); }

int JSONParser::parse(const char* text, size_t length, char next) { return machine->parse(text, length, next); }

const char* JSONParser::parseWhole(const char* text, const char* end) { return machine->parseWhole(text, end); }

// A null text counts as no bytes.
int JSONParser::parse(const char* text) { return text ? parse(text, std::strlen(text)) : MORE; }

int JSONParser::parse(const std::string& text) { return parse(text.c_str()); }

IRPCValue* JSONParser::getResult() { return machine->getResult(); }

IRPCValue* JSONParser::stealResult() { return machine->stealResult(); }
