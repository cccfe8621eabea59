/*
 * Pins the edge cases of the free functions for texts: conversions, classification, path parts,
 * affixes, lists, command line options and the printing of degrees. Nearly every test runs a table
 * of inputs and expected results through one function or a few related ones, and names the failing
 * input. The tests share no state, so each can be changed alone.
 */
#include "stringUtils.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StringUtils, CaseAndByteConversions) {
  // Only ASCII letters change; the two bytes of the UTF-8 letter come through as they were.
  EXPECT_EQ(convertStringToUpper("abc xyz-\xC3\xA9!"), "ABC XYZ-\xC3\xA9!");
  EXPECT_EQ(convertStringToWString("ASCII 09 ~"), L"ASCII 09 ~");
  EXPECT_EQ(convertStringToWString(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
  // Narrowing keeps the low byte of each character, so U+20AC becomes 0xAC and cannot be turned
  // back.
  EXPECT_EQ(convertWStringToString(L"x\u00E9\u20AC"), "x\xE9\xAC");
}

TEST(StringUtils, StripSpaces) {
  // Only the space character is stripped, at both ends; a tab stays and also shields what is
  // behind it.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {{"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\ta ", "\ta"}, {"x", "x"}};
  for (const Case& c : cases) EXPECT_EQ(stripSpaces(c.text), c.expected) << "'" << c.text << "'";
}

TEST(StringUtils, Classification) {
  // True does not promise a value to convert: the empty text passes all three checks and a lone
  // minus the first two. A caller that needs a number has to rule these out itself. Exponents, a
  // plus sign and leading spaces are refused.
  struct Case {
    const char* text;
    bool isDouble, isInteger, isPositive;
  } cases[] = {
      {"", true, true, true},          {"-", true, true, false},      {".", true, false, false},
      {"-.", true, false, false},      {"-1.5", true, false, false},  {"1.2.3", false, false, false},
      {"1e5", false, false, false},    {"+1", false, false, false},   {" 1", false, false, false},
      {"1-2", false, false, false},    {"0", true, true, true},       {"-1", true, true, false},
      {"42", true, true, true},        {"4.", true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isADouble(c.text), c.isDouble) << "'" << c.text << "'";
    EXPECT_EQ(isAnInteger(c.text), c.isInteger) << "'" << c.text << "'";
    EXPECT_EQ(isPositiveInteger(c.text), c.isPositive) << "'" << c.text << "'";
  }
}

TEST(StringUtils, PathParts) {
  // Both kinds of slash separate. stripFile keeps the last separator, so stripFile followed by
  // stripDir gives the path back. stripExt and getExt split at the last dot of the whole path,
  // even one in a folder's name: "dir.d/file" gives "dir" and "d/file".
  struct Case {
    const char* path;
    const char* dir;   // stripDir
    const char* file;  // stripFile
    const char* noExt; // stripExt
    const char* ext;   // getExt
  } cases[] = {
      {"dir/sub/file.txt", "file.txt", "dir/sub/", "dir/sub/file", "txt"},
      {"dir/file.tar.gz", "file.tar.gz", "dir/", "dir/file.tar", "gz"},
      {"dir.d/file", "file", "dir.d/", "dir", "d/file"},
      {"C:\\maps\\a.png", "a.png", "C:\\maps\\", "C:\\maps\\a", "png"},
      {"file.", "file.", "", "file", ""},
      {"file", "file", "", "file", ""},
      {"dir/", "", "dir/", "dir/", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stripDir(c.path), c.dir) << c.path;
    EXPECT_EQ(stripFile(c.path), c.file) << c.path;
    EXPECT_EQ(stripExt(c.path), c.noExt) << c.path;
    EXPECT_EQ(getExt(c.path), c.ext) << c.path;
  }
}

TEST(StringUtils, GlobalAndCleanPaths) {
  for (const char* global : {"/x", "/", "C:\\x", "C:/x"}) EXPECT_TRUE(isGlobalPath(global)) << global;
  // A drive letter makes a path global only with a slash or backslash after its colon.
  for (const char* local : {"C:", "", "x/y", "\\\\server\\x", "C:x"}) EXPECT_FALSE(isGlobalPath(local)) << local;
  // Only runs of forward slashes shrink to one; doubled backslashes and a slash at the end are
  // kept.
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {{"a//b///c", "a/b/c"}, {"//", "/"}, {"a\\\\b", "a\\\\b"}, {"/a/", "/a/"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(cleanPath(c.path), c.expected) << c.path;
}

TEST(StringUtils, PrefixAndSuffix) {
  // An empty affix fits every text, the empty one included, and case matters.
  struct Case {
    const char* text;
    const char* affix;
    bool prefix, suffix;
  } cases[] = {
      {"abc", "", true, true},     {"abc", "abc", true, true}, {"ab", "abc", false, false},
      {"abc", "ab", true, false},  {"abc", "bc", false, true}, {"ABC", "ab", false, false},
      {"", "", true, true},        {"", "a", false, false},    {"a.dat.x", ".dat", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isStringPrefixEqual(std::string(c.text), c.affix), c.prefix) << c.text << " " << c.affix;
    EXPECT_EQ(isStringSuffixEqual(std::string(c.text), c.affix), c.suffix) << c.text << " " << c.affix;
  }
  // Bytes after a zero count too, and wide texts take the same rule.
  EXPECT_FALSE(isStringPrefixEqual(std::string("a\0b", 3), std::string("a\0c", 3)));
  EXPECT_TRUE(isStringSuffixEqual(std::wstring(L"track.dat"), L".dat"));
  EXPECT_FALSE(isStringPrefixEqual(std::wstring(L"\u00e9t\u00e9"), L"e"));
}

TEST(StringUtils, ParentComponents) {
  for (const char* climbing : {"..", "../x", "a/../b", "/data/..", "a//../", "/../"})
    EXPECT_TRUE(hasParentComponent(climbing)) << climbing;
  // Dots climb only as a whole component between forward slashes. A backslash does not separate
  // here, unlike in stripDir and stripFile.
  for (const char* staying : {"", "/", ".", "...", "a..b", "..a/b", "a/b..", "a/.../b", "./x", "a\\..\\b"})
    EXPECT_FALSE(hasParentComponent(staying)) << staying;
}

TEST(StringUtils, SeparatedLists) {
  using Parts = std::list<std::string>;
  // A separator ends a part, so one at the end of the text adds no empty part: "a,,b," gives three
  // parts, not four, and "," gives one.
  struct Case {
    const char* text;
    bool dropEmpty;
    Parts expected;
  } cases[] = {
      {"a,,b,", false, {"a", "", "b"}}, {"a,,b,", true, {"a", "b"}}, {"", false, {}},
      {",", false, {""}},               {",", true, {}},             {",a", false, {"", "a"}},
      {"a,b", false, {"a", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseSeparatedString(c.text, ',', c.dropEmpty), c.expected) << c.text << " " << c.dropEmpty;

  // The template appends to what the container holds; any byte of the separator text separates.
  std::vector<std::string> parts{"kept"};
  parseSeparatedString(parts, "a b;c", " ;", false);
  EXPECT_EQ(parts, (std::vector<std::string>{"kept", "a", "b", "c"}));
  std::vector<std::string> whole;
  // With no separator bytes nothing is split, and the whole text is one part.
  parseSeparatedString(whole, "a,b", "", true);
  EXPECT_EQ(whole, (std::vector<std::string>{"a,b"}));
}

TEST(StringUtils, CommandLineArguments) {
  // The value is the rest of the option's own argument or else the next argument, unless that
  // starts with the option character: "-w -h" counts as found with an empty value. The first match
  // wins. Since "-width" reads as "-w" with the value "idth", no option should begin with the name
  // of another.
  struct Case {
    std::vector<const char*> args;
    bool found;
    const char* result;
  } cases[] = {
      {{"prog", "-w", "800"}, true, "800"},
      {{"prog", "-w800"}, true, "800"},
      {{"prog", "-w", "-h"}, true, ""},
      {{"prog", "-w"}, true, ""},
      {{"prog", "-width"}, true, "idth"},
      {{"prog", "-x", "1"}, false, "dflt"},
      {{"prog", "-", "1"}, false, "dflt"},
      {{"prog", "-w", "1", "-w", "2"}, true, "1"},
      {{}, false, "dflt"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    // Ends the array as main's argv ends; the count passed below leaves this null out.
    argv.push_back(nullptr);
    // Shows that the result is overwritten in each case, also when the option is not found.
    std::string result = "stale";
    EXPECT_EQ(getCommandLineArgument(result, static_cast<int>(c.args.size()), argv.data(), "-w", "dflt", '-'),
              c.found);
    EXPECT_EQ(result, c.result);
  }
  std::string result;
  // A null argv gives the default, whatever the count says.
  EXPECT_FALSE(getCommandLineArgument(result, 3, nullptr, "-w", "dflt", '-'));
  EXPECT_EQ(result, "dflt");

  char* argv[] = {const_cast<char*>("/bin/prog"), const_cast<char*>("-fullscreen"), nullptr};
  EXPECT_TRUE(hasCommandLineArgument(2, argv, "-fullscreen"));
  // The program's own name is searched too, and an argument has to match as a whole.
  EXPECT_TRUE(hasCommandLineArgument(2, argv, "/bin/prog"));
  EXPECT_FALSE(hasCommandLineArgument(2, argv, "-full"));
  EXPECT_FALSE(hasCommandLineArgument(2, argv, nullptr));
  EXPECT_FALSE(hasCommandLineArgument(2, nullptr, "-fullscreen"));
}

TEST(StringUtils, DegreesAndMinutes) {
  // The minutes are the fraction of a degree times 60, to six significant digits: 0.123456 * 60 =
  // 7.40736. Both parts carry the sign, so -0.5 shows it on the minutes alone. 1e20 lies beyond a
  // 64-bit integer, yet its degrees are written out in full.
  struct Case {
    double degrees;
    const char* expected;
  } cases[] = {{47.5, "47  30'"},     {10.123456, "10  7.40736'"}, {-12.5, "-12  -30'"},
               {47.0, "47  0'"},      {-0.5, "0  -30'"},           {359.999, "359  59.94'"},
               {1e20, "100000000000000000000  0'"}};
  for (const Case& c : cases) EXPECT_EQ(LatLongToString(c.degrees), c.expected) << c.degrees;
  // Stays in force to the end of the test, so the same table has to come out with full stops
  // again.
  const DecimalCommaLocale comma;
  for (const Case& c : cases) EXPECT_EQ(LatLongToString(c.degrees), c.expected) << "decimal comma " << c.degrees;
}
