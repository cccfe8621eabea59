#include "IAdditionalParser.h"
#include "NMEASentenceFramer.h"
#include "nmeaChecksum.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class SentenceRecorder : public IAdditionalParser {
 public:
  bool parse(const std::vector<std::string>& fields, bool checksumOk) override {
    sentences.emplace_back(fields, checksumOk);
    return answer;
  }
  std::vector<std::pair<std::vector<std::string>, bool>> sentences;
  bool answer = true;
};

std::vector<std::pair<std::vector<std::string>, bool>> feed(const std::string& stream) {
  SentenceRecorder hook;
  NMEASentenceFramer framer;
  framer.setAdditionalParser(&hook);
  for (char c : stream) framer.doStep(c);
  return hook.sentences;
}

using Fields = std::vector<std::string>;

}  // namespace

TEST(NMEAChecksum, XorBetweenDollarAndStar) {
  EXPECT_EQ(calculateNMEAChecksum(""), 0u);
  EXPECT_EQ(calculateNMEAChecksum("$GPXTE,V,A,0,L,N*"), 0x57u);
  EXPECT_EQ(calculateNMEAChecksum("GPXTE,V,A,0,L,N"), 0x57u);
  // Only a leading "$" and a trailing "*" are left out.
  EXPECT_EQ(calculateNMEAChecksum("$A$"), unsigned('A' ^ '$'));
  EXPECT_EQ(calculateNMEAChecksum("*A*"), unsigned('*' ^ 'A'));
  EXPECT_EQ(calculateNMEAChecksum("$\xff*"), 0xffu);
}

TEST(NMEASentenceFramer, SplitsSentencesAndChecksTheirSums) {
  // A sentence is handed on when the next one starts or its line ends.
  const auto sentences = feed("noise$EVBTN,0,1*4A\r\n$EVBTN,0,1*00\r\n$EVROT,2,,1*75\r\n");
  ASSERT_EQ(sentences.size(), 5u);
  EXPECT_EQ(sentences[0].first, (Fields{"EVBTN", "0", "1"}));
  EXPECT_TRUE(sentences[0].second);
  // The line feed starts a sentence of its own, offered empty when the "$" follows.
  EXPECT_EQ(sentences[1].first, Fields{""});
  EXPECT_EQ(sentences[2].first, (Fields{"EVBTN", "0", "1"}));
  EXPECT_FALSE(sentences[2].second);
  EXPECT_EQ(sentences[4].first, (Fields{"EVROT", "2", "", "1"}));
  EXPECT_TRUE(sentences[4].second);
}

TEST(NMEASentenceFramer, LineWithoutChecksumIsComparedWithTheDigitsBefore) {
  const auto sentences = feed("$A*41\n$A\n");
  ASSERT_GE(sentences.size(), 3u);
  EXPECT_TRUE(sentences[0].second);
  EXPECT_EQ(sentences[2].first, Fields{"A"});
  EXPECT_TRUE(sentences[2].second);
  // A sentence may follow a line feed without "$".
  const auto next = feed("$X*58\nEVBTN,1,0*4A\n");
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[1].first, (Fields{"EVBTN", "1", "0"}));
}

TEST(NMEASentenceFramer, OverlongSentenceIsDroppedUntilTheNextDollar) {
  const std::string noise(NMEASentenceFramer::MAX_SENTENCE_LENGTH + 10, ',');
  const auto sentences = feed("$" + noise + "\n$B*42\n");
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0].first, Fields{"B"});
}

TEST(NMEASentenceFramer, RequiredChecksumDigitsFailASentenceWithoutThem) {
  SentenceRecorder hook;
  NMEASentenceFramer framer(true);
  framer.setAdditionalParser(&hook);
  for (char c : std::string("$A*41\n$A\n$A*41\n")) framer.doStep(c);
  // Each line feed also offers the empty sentence that the next "$" ends.
  ASSERT_EQ(hook.sentences.size(), 5u);
  EXPECT_TRUE(hook.sentences[0].second);
  EXPECT_EQ(hook.sentences[2].first, Fields{"A"});
  EXPECT_FALSE(hook.sentences[2].second);
  EXPECT_TRUE(hook.sentences[4].second);
}

TEST(NMEASentenceFramer, TooManyFieldsOrAnOverlongFieldDropTheSentence) {
  const std::string commas(NMEASentenceFramer::MAX_FIELD_COUNT, ',');
  const std::string longField(NMEASentenceFramer::MAX_FIELD_LENGTH + 1, 'x');
  const std::string fitting(NMEASentenceFramer::MAX_FIELD_COUNT - 1, ',');
  const auto sentences = feed("$A" + commas + "\n$B" + longField + "\n$C" + fitting + "\n$D*44\n");
  // The dropped sentences take their line feeds with them; "C" and "D" remain, with the empty
  // sentence between a line feed and the next "$".
  ASSERT_EQ(sentences.size(), 3u);
  EXPECT_EQ(sentences[0].first.size(), NMEASentenceFramer::MAX_FIELD_COUNT);
  EXPECT_EQ(sentences[0].first[0], "C");
  EXPECT_EQ(sentences[2].first, Fields{"D"});
}
