/*
 * Checks that a type name must match exactly, with NOT_EDITABLE as the answer for any other text,
 * and that this holds for names taken from parsed descriptors.
 */
#include "SetupValueType.h"
#include "UnicodeCfgParser.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupValueType, NamesMatchExactly) {
  const std::pair<const wchar_t*, SetupValueType::Value> cases[] = {
      {L"INT", SetupValueType::INT},
      {L"DOUBLE", SetupValueType::DOUBLE},
      {L"STRING", SetupValueType::STRING},
      {L"BOOLEAN", SetupValueType::BOOLEAN},
      {L"NOT_EDITABLE", SetupValueType::NOT_EDITABLE},
      {L"ONE_OF", SetupValueType::ONE_OF},
      {L"COLOR_RGB", SetupValueType::COLOR_RGB},
      {L"COLOR_RGBA", SetupValueType::COLOR_RGBA},
      {L"int", SetupValueType::NOT_EDITABLE},
      {L"", SetupValueType::NOT_EDITABLE},
      {L"INT ", SetupValueType::NOT_EDITABLE},
      {L"COLOR_RG", SetupValueType::NOT_EDITABLE},
  };
  for (const auto& c : cases) EXPECT_EQ(SetupValueType::fromName(c.first), c.second) << c.first;
  // The round trip covers the whole enum: a value whose name fromName() does not know would come
  // back as NOT_EDITABLE and fail here.
  for (int i = 0; i < SetupValueType::count; ++i) {
    const auto value = static_cast<SetupValueType::Value>(i);
    EXPECT_EQ(SetupValueType::fromName(SetupValueType::nameOf(value)), value);
  }
}

TEST(SetupValueType, FourthFieldOfADescriptor) {
  UnicodeCfgParser parser(4);
  // The escaped semicolon keeps "Normal;Hovering" inside the third field. Unescaped, it would end
  // the record early and the type would no longer be field 3.
  parser.parse(L"flavor,Flavor:,Normal\\;Hovering,ONE_OF;\nport,Port:,4000, INT;\nname,Name:,x,STRING ;");
  std::vector<SetupValueType::Value> types;
  for (const auto& record : parser.getResult()) types.push_back(SetupValueType::fromName(record[3]));
  // Blanks before a field are the parser's to drop; those after it stay and spoil the name.
  EXPECT_EQ(types, (std::vector<SetupValueType::Value>{SetupValueType::ONE_OF, SetupValueType::INT,
                                                       SetupValueType::NOT_EDITABLE}));
}

}  // namespace
