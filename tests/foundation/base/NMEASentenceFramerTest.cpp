#include "IAdditionalParser.h"
#include "NMEASentenceFramer.h"
#include "nmeaChecksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class SentenceRecorder : public IAdditionalParser {
 public:
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override {
    sentences.emplace_back(std::vector<std::string>(fields.begin(), fields.end()), checksumOk);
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
  // The digits after the last "*" count, also those of a sentence dropped past its bound.
  const std::string dropped = "$B*" + std::string(NMEASentenceFramer::MAX_SENTENCE_LENGTH - 4, '0') + "41xy";
  // Those of a sentence dropped for its fields before its "*" do not.
  const std::string overlongField =
      "$A*41\n$B," + std::string(NMEASentenceFramer::MAX_FIELD_LENGTH + 1, 'x') + "*00";
  for (const std::string& before : {std::string("$A*00*41\n"), dropped, overlongField}) {
    const auto after = feed(before + "\n$A\n");
    ASSERT_FALSE(after.empty()) << before.substr(0, 10);
    EXPECT_EQ(after.back().first, Fields{"A"});
    EXPECT_TRUE(after.back().second) << before.substr(0, 10);
  }
  // A sentence may follow a line feed without "$".
  const auto next = feed("$X*58\nEVBTN,1,0*4A\n");
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[1].first, (Fields{"EVBTN", "1", "0"}));
}

// The digits after "*" are read as a base-16 number the way strtoul reads it; the checksum of "A"
// is 0x41.
TEST(NMEASentenceFramer, ChecksumDigitsAreReadAsABase16Number) {
  const std::pair<std::string, bool> cases[] = {
      {"41", true},      {"41\r", true}, {"41x", true},   {"041", true}, {" 41", true},
      {"0x41", true},    {"4", false},    {"4G", false},   {"411", false}, {"", false},
      {std::string(40, '0') + "41", true},
  };
  for (const auto& [digits, matches] : cases) {
    const auto sentences = feed("$A*" + digits + "\n");
    ASSERT_FALSE(sentences.empty()) << digits;
    EXPECT_EQ(sentences[0].second, matches) << digits;
  }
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
  const std::string fittingField(NMEASentenceFramer::MAX_FIELD_LENGTH, 'x');
  const std::string withFittingField = appendNMEAChecksum("$D," + fittingField + "*");
  const auto sentences = feed("$A" + commas + "\n$B" + longField + "\n$C" + fitting + "\n" + withFittingField + "\n");
  // The dropped sentences take their line feeds with them; "C" and "D" remain, with the empty
  // sentence between a line feed and the next "$".
  ASSERT_EQ(sentences.size(), 3u);
  EXPECT_EQ(sentences[0].first.size(), NMEASentenceFramer::MAX_FIELD_COUNT);
  EXPECT_EQ(sentences[0].first[0], "C");
  EXPECT_EQ(sentences[2].first, (Fields{"D", fittingField}));
  EXPECT_TRUE(sentences[2].second);
}

namespace {

// What the hook was offered and where the framer answered true, character by character or in
// pieces of a given size through parse.
struct Framing {
  std::vector<std::pair<std::vector<std::string>, bool>> sentences;
  std::vector<size_t> answeredAt;
  bool operator==(const Framing& other) const {
    return sentences == other.sentences && answeredAt == other.answeredAt;
  }
};

// The hook takes sentences with an even number of fields, so that answers show where they fall.
class EvenFieldTaker : public SentenceRecorder {
 public:
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override {
    SentenceRecorder::parse(fields, checksumOk);
    return fields.size() % 2 == 0;
  }
};

Framing frame(const std::string& stream, size_t piece) {
  EvenFieldTaker hook;
  NMEASentenceFramer framer;
  framer.setAdditionalParser(&hook);
  Framing framing;
  if (piece == 0) {
    for (size_t i = 0; i < stream.size(); ++i) {
      if (framer.doStep(stream[i])) framing.answeredAt.push_back(i);
    }
  } else {
    for (size_t offset = 0; offset < stream.size(); offset += piece) {
      const char* next = stream.data() + offset;
      const char* end = stream.data() + std::min(stream.size(), offset + piece);
      while (next < end) {
        if (framer.parse(next, end)) framing.answeredAt.push_back(static_cast<size_t>(next - stream.data()) - 1);
      }
    }
  }
  framing.sentences = hook.sentences;
  return framing;
}

}  // namespace

// Runs of characters are taken as the characters one by one are, whatever the bounds, the noise
// and the way the stream is cut.
TEST(NMEASentenceFramer, RunsAreFramedAsSingleCharactersAre) {
  const size_t fieldLength = NMEASentenceFramer::MAX_FIELD_LENGTH;
  const size_t fieldCount = NMEASentenceFramer::MAX_FIELD_COUNT;
  const size_t sentenceLength = NMEASentenceFramer::MAX_SENTENCE_LENGTH;
  const std::string streams[] = {
      "noise$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n$GPGSA,A,3,04,05,,09,12*3D\r\n",
      "$A*41\n$A\nEVBTN,1,0*4A\n$B**42\n$C*4\n$D*4G\n$E*044\n",
      "$A" + std::string(fieldCount - 1, ',') + "*00\n$B" + std::string(fieldCount, ',') + "*00\n$C,x\n",
      "$A," + std::string(fieldLength, 'x') + ",y\n$B," + std::string(fieldLength + 1, 'x') + "\n$C*43\n",
      "$A" + std::string(fieldLength - 1, 'x') + "\n$B" + std::string(fieldLength, 'x') + "\n",
      "$" + std::string(sentenceLength, 'x') + "\n$" + std::string(sentenceLength - 1, ',') + "*\n$X*58\n",
      "$A" + std::string(sentenceLength / 2, ',') + std::string(sentenceLength, '1') + "$B,1\n",
      "$A,1*" + std::string(sentenceLength, '4') + "\n$A,1\n$" + std::string(sentenceLength - 4, 'a') + "*12\n",
      std::string("\n$\n$,,\n**$$\n\x00\xff$Z,\xff*\x80\n", 21),
  };
  for (const std::string& stream : streams) {
    const Framing single = frame(stream, 0);
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{16}, size_t{63}, stream.size()}) {
      SCOPED_TRACE(testing::Message() << "pieces of " << piece << " from " << stream.substr(0, 40));
      EXPECT_TRUE(frame(stream, piece) == single);
    }
  }
  // Taken sentences are answered where they end.
  EXPECT_EQ(frame(streams[0], 16).answeredAt, std::vector<size_t>{streams[0].size() - 1});
}
