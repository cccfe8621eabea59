/*
 * Checks a buffer of fixed size that starts out filled with one value.
 */
#include "FIFOBuffer.h"

#include <gtest/gtest.h>

TEST(FIFOBuffer, NewestFirstAndTheOldestMakesRoom) {
  FIFOBuffer<int> buffer(3, 7);
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(buffer[2], 7);
  for (int v : {1, 2, 3, 4}) buffer.push(v);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[1], 3);
  EXPECT_EQ(buffer[2], 2);
}
