#include "jpegStreamMarkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(JpegStreamMarkers, FindTheNewestCompletePictureInARegion) {
  const std::string a = "\xFF\xD8" "aa" "\xFF\xD9";
  const std::string b = "\xFF\xD8" "bbbb" "\xFF\xD9";
  const std::string cStart = "\xFF\xD8" "cc";
  struct Case {
    const char* name;
    std::string region;
    uint32_t release;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {"two pictures and the start of a third: the second, up to its end", a + b + cStart,
       uint32_t(a.size() + b.size()), b},
      {"a start marker without end: nothing released", cStart, 0, ""},
      {"junk before a partial picture is released", "xyz" + cStart, 3, ""},
      {"a single byte is released", "\xFF", 1, ""},
      {"an end marker without start: released with everything before", "junk\xFF\xD9" "tail", 6, ""},
      {"an end marker at the start", "\xFF\xD9" "rest", 2, ""},
      {"no marker at all", "plain data", 10, ""},
      {"an empty picture goes to the decoder too", "\xFF\xD8\xFF\xD9", 4, "\xFF\xD8\xFF\xD9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.region.data());
    const JpegRegionStep step = nextJpegStep(bytes, uint32_t(c.region.size()));
    EXPECT_EQ(step.release, c.release);
    EXPECT_EQ(c.region.substr(step.pictureStart, step.pictureLength), c.picture);
  }
}
