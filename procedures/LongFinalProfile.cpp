/*
 * Builds a straight-in final to the dialog's runway: the distance given to the constructor names
 * the profile, and create takes the fix from the dialog's values through fixOf.
 */
#include "LongFinalProfile.h"

#include "FinalApproach.h"

namespace {

constexpr double FALLBACK_DISTANCE_NM = 0.1;

}  // namespace

LongFinalProfile::LongFinalProfile(unsigned distance)
    : AApproachProfile(std::to_wstring(distance) + L"NM Final", distance) {}

std::unique_ptr<AApproach> LongFinalProfile::create(const ApproachServices& services,
                                                    const ApproachDialogValues& values,
                                                    IProcedureFactory* factory) const {
  return FinalApproach::make(services, values.runway, fixOf(values, FALLBACK_DISTANCE_NM), factory);
}
