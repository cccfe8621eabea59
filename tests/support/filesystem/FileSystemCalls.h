#pragma once

#include <string>
#include <vector>

// Counts the calls that ask the file system about a path (open, stat, access, realpath and their
// kin), whoever makes them: the engine's file system as much as our own code. A program that links
// this library has these C library functions wrapped; they pass every call on unchanged.
void startCountingFileSystemCalls();
// The paths asked about since startCountingFileSystemCalls, in order; counting stops.
std::vector<std::string> stopCountingFileSystemCalls();
