#ifndef VANTREL_WRITELOG_H
#define VANTREL_WRITELOG_H

#include <string>

class Logger;

// The program log while it exists (set and cleared by the Logger itself); null before and after.
extern Logger* logger;

// One entry for the program log, for code that writes to it by value: nothing while there is no
// log, otherwise the value as a stream writes it, handed to diag unchanged (no line end added).
// flags: 1 the log file, 2 standard output; diag writes both, so any of them sends the entry and
// 0 sends nothing. index: the log file; the program keeps only log.txt (0).
// Made for const char* (null writes nothing), int and std::string.
template <typename T>
void writeLog(T value, int flags, int index = 0);

template <>
void writeLog<const char*>(const char* value, int flags, int index);
template <>
void writeLog<int>(int value, int flags, int index);
template <>
void writeLog<std::string>(std::string value, int flags, int index);

#endif
