/*
 * Checks by table how the program's directory is worked out from the working directory and
 * argv[0], and that the prefix comparison copes with empty, equal and overlong prefixes.
 */
#include "appHome.h"

#include <gtest/gtest.h>

TEST(AppHome, DirectoryOfTheProgramRelativeToTheWorkingDirectory) {
  struct Case {
    const char* cwd;
    const char* argv0;
    const char* home;
  };
  const Case cases[] = {
      {"/home/u", "/opt/app/bin/prog", "/opt/app/bin/"},
      {"/home/u", "./prog", "/home/u/"},
      {"/home/u", "./bin/prog", "/home/u/bin/"},
      {"/home/u", "bin/prog", "/home/u/bin/"},
      {"/home/u", "prog", "/home/u/"},
      {"/home/u/", "prog", "/home/u/"},
      {"/home/u", ".\\bin\\prog", "/home/u/bin\\"},
      {"/", "/prog", "/"},
      {"/home/u", "", "/home/u/"},
  };
  for (const Case& c : cases) EXPECT_EQ(appHomeFromArgV0(c.cwd, c.argv0), c.home) << c.cwd << " " << c.argv0;
}

TEST(AppHome, PrefixTest) {
  EXPECT_TRUE(isStringPrefixEqual("abc", "ab"));
  EXPECT_TRUE(isStringPrefixEqual("abc", ""));
  EXPECT_TRUE(isStringPrefixEqual("ab", "ab"));
  EXPECT_FALSE(isStringPrefixEqual("a", "ab"));
  EXPECT_FALSE(isStringPrefixEqual("abc", "b"));
}
