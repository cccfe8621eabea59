/*
 * Fills a PushedSensorValues with battery levels, warnings, a range ring and extra values, then
 * checks that one clear() empties all of them.
 */
#include "PushedSensorValues.h"

#include <gtest/gtest.h>

namespace {

// A peer pushed every kind of value; a new load of the sensors must show the hub's own again.
TEST(PushedSensorValues, ClearingForgetsEverythingPushed) {
  PushedSensorValues pushed;
  pushed.setOverrideBatteryLevels({0.5f, 0.25f});
  pushed.setOverrideBatteryWarningLevels({ISensor::MAYBE_WRONG});
  pushed.setOverrideWarningLevels({ISensor::GOOD, ISensor::WRONG});
  FlightData::RangeSpecification ring;
  ring.kind = 1;
  ring.distance = 5000.0;
  pushed.setRangeSpecificationOverride(ring);
  // getExtraData gives access to the stored maps themselves, so these assignments change the
  // object.
  pushed.getExtraData().singleValues["oil"] = {"80", ISensor::GOOD};
  pushed.getExtraData().multiValues["fuel"] = {{0.5f, "40", ISensor::MAYBE_WRONG}};
  // Confirms that values really arrived. Setters that stored nothing would otherwise let the
  // checks after clear() pass.
  ASSERT_EQ(pushed.getOverrideWarningLevels().size(), 2u);
  ASSERT_EQ(pushed.getRangeSpecificationOverride().kind, 1);
  ASSERT_EQ(pushed.getExtraData().singleValues.at("oil").value, "80");

  pushed.clear();
  EXPECT_TRUE(pushed.getOverrideBatteryLevels().empty());
  EXPECT_TRUE(pushed.getOverrideBatteryWarningLevels().empty());
  EXPECT_TRUE(pushed.getOverrideWarningLevels().empty());
  // The ring has no empty state of its own; kind 0 and distance 0.0 are what a cleared one holds.
  EXPECT_EQ(pushed.getRangeSpecificationOverride().kind, 0);
  EXPECT_EQ(pushed.getRangeSpecificationOverride().distance, 0.0);
  EXPECT_TRUE(pushed.getExtraData().singleValues.empty());
  EXPECT_TRUE(pushed.getExtraData().multiValues.empty());
}

}  // namespace
