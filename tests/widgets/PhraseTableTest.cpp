/*
 * Checks how a phrase table turns a key into text: a phrase is cut into fragments at its
 * placeholders, and the arguments are set between them. A key the table lacks is looked up in the
 * fallback passed with the call, and failing that the key itself is returned. Tables come from a
 * list in the code or from a phrase file, and both kinds are asked through the same getPhrase
 * calls.
 */
#include "ConstantLanguagePhrases.h"
#include "TempDir.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Shared by the tests below and constant, so their order does not matter.
const ConstantLanguagePhrases phraseTableBuiltIn({
    {L"Dialog::FOUND", L"Found %s of %s"},
    {L"Dialog::OVERWRITE", L"%s already exists.\nDo you want to overwrite this item?"},
    {L"Dialog::SURE", L"100%% sure"},
    {L"Dialog::ODD", L"50%d"},
    {L"Dialog::END", L"end%"},
    {L"Dialog::TWICE", L"first"},
    {L"Dialog::TWICE", L"second"},
    {L"CANCEL", L"Cancel"},
});

TEST(PhraseTable, PlaceholdersTakeTheArgumentsInOrder) {
  // Three fragments, "Found ", " of " and an empty one, each followed by the argument of the same
  // position. A third argument therefore still lands at the end, a fourth has no fragment to
  // follow, and missing ones leave nothing.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", {L"3", L"5"}, nullptr), L"Found 3 of 5");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", {L"3"}, nullptr), L"Found 3 of ");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", {L"3", L"5", L"7"}, nullptr), L"Found 3 of 57");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", {L"3", L"5", L"7", L"9"}, nullptr), L"Found 3 of 57");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", {}, nullptr), L"Found  of ");
  // Without an argument list only the first fragment is returned, not the whole phrase with gaps.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::FOUND", nullptr), L"Found ");
  // A text that starts with its placeholder has an empty first fragment.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::OVERWRITE", nullptr), L"");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::OVERWRITE", {L"Route 1"}, nullptr),
            L"Route 1 already exists.\nDo you want to overwrite this item?");
}

TEST(PhraseTable, PercentSignsAndRepeatedKeys) {
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::SURE", nullptr), L"100% sure");
  // A percent sign before another letter is dropped and the letter kept; at the very end of a
  // text, as in the next check, it stays.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::ODD", nullptr), L"50d");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::END", nullptr), L"end%");
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::TWICE", nullptr), L"second");
  // Eight entries but seven keys: the later text of a repeated key replaces the earlier.
  EXPECT_EQ(phraseTableBuiltIn.size(), 7u);
}

TEST(PhraseTable, TranslationThenBuiltInThenKey) {
  const ConstantLanguagePhrases german({{L"Dialog::FOUND", L"%s von %s gefunden"}, {L"Dialog::ONLY", L"Nur hier"}});
  EXPECT_EQ(german.getPhrase(L"Dialog::FOUND", {L"3", L"5"}, &phraseTableBuiltIn), L"3 von 5 gefunden");
  EXPECT_EQ(german.getPhrase(L"CANCEL", &phraseTableBuiltIn), L"Cancel");
  // The arguments are filled into the fallback's text too; a key found nowhere comes back without
  // them.
  EXPECT_EQ(german.getPhrase(L"Dialog::OVERWRITE", {L"x"}, &phraseTableBuiltIn),
            L"x already exists.\nDo you want to overwrite this item?");
  EXPECT_EQ(german.getPhrase(L"Dialog::MISSING", {L"x"}, &phraseTableBuiltIn), L"Dialog::MISSING");
  EXPECT_EQ(german.getPhrase(L"Dialog::MISSING", &phraseTableBuiltIn), L"Dialog::MISSING");
  // The fallback's own fallback is never asked.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"Dialog::ONLY", &german), L"Nur hier");
  // The fallback counts for one call: the built-in table was just asked with german behind it, but
  // does not reach it here.
  const ConstantLanguagePhrases third(std::vector<ConstantLanguagePhrases::Phrase>{});
  EXPECT_EQ(third.getPhrase(L"Dialog::ONLY", &phraseTableBuiltIn), L"Dialog::ONLY");
  // Keys match exactly.
  EXPECT_EQ(phraseTableBuiltIn.getPhrase(L"cancel", nullptr), L"cancel");
}

TEST(PhraseTable, ReadFromAPhraseFile) {
  IrrlichtDevice* device = createNullDevice(64, 64);
  ASSERT_NE(device, nullptr);
  TempDir tmp;
  // The doubled backslashes put one into the file, where \n means a line break and \; and \, stand
  // for characters that would otherwise separate. The blank after the first comma is not part of
  // the text.
  const std::string path = tmp.write("phrases.bla",
                                     "Dialog::FOUND, %s von %s gefunden;\n"
                                     "Dialog::MULTI,Zeile 1\\nZeile 2\\; mit Komma\\, Ende;\n"
                                     "KEY ,text;\n");
  const ConstantLanguagePhrases german(device->getFileSystem(), path);
  EXPECT_EQ(german.getPhrase(L"Dialog::FOUND", {L"3", L"5"}, nullptr), L"3 von 5 gefunden");
  EXPECT_EQ(german.getPhrase(L"Dialog::MULTI", nullptr), L"Zeile 1\nZeile 2; mit Komma, Ende");
  // The blank before the separator belongs to the key.
  EXPECT_EQ(german.getPhrase(L"KEY", &phraseTableBuiltIn), L"KEY");
  EXPECT_EQ(german.getPhrase(L"KEY ", nullptr), L"text");

  // A file that is not there gives an empty table, so lookups go on to the fallback.
  const ConstantLanguagePhrases none(device->getFileSystem(), tmp.file("missing.bla"));
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.getPhrase(L"CANCEL", &phraseTableBuiltIn), L"Cancel");
  device->drop();
}

}  // namespace
