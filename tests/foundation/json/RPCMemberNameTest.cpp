#include "RPCMemberName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Around the longest name kept in the name itself, with bytes that a C string would stop at, and
// long names from the nodes' pool and beyond its share.
const std::vector<std::string> kNames = {"", "a", std::string("a\0b", 3), std::string(15, 'f'), std::string(16, 's'),
                                         std::string(300, 'l') + std::string(1, '\0'), std::string(3000, 'h')};

}  // namespace

TEST(RPCMemberName, KeepsEveryTextWhole) {
  for (const std::string& text : kNames) {
    const RPCMemberName name(text);
    EXPECT_EQ(name.view(), text) << text.size();
    EXPECT_EQ(name.size(), text.size());
    EXPECT_TRUE(name == text && text == name);
    EXPECT_TRUE(name != text + "x" && text + "x" != name);
    if (text.size() > RPCMemberName::inlineBytes) continue;
    // Made from a block that goes on past the text, as a parser reads it.
    const std::string block = text + std::string(RPCMemberName::inlineBytes, '#');
    EXPECT_EQ(RPCMemberName(block.data(), text.size(), RPCMemberName::padded), text) << text.size();
  }
}

// Copies own their text, moves take it over, and assignments between short and long names in
// either direction leave both sides whole (the leak checker sees the long ones freed).
TEST(RPCMemberName, CopiesMovesAndAssignmentsKeepTheirTexts) {
  for (const std::string& first : kNames) {
    for (const std::string& second : kNames) {
      RPCMemberName a(first);
      RPCMemberName b(second);
      RPCMemberName copy(a);
      a = b;
      EXPECT_EQ(a, second);
      EXPECT_EQ(b, second);
      EXPECT_EQ(copy, first);
      RPCMemberName moved(std::move(copy));
      EXPECT_EQ(moved, first);
      b = std::move(moved);
      EXPECT_EQ(b, first);
      const RPCMemberName& self = b;
      b = self;
      EXPECT_EQ(b, first);
    }
  }
}
