// The user data travels to the online service and back: a JSON-RPC service of the test on a
// loopback HTTPS server, whose certificate an authority made for the test signs, reached through
// the program's service client trusting that authority. It keeps packages by account and name,
// and takes a call only with the right password and the answer to the one-time value it gave.

#include "CloudServiceClient.h"
#include "JSONParser.h"
#include "JSONWriter.h"
#include "LoopbackHTTPSServer.h"
#include "SyncDialogFixture.h"
#include "TestCertificateAuthority.h"
#include "nonceAnswer.h"

#include <IGUIEnvironment.h>
#include <curl/curl.h>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

const char* const kSyncServiceSecret = "loopback-secret-4711";

// The request with each escaped U+0000 as the byte it stands for. The program's JSON reader drops
// that escape, but keeps the bytes of a string as they come, so this service reads the program's
// escapes itself and answers with the package's bytes unescaped.
std::string withRawNulBytes(const std::string& json) {
  std::string raw;
  for (size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '\\' && json.compare(i + 1, 5, "u0000") == 0) {
      raw += '\0';
      i += 5;
      continue;
    }
    raw += json[i];
    if (json[i] == '\\' && i + 1 < json.size()) raw += json[++i];
  }
  return raw;
}

// The service's side: one-time values, the check of each call and the stored packages.
class TestUserDataService {
 public:
  LoopbackHTTPSServer::Reply answer(const LoopbackHTTPSServer::Request& request) {
    LoopbackHTTPSServer::Reply reply;
    reply.contentType = "application/json";
    JSONParser parser;
    const std::string body = withRawNulBytes(request.body);
    parser.parse(body.data(), body.size());
    std::unique_ptr<IRPCValue> call(parser.stealResult());
    auto* object = dynamic_cast<ObjectValue*>(call.get());
    auto* method = object ? dynamic_cast<StringValue*>(getObjectField(object, "method", IRPCValue::TYPE_STRING)) : nullptr;
    auto* id = object ? dynamic_cast<IntegerValue*>(getObjectField(object, "id", IRPCValue::TYPE_INTEGER)) : nullptr;
    auto* params = object ? dynamic_cast<ArrayValue*>(getObjectField(object, "params", IRPCValue::TYPE_ARRAY)) : nullptr;
    if (!method || !id) {
      reply.status = 500;
      return reply;
    }
    std::vector<std::string> texts;
    if (params)
      for (IRPCValue* value : params->values) texts.push_back(value && value->getType() == IRPCValue::TYPE_STRING ? static_cast<StringValue*>(value)->value : "");
    ObjectValue answer;
    answer.values["jsonrpc"] = new StringValue("2.0");
    answer.values["id"] = new IntegerValue(id->value);
    answer.values["result"] = resultOf(method->value, texts);
    reply.body = convertRPCValueToJSONString(answer, false);
    return reply;
  }

  std::mutex mutex;
  std::map<std::string, std::string> packages;
  std::string accountPassword = "right";

 private:
  IRPCValue* resultOf(const std::string& method, const std::vector<std::string>& params) {
    std::lock_guard<std::mutex> lock(mutex);
    if (method == "getNonce") {
      nonce = "nonce-" + std::to_string(++nonces);
      return new StringValue(nonce);
    }
    const bool upload = method == "uploadUserData";
    const size_t expected = upload ? 6 : 5;
    // Each value answers once.
    const bool proven = params.size() == expected && params[expected - 2] == nonce &&
                        params[expected - 1] == solveNonceChallenge(nonce, kSyncServiceSecret);
    nonce.clear();
    const bool signedIn = proven && params[0] == "pilot-7" && params[1] == accountPassword;
    if (upload) {
      if (signedIn) packages[params[2]] = params[3];
      return new IntegerValue(signedIn ? 0 : 3);
    }
    auto* result = new ObjectValue();
    const auto found = signedIn ? packages.find(params[2]) : packages.end();
    result->values["resultCode"] = new IntegerValue(!signedIn ? 3 : found == packages.end() ? 1 : 0);
    result->values["content"] = new StringValue(found == packages.end() ? "" : found->second);
    return result;
  }

  std::string nonce;
  int nonces = 0;
};

}  // namespace

// Uploaded and downloaded again, the logbook comes back byte for byte and replaces the local one;
// a password typed for the upload is stored once the service took it.
TEST(SyncService, TheLogbookGoesToTheServiceAndComesBackByteForByte) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  TempDir folder;
  const TestCertificateAuthority authority(folder.path());
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  const TestCertificateAuthority::Identity identity = authority.issue("service", "localhost");
  TestUserDataService userData;
  LoopbackHTTPSServer server(identity.certificate, identity.key,
                             [&](const LoopbackHTTPSServer::Request& request) { return userData.answer(request); });
  ASSERT_TRUE(server.ok());
  {
    std::unique_ptr<CloudServiceClient> client =
        CloudServiceClient::create(server.baseAddress() + "/rpc", authority.certificate());
    ASSERT_NE(client, nullptr);
    irr::IrrlichtDevice* device = logbookUiNullDevice();
    {
      SyncDialogFixture fixture(device);
      fixture.account.id = "pilot-7";
      SyncManager* dialog = fixture.open(client->getRPC(), kSyncServiceSecret);
      fixture.select(SyncManager::LOGBOOK);
      fixture.click("bupload");
      ASSERT_EQ(dialog->getOperation(), SyncManager::UPLOAD_PASSWORD);
      dialog->answerPassword(L"right", true);
      EXPECT_EQ(fixture.boxText(), L"Upload successful.");
      EXPECT_EQ(fixture.account.stored, "right");
      {
        std::lock_guard<std::mutex> lock(userData.mutex);
        EXPECT_EQ(userData.packages["export.logbook"], compressString(threeLoggedFlights));
      }

      fixture.owners[SyncManager::LOGBOOK].text = "changed here";
      dialog->setVisible(true);
      fixture.click("bdownload");
      ASSERT_EQ(dialog->getChoiceButtons().size(), 3u);
      fixture.click(dialog->getChoiceButtons()[0]);
      const auto& imports = fixture.owners[SyncManager::LOGBOOK].imports;
      ASSERT_EQ(imports.size(), 1u);
      EXPECT_EQ(imports[0], std::make_pair(std::string(threeLoggedFlights), false));
      EXPECT_EQ(fixture.boxText(), L"Data has been applied.");

      // The password changed on the service: the stored one is refused and stays until a new one is taken.
      userData.accountPassword = "newer";
      dialog->setVisible(true);
      fixture.click("bdownload");
      fixture.click(dialog->getChoiceButtons()[1]);
      EXPECT_EQ(fixture.boxText(), L"Wrong account id or password.");
      EXPECT_EQ(dialog->getOperation(), SyncManager::DOWNLOAD_PASSWORD);
      EXPECT_EQ(fixture.account.stored, "right");
      dialog->answerPassword(L"newer", true);
      EXPECT_EQ(fixture.account.stored, "newer");
      EXPECT_EQ(imports.size(), 2u);
      device->getGUIEnvironment()->clear();
    }
    device->drop();
  }
  curl_global_cleanup();
}
