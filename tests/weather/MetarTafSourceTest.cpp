// The internet source against a loopback HTTPS server with a certificate authority of its own.
#include "BoundedWait.h"
#include "LoopbackHTTPSServer.h"
#include "MetarTafSource.h"
#include "TempDir.h"
#include "TestCertificateAuthority.h"

#include <curl/curl.h>
#include <gtest/gtest.h>


namespace {

// Shares one folder, authority and server identity among the tests, while each test makes its own
// servers and sources. That keeps the costly keys common but lets no request or reply pass from
// one test to another.
class MetarTafSourceTest : public ::testing::Test {
 protected:
  // One authority and server identity for the suite: making keys is the slow part.
  static void SetUpTestSuite() {
    // The library's global set-up comes before any source or server exists, and its clean-up comes
    // after the last test.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    folder = new TempDir();
    // The authority is given the folder's path, so the folder is made first and deleted last.
    authority = new TestCertificateAuthority(folder->path());
    identity = authority->issue("server", "localhost");
  }
  static void TearDownTestSuite() {
    delete authority;
    delete folder;
    curl_global_cleanup();
  }

  void SetUp() override {
    // Checked before each test, so that a missing key or certificate is reported as such and not
    // as a puzzling connection failure.
    ASSERT_TRUE(authority->ok()) << "openssl could not make the test authority";
    ASSERT_FALSE(identity.certificate.empty());
  }

  MetarTafSource::Settings settingsFor(const LoopbackHTTPSServer& server, const std::string& authorityFile) {
    MetarTafSource::Settings settings;
    // The client compares this host name with the one in the certificate, so it must be the
    // "localhost" the identity was issued for.
    settings.baseAddress = server.baseAddress("localhost");
    settings.authorityFile = authorityFile;
    settings.connectTimeoutMs = 5000;
    settings.transferTimeoutMs = 5000;
    return settings;
  }

  // Polls as the frame loop does, until the source reports something (bounded).
  static IFISDataSource::Result waitForResult(MetarTafSource& source) {
    IFISDataSource::Result result = IFISDataSource::Nothing;
    // The assignment inside the condition keeps the very result that ended the wait, so no further
    // update() is needed. If the time runs out, the caller gets Nothing and its comparison fails.
    boundedwait::waitUntil([&] { return (result = source.update()) != IFISDataSource::Nothing; });
    return result;
  }

  static TempDir* folder;
  static TestCertificateAuthority* authority;
  static TestCertificateAuthority::Identity identity;
};

TempDir* MetarTafSourceTest::folder = nullptr;
TestCertificateAuthority* MetarTafSourceTest::authority = nullptr;
TestCertificateAuthority::Identity MetarTafSourceTest::identity;

LoopbackHTTPSServer::Handler answer(int status, const std::string& body) {
  // Status and body are captured by value, because the server calls the handler after this
  // function has returned.
  return [=](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
  };
}

TEST_F(MetarTafSourceTest, FetchesAndSplitsTheReportsOfTheAskedAirports) {
  LoopbackHTTPSServer server(identity.certificate, identity.key,
                             answer(200, "EDDF 121150Z 27015KT\n\nTAF EDDF 121100Z 1212/1318 27015KT\n"));
  ASSERT_TRUE(server.ok());
  MetarTafSource source(settingsFor(server, authority->certificate()));
  // Polling an idle source is allowed and reports nothing.
  EXPECT_EQ(source.update(), IFISDataSource::Nothing);
  ASSERT_TRUE(source.requestFISData({{"EDDM", 1}, {"EDDF", 2}}));
  // No update() has run since the first request, so the source still counts as busy.
  EXPECT_FALSE(source.requestFISData({{"EDDF", 2}})) << "a second request while one runs";
  ASSERT_EQ(waitForResult(source), IFISDataSource::ReportsReady);
  const auto reports = source.getLastReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.front()->getIdentifier(), "EDDF");
  EXPECT_EQ(reports.back()->getType(), IChartElementReport::TAF);
  source.clear();
  EXPECT_TRUE(source.getLastReports().empty());
  // A single request at the server shows that the refused one was never sent.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests().front().target,
            "/cgi-bin/data/metar.php?ids=EDDF%2CEDDM&hours=0&order=id%2C-obs&sep=true&taf=true");
  EXPECT_FALSE(source.requestFISData({})) << "nothing to ask";
}

TEST_F(MetarTafSourceTest, AServerWithAWrongCertificateIsRefused) {
  // Signed by an authority the client does not trust, and a certificate for another host name.
  TempDir otherFolder;
  TestCertificateAuthority stranger(otherFolder.path());
  const auto foreign = stranger.issue("foreign", "localhost");
  // Each identity is wrong in one point only: the foreign one has the right host name but an
  // unknown issuer, this one the known issuer but another name. Both checks are thus tested
  // separately.
  const auto otherHost = authority->issue("other", "weather.invalid");
  for (const auto& wrong : {foreign, otherHost}) {
    LoopbackHTTPSServer server(wrong.certificate, wrong.key, answer(200, "EDDF 121150Z 27015KT\n"));
    ASSERT_TRUE(server.ok());
    MetarTafSource source(settingsFor(server, authority->certificate()));
    ASSERT_TRUE(source.requestFISData({{"EDDF", 2}}));
    EXPECT_EQ(waitForResult(source), IFISDataSource::Failed) << wrong.certificate;
    EXPECT_STREQ(source.getLastErrorMessage(),
                 "Error: The weather could not be received: the weather service could not be verified as genuine, so "
                 "nothing was taken from it.")
        << wrong.certificate;
    // The server would have answered with a valid report, so an empty list shows that none of it
    // was taken over.
    EXPECT_TRUE(source.getLastReports().empty());
  }
}

TEST_F(MetarTafSourceTest, ErrorStatusAndTimeOutAreFailures) {
  // The body is a well-formed report on purpose: the status alone must turn the reply into a
  // failure.
  LoopbackHTTPSServer failing(identity.certificate, identity.key, answer(500, "EDDF 121150Z 27015KT\n"));
  MetarTafSource source(settingsFor(failing, authority->certificate()));
  ASSERT_TRUE(source.requestFISData({{"EDDF", 2}}));
  EXPECT_EQ(waitForResult(source), IFISDataSource::Failed);
  EXPECT_STREQ(source.getLastErrorMessage(),
               "Error: The weather could not be received: the weather service is not available (it answered with "
               "status 500). Please try again later.");

  LoopbackHTTPSServer silent(identity.certificate, identity.key, [](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.holdUntilReleased = true;
    return reply;
  });
  MetarTafSource::Settings settings = settingsFor(silent, authority->certificate());
  // With the reply held back, this short limit ends the transfer instead of the 5000 ms set by
  // settingsFor.
  settings.transferTimeoutMs = 300;
  MetarTafSource impatient(settings);
  ASSERT_TRUE(impatient.requestFISData({{"EDDF", 2}}));
  EXPECT_EQ(waitForResult(impatient), IFISDataSource::Failed);
  EXPECT_STREQ(impatient.getLastErrorMessage(),
               "Error: The weather could not be received: the weather service did not answer in time. Please try "
               "again later.");
  silent.release();
  // The source is idle again and takes the next request.
  EXPECT_TRUE(impatient.requestFISData({{"EDDF", 2}}));
}

TEST_F(MetarTafSourceTest, NoServerIsAFailureNotAnEmptyReply) {
  MetarTafSource::Settings settings;
  // A loopback address keeps the attempt on this machine; the test relies on nothing listening at
  // port 1.
  settings.baseAddress = "https://127.0.0.1:1";
  settings.authorityFile = authority->certificate();
  MetarTafSource source(settings);
  // The request is accepted even though nobody answers: it only starts the transfer, and the
  // failure arrives later through update().
  ASSERT_TRUE(source.requestFISData({{"EDDF", 2}}));
  EXPECT_EQ(waitForResult(source), IFISDataSource::Failed);
  // In a pilot's words: no address, no text of the network library.
  EXPECT_STREQ(source.getLastErrorMessage(),
               "Error: The weather could not be received: the weather service cannot be reached. Please check the "
               "internet connection.");
}

}  // namespace
