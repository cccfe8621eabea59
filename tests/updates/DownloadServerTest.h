#ifndef VANTREL_TEST_DOWNLOADSERVERTEST_H
#define VANTREL_TEST_DOWNLOADSERVERTEST_H

#include "LoopbackHTTPSServer.h"
#include "TempDir.h"
#include "TestCertificateAuthority.h"
#include "verifiedTransfer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Tests of downloads against loopback HTTPS servers: an authority the client trusts and a server
// identity it signed, and a stranger authority whose identity no client trusts. Making keys is the
// slow part, so a suite makes them once.
class DownloadServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    folder = new TempDir();
    std::filesystem::create_directories(folder->path() + "/trusted");
    std::filesystem::create_directories(folder->path() + "/stranger");
    authority = new TestCertificateAuthority(folder->path() + "/trusted");
    stranger = new TestCertificateAuthority(folder->path() + "/stranger");
    identity = authority->issue("server", "localhost");
    strangeIdentity = stranger->issue("server", "localhost");
  }
  static void TearDownTestSuite() {
    delete stranger;
    delete authority;
    delete folder;
    curl_global_cleanup();
  }
  void SetUp() override {
    ASSERT_TRUE(authority->ok() && stranger->ok()) << "openssl could not make the test authorities";
  }

  static TransferSecurity trusting() {
    TransferSecurity security;
    security.authorityFile = authority->certificate();
    // The servers answer one connection at a time, so a batch's later transfers wait for their
    // handshake behind the others, longer on a busy machine: the limit only ends a hang.
    security.connectTimeoutSeconds = 60;
    return security;
  }
  // Every request answered with the status and the body.
  static LoopbackHTTPSServer::Handler answerDownload(int status, const std::string& body) {
    return [=](const LoopbackHTTPSServer::Request&) {
      LoopbackHTTPSServer::Reply reply;
      reply.status = status;
      reply.body = body;
      return reply;
    };
  }

  TempDir tmp;
  inline static TempDir* folder = nullptr;
  inline static TestCertificateAuthority* authority = nullptr;
  inline static TestCertificateAuthority* stranger = nullptr;
  inline static TestCertificateAuthority::Identity identity;
  inline static TestCertificateAuthority::Identity strangeIdentity;
};

#endif
