// Downloads against a loopback HTTPS server with a certificate authority of its own.
#include "BoundedWait.h"
#include "DownloadServerTest.h"
#include "FileDownload.h"
#include "downloadTransfers.h"
#include "sha2.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

class DownloadTransfersTest : public DownloadServerTest {
 protected:
  FileDownload::Request requestFor(const LoopbackHTTPSServer& server, const std::string& target,
                                   const std::string& checksum) {
    FileDownload::Request request;
    request.url = server.baseAddress("localhost") + target;
    request.path = tmp.file("installer.bin");
    request.checksum = checksum;
    // Trusts only the suite's own authority, which is what makes the impostor server below fail.
    request.security = trusting();
    return request;
  }
  // Returns false when the bounded wait runs out, so a download that hangs fails the test instead
  // of blocking it.
  static bool waitForDownload(const FileDownload& download) {
    return boundedwait::waitUntil([&] { return download.isFinished(); });
  }
};

const std::string kInstallerBytes(100000, 'i');

TEST_F(DownloadTransfersTest, AVerifiedFileWithItsChecksumIsKept) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, answerDownload(200, kInstallerBytes));
  ASSERT_TRUE(server.ok());
  FileDownload download;
  // Upper case hexadecimal is the same checksum.
  std::string checksum = sha256(kInstallerBytes);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : checksum) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  ASSERT_TRUE(download.start(requestFor(server, "/app/installer.bin", checksum)));
  ASSERT_TRUE(waitForDownload(download));
  EXPECT_TRUE(download.succeeded()) << download.error();
  EXPECT_EQ(kInstallerBytes, TempDir::read(tmp.file("installer.bin")));
  // The .part file must be gone once the download has succeeded.
  EXPECT_FALSE(std::ifstream(tmp.file("installer.bin.part")).good());
  EXPECT_DOUBLE_EQ(1.0, download.progress());
  EXPECT_EQ("/app/installer.bin", server.requests().at(0).target);
}

// Each row leaves one reason to fail. The error page and the impostor come with checksums that
// match their bodies, so only the status 403 and the signature can be what refuses them.
TEST_F(DownloadTransfersTest, FailedDownloadsLeaveNoFile) {
  LoopbackHTTPSServer good(identity.certificate, identity.key, answerDownload(200, kInstallerBytes));
  LoopbackHTTPSServer denying(identity.certificate, identity.key, answerDownload(403, "Access denied."));
  LoopbackHTTPSServer impostor(strangeIdentity.certificate, strangeIdentity.key, answerDownload(200, kInstallerBytes));
  ASSERT_TRUE(good.ok() && denying.ok() && impostor.ok());
  const struct {
    const char* what;
    // A reference, so the servers must outlive the table.
    const LoopbackHTTPSServer& server;
    std::string checksum;
  } cases[] = {
      {"a tampered file", good, sha256("something else")},
      {"no checksum", good, ""},
      {"an HTTP error page", denying, sha256("Access denied.")},
      {"a certificate of another authority", impostor, sha256(kInstallerBytes)},
  };
  for (const auto& c : cases) {
    FileDownload download;
    ASSERT_TRUE(download.start(requestFor(c.server, "/installer.bin", c.checksum)));
    ASSERT_TRUE(waitForDownload(download)) << c.what;
    EXPECT_FALSE(download.succeeded()) << c.what;
    EXPECT_FALSE(download.error().empty()) << c.what;
    EXPECT_FALSE(std::ifstream(tmp.file("installer.bin")).good()) << c.what;
    EXPECT_FALSE(std::ifstream(tmp.file("installer.bin.part")).good()) << c.what;
  }
}

TEST_F(DownloadTransfersTest, ADownloadThatCannotStartFinishesAtOnceAndACancelEndsOne) {
  // The answer is held back until release(), which keeps the transfer running while the second
  // start and the cancel are tried.
  LoopbackHTTPSServer server(identity.certificate, identity.key, [](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.body = "late";
    reply.holdUntilReleased = true;
    return reply;
  });
  ASSERT_TRUE(server.ok());
  FileDownload nowhere;
  FileDownload::Request request = requestFor(server, "/x", sha256("late"));
  request.path = tmp.file("no/such/folder/x");
  // start() returns true although the folder is missing; the failure shows only in the finished
  // download.
  ASSERT_TRUE(nowhere.start(request));
  ASSERT_TRUE(waitForDownload(nowhere));
  EXPECT_FALSE(nowhere.succeeded());

  FileDownload held;
  ASSERT_TRUE(held.start(requestFor(server, "/x", sha256("late"))));
  // Waits until the request has reached the server, so the cancel hits a transfer under way and
  // not one still connecting.
  ASSERT_TRUE(server.waitForRequests(1, 20));
  EXPECT_FALSE(held.start(requestFor(server, "/x", sha256("late")))) << "a second start while one runs";
  held.cancel();
  ASSERT_TRUE(waitForDownload(held));
  EXPECT_FALSE(held.succeeded());
  // Released only after the download has finished, which proves that the cancel ended it and not
  // the answer.
  server.release();
  EXPECT_FALSE(std::ifstream(tmp.file("installer.bin")).good());
}

// Slots of one multi handle, each writing its answer into a string.
class DownloadMultiFixture {
 public:
  DownloadMultiFixture() : multi(curl_multi_init()) {}
  // libcurl wants each easy handle removed from the multi handle before it is cleaned up, and the
  // multi handle cleaned up last. The bodies are members, so they are destroyed after this and
  // stay valid for the transfers.
  ~DownloadMultiFixture() {
    for (CURL* easy : easies) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
  }
  void add(const std::string& url, const TransferSecurity& security) {
    CURL* easy = curl_easy_init();
    // A failed assertion here leaves only add(), not the calling test; the transfer is then
    // missing from the multi handle.
    ASSERT_TRUE(prepareDownloadTransfer(easy, security));
    // Each string has its own allocation, because libcurl keeps its address while the vector may
    // grow and move its elements.
    bodies.push_back(std::make_unique<std::string>());
    // libcurl copies the URL, so the caller may pass a temporary.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DownloadMultiFixture::collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, bodies.back().get());
    curl_multi_add_handle(multi, easy);
    easies.push_back(easy);
  }
  // Called once per chunk, hence the append. Returning any count other than the bytes received
  // would make libcurl abort the transfer.
  static size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
  }
  CURLM* multi;
  std::vector<CURL*> easies;
  std::vector<std::unique_ptr<std::string>> bodies;
};

TEST_F(DownloadTransfersTest, AMultiHandleSucceedsOnlyWhenEveryTransferDid) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, [](const LoopbackHTTPSServer::Request& request) {
    LoopbackHTTPSServer::Reply reply;
    reply.status = request.target == "/missing" ? 404 : 200;
    reply.body = request.target == "/missing" ? "Access denied." : "tile " + request.target;
    return reply;
  });
  ASSERT_TRUE(server.ok());
  {
    DownloadMultiFixture none;
    // With no transfers there is nothing that failed, so the result is true.
    EXPECT_TRUE(performMultiBlocking(none.multi));
  }
  {
    DownloadMultiFixture all;
    for (const char* target : {"/1/0/0.png", "/1/0/1.png", "/1/1/0.png"}) {
      all.add(server.baseAddress("localhost") + target, trusting());
    }
    EXPECT_TRUE(performMultiBlocking(all.multi));
    // Bodies keep the order of the add() calls, so index 1 is the second target.
    EXPECT_EQ("tile /1/0/1.png", *all.bodies[1]);
  }
  {
    DownloadMultiFixture oneMissing;
    oneMissing.add(server.baseAddress("localhost") + "/1/0/0.png", trusting());
    oneMissing.add(server.baseAddress("localhost") + "/missing", trusting());
    // One 404 among two transfers makes the whole result false.
    EXPECT_FALSE(performMultiBlocking(oneMissing.multi));
    EXPECT_EQ("", *oneMissing.bodies[1]) << "an error page is never taken as a tile";
  }
  {
    // A server whose certificate no trusted authority signed.
    DownloadMultiFixture refused;
    TransferSecurity system = trusting();
    // The server is the same as before; only the authority the client trusts is swapped, so the
    // handshake is what fails.
    system.authorityFile = stranger->certificate();
    refused.add(server.baseAddress("localhost") + "/1/0/0.png", system);
    EXPECT_FALSE(performMultiBlocking(refused.multi));
  }
}

}  // namespace
