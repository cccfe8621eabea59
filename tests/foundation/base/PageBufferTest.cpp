#include "PageBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr size_t MIB = 1024 * 1024;

void fill(const PageBuffer& buffer, uint8_t seed) {
  for (size_t i = 0; i < buffer.size(); ++i) buffer.data()[i] = static_cast<char>(seed + i * 7);
}

bool holds(const PageBuffer& buffer, uint8_t seed) {
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (buffer.data()[i] != static_cast<char>(seed + i * 7)) return false;
  }
  return true;
}

}  // namespace

// Sizes on both sides of the heap's limit and of the 2 MiB pages, for both uses: every byte can be
// written and read back, also after the buffer has been moved, and moving frees the old contents.
TEST(PageBuffer, EveryByteIsUsableAndMovesWithTheBuffer) {
  const size_t sizes[] = {1, 4096, PageBuffer::LARGE - 1, PageBuffer::LARGE, 2 * MIB - 1, 2 * MIB, 2 * MIB + 1,
                          4000008, 5 * MIB};
  for (const PageBuffer::Use use : {PageBuffer::BRIEF, PageBuffer::KEPT}) {
    for (const size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", use " << use);
      PageBuffer buffer(size, use);
      ASSERT_EQ(buffer.size(), size);
      ASSERT_FALSE(buffer.empty());
      EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % alignof(std::max_align_t), 0u);
      fill(buffer, static_cast<uint8_t>(size));

      PageBuffer moved(std::move(buffer));
      EXPECT_TRUE(buffer.empty());
      EXPECT_EQ(buffer.data(), nullptr);
      EXPECT_TRUE(holds(moved, static_cast<uint8_t>(size)));

      PageBuffer other(size / 2 + 1, use);
      fill(other, 3);
      other = std::move(moved);
      EXPECT_EQ(other.size(), size);
      EXPECT_TRUE(holds(other, static_cast<uint8_t>(size)));
    }
  }
}

TEST(PageBuffer, NothingAskedIsEmpty) {
  const PageBuffer none(0, PageBuffer::BRIEF);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_TRUE(PageBuffer().empty());
}

// A freed large buffer's memory serves the next buffer of its size, and buffers held at once never
// share memory, whatever was freed before them.
TEST(PageBuffer, FreedMemoryServesTheNextBufferButNeverTwoAtOnce) {
  const size_t sizes[] = {PageBuffer::LARGE, 300000, 2 * MIB + 1, 3 * MIB, 5 * MIB};
  for (const PageBuffer::Use use : {PageBuffer::BRIEF, PageBuffer::KEPT}) {
    for (const size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", use " << use);
      const char* freed = PageBuffer(size, use).data();
      const PageBuffer again(size, use);
      EXPECT_EQ(again.data(), freed);
    }
    std::vector<PageBuffer> held;
    for (size_t round = 0; round < 2; ++round) {
      held.clear();
      for (const size_t size : sizes) held.emplace_back(size, use);
      for (size_t i = 0; i < held.size(); ++i) fill(held[i], static_cast<uint8_t>(i + 1));
      for (size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(holds(held[i], static_cast<uint8_t>(i + 1))) << i;
    }
  }
}
