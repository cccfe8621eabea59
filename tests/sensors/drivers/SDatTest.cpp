#include "SDatRecords.h"

#include <gtest/gtest.h>

TEST(SDat, RecordLayoutAndChecksum) {
  // Type 5, no payload, warning 0, sequence 7: 0x53 + 0x44 + 0x61 + 0x74 + 0x05 + 0x07 = 376.
  const Bytes record = sdat::record(5, {}, 7);
  EXPECT_EQ(record, (Bytes{0x53, 0x44, 0x61, 0x74, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x00, 0x07}));

  // The checksum byte itself is never summed: whatever it holds, the sum stays.
  Bytes damaged = record;
  for (int value : {0x00, 0x78, 0xFF}) {
    damaged[12] = static_cast<unsigned char>(value);
    EXPECT_EQ(calcCheckSum(damaged.data(), 15, 12), 0x78) << value;
  }
  EXPECT_EQ(calcCheckSum(record.data(), 0, 12), 0);
  EXPECT_EQ(calcCheckSum(record.data(), -3, 12), 0);

  // Multi-byte fields are little-endian and cover the payload; the header reads back.
  const Bytes payload{1, 2, 3, 250};
  const Bytes withPayload = sdat::record(0x01020304, payload, 255, -2);
  EXPECT_EQ(Bytes(withPayload.begin() + 4, withPayload.begin() + 12), (Bytes{4, 3, 2, 1, 4, 0, 0, 0}));
  const SDatHeader header = SDatHeader::read(withPayload.data());
  EXPECT_EQ(header.type, 0x01020304);
  EXPECT_EQ(header.length, 4);
  EXPECT_EQ(header.warning, -2);
  EXPECT_EQ(header.sequence, 255);
  unsigned sum = 0;
  for (size_t i = 0; i < withPayload.size(); ++i)
    if (i != 12) sum += withPayload[i];
  EXPECT_EQ(header.checksum, sum % 256);
}
