#ifndef VANTREL_PROGRAMVERSION_H
#define VANTREL_PROGRAMVERSION_H

// The program's name and version as the window caption and the log show them.
constexpr char programVersion[] = "Vantrel 3.12";

#endif
