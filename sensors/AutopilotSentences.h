#ifndef VANTREL_AUTOPILOTSENTENCES_H
#define VANTREL_AUTOPILOTSENTENCES_H

#include "IAutopilotHost.h"

#include <array>
#include <functional>
#include <string>

// The NMEA 0183 sentences sent to an autopilot, in their fixed order (the index used by the
// settings and the output order; identifiers and default periods are ASensorWithAutopilot's):
// builders, and the void forms sent while their data are not valid.
namespace autopilot {

constexpr int SENTENCE_COUNT = 7;

// Builds one sentence, complete with checksum and the sending sensor's line end; an empty text when
// the sentence has nothing to say. useNonIntegerCourseValues is the sending sensor's choice whether
// the course fields of GPAPB carry one decimal.
using SentenceBuilder = std::function<std::string(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid,
                                                  bool useNonIntegerCourseValues)>;

extern const std::array<SentenceBuilder, SENTENCE_COUNT> createAutopilotPackage;

// The void sentences with their checksums, without line end.
extern const std::string voidGPRMC;
extern const std::string voidGPRMB;
extern const std::string voidGPXTE;
extern const std::string voidGPAPB;
extern const std::string voidPGRMH;

// The heading that turns the aircraft onto the route, in [0, 360): at most 30 degrees off the
// route course while the intercept angle is below its ceiling.
double calcHeadingToSteer(const SteeringState& steering);

// Field writers, each appending one field and its comma.
void fillUTC(std::string& out, int hour, int minute, int second, int millisecond);
void fill3Digits1Prec(std::string& out, double x);
void fillCourse(std::string& out, double course, bool withDecimal);
void fillPos(std::string& out, const ChartPosition& position);
// Appends the checksum of everything written so far and the line end.
void fillSentenceEnd(std::string& out, const std::string& lineEnd);

}  // namespace autopilot

#endif
