/*
 * Reduces a METAR to the few facts a map symbol needs. skyConditionOf has GroupReader cut each
 * line into groups and passes them in reading order to apply, which changes one shared
 * SkyCondition. Order matters: a later wind replaces an earlier one, cloud layers compete in
 * chooseLayer, and flags such as rain, snow and thunderstorm stay set once they are set.
 */
#include "skyConditionOf.h"

#include "GroupReader.h"

#include <cmath>

namespace {

constexpr int ceilingLimitFeet = 20000;

// A broken or overcast layer whose height was not measured (-1) may be low: it counts as a ceiling.
bool isCeiling(Ceiling::Type amount, int height) {
  return (amount == Ceiling::Broken || amount == Ceiling::Overcast) && height < ceilingLimitFeet;
}

// A layer of unknown height comes after every measured one and before no cloud at all.
int heightRank(int height) {
  return height < 0 ? SkyCondition::noCeiling - 1 : height;
}

// A ceiling always wins over a layer that is not one; among layers of one class the lowest wins.
void chooseLayer(SkyCondition& sky, Ceiling::Type amount, int height) {
  // FEW010, BKN030, OVC020 ends as OVC020: BKN030 beats the lower FEW010 because it is a ceiling,
  // then 2000 ft beats 3000. BKN250 is no ceiling, since 25000 ft is not below the limit. At equal
  // rank the stored layer stays.
  const bool storedIsCeiling = isCeiling(sky.ceiling, sky.ceilingHeight);
  const bool newIsCeiling = isCeiling(amount, height);
  const bool replace =
      newIsCeiling != storedIsCeiling ? newIsCeiling : heightRank(height) < heightRank(sky.ceilingHeight);
  if (!replace) return;
  sky.ceiling = amount;
  sky.ceilingHeight = height;
}

void applyIntensity(SkyCondition& sky, int row) {
  // -SHRA still ends as true when its records come in the written order: Light clears the flag,
  // then Shower sets it.
  if (row == Phenomena::Light || row == Phenomena::Moderate) sky.heavyOrShowers = false;
  if (row == Phenomena::Heavy) sky.heavyOrShowers = true;
}

void applyDescriptor(SkyCondition& sky, int row) {
  if (row == Phenomena::Shower) sky.heavyOrShowers = true;
  if (row == Phenomena::Thunderstorm) sky.thunderstorm = true;
  if (row == Phenomena::Freezing) sky.freezing = true;
}

void applyPrecipitation(SkyCondition& sky, int row) {
  if (row == Phenomena::Drizzle || row == Phenomena::Rain) {
    sky.rain = true;
  } else if (row != Phenomena::UnknownPrecipitation) {
    sky.snow = true;
  }
}

void applyObscuration(SkyCondition& sky, int row) {
  if (row != Phenomena::Mist && row != Phenomena::Haze && row != Phenomena::Spray) sky.reducedVisibility = true;
}

void applyPhenomenon(SkyCondition& sky, const Phenomena::Data& data) {
  switch (data.category) {
    case Phenomena::IntensityProximity: applyIntensity(sky, data.index); break;
    case Phenomena::Descriptor: applyDescriptor(sky, data.index); break;
    case Phenomena::Precipitation: applyPrecipitation(sky, data.index); break;
    case Phenomena::Obscuration: applyObscuration(sky, data.index); break;
    default: break;
  }
}

bool isNight(const int* time, double longitude) {
  // 15 degrees of longitude make one hour. 06:00 at -120 degrees gives 6 - 8 = -2; fmod keeps the
  // sign, so 24 is added: 22, night. Exactly 8 and 20 count as day.
  double hour = std::fmod(time[1] + time[2] / 60.0 + longitude / 15.0, 24.0);
  if (hour < 0) hour += 24.0;
  return hour < 8.0 || hour > 20.0;
}

void apply(SkyCondition& sky, const WeatherGroup& group, double longitude) {
  switch (group.kind) {
    case WeatherGroup::Wind:
      // A wind with a negative direction leaves both direction and speed as they were.
      if (group.values[0] < 0) return;
      sky.windDirection = static_cast<float>(group.values[0]);
      sky.windSpeed = static_cast<float>(group.speed);
      return;
    case WeatherGroup::Clouds: chooseLayer(sky, group.amount, group.values[0]); return;
    case WeatherGroup::Cavok: sky.ceiling = Ceiling::SkyClear; return;
    case WeatherGroup::IssueTime: sky.night = isNight(group.values, longitude); return;
    case WeatherGroup::Weather:
      for (const Phenomena::Data& data : group.phenomena) applyPhenomenon(sky, data);
      return;
    case WeatherGroup::Visibility:
      if (group.values[0] <= 4999) sky.reducedVisibility = true;
      return;
    default: return;
  }
}

}  // namespace

SkyCondition skyConditionOf(const ReportLines& lines, double longitude) {
  SkyCondition sky;
  for (const auto& line : lines) {
    // The address tells the first line from the others, so line has to stay a reference: a copy
    // would never match.
    const bool reportStart = &line == &lines.front();
    for (const WeatherGroup& group : GroupReader::readLine(line, reportStart, IChartElementReport::METAR)) {
      apply(sky, group, longitude);
    }
  }
  return sky;
}
