#ifndef VANTREL_TEST_NMEATESTSENTENCES_H
#define VANTREL_TEST_NMEATESTSENTENCES_H

#include "nmeaChecksum.h"

#include <string>

// "$<body>*<checksum>\r\n", the form a receiver sends.
inline std::string nmeaSentence(const std::string& body) { return appendNMEAChecksum("$" + body + "*") + "\r\n"; }

// The usual textbook fix: 12:35:19, 48° 07.038' N, 11° 31.000' E, quality 1, 8 satellites, HDOP 0.9,
// 545.4 m above the geoid, 46.9 m geoid separation, no differential data.
inline std::string exampleGGA() { return nmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"); }

#endif
