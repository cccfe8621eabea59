#ifndef VANTREL_TEST_TESTCERTIFICATEAUTHORITY_H
#define VANTREL_TEST_TESTCERTIFICATEAUTHORITY_H

#include <string>

// A certificate authority made for one test run with the openssl command in a folder of the test,
// and server certificates it signs. Nothing of it is committed or reaches the system's trust store.
class TestCertificateAuthority {
 public:
  // A certificate and its key, as PEM file paths.
  struct Identity {
    std::string certificate;
    std::string key;
  };

  // Makes the authority's key and self-signed certificate in folder; ok() says whether it worked.
  explicit TestCertificateAuthority(const std::string& folder);

  bool ok() const { return made; }
  // The authority's certificate, the file a client trusts.
  const std::string& certificate() const { return authority.certificate; }
  // A server certificate for the host name (and 127.0.0.1) signed by this authority; empty paths
  // when openssl failed.
  Identity issue(const std::string& name, const std::string& hostName) const;

 private:
  std::string folder;
  Identity authority;
  bool made = false;
};

#endif
