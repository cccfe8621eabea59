/*
 * Runs the openssl command to make a self-signed authority and the server certificates it signs,
 * all as files in the caller's folder. The constructor records in made whether the authority came
 * out; without it, issue() runs no command and returns empty paths.
 */
#include "TestCertificateAuthority.h"

#include <cstdlib>
#include <fstream>

namespace {

// Only exit status 0 counts as success, so a missing openssl also gives false.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority(const std::string& folder) : folder(folder) {
  authority = {folder + "/ca.pem", folder + "/ca.key"};
  made = run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Vantrel-test-authority -keyout " +
             authority.key + " -out " + authority.certificate +
             " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign");
}

TestCertificateAuthority::Identity TestCertificateAuthority::issue(const std::string& name,
                                                                   const std::string& hostName) const {
  const std::string base = folder + "/" + name;
  const std::string extensions = base + ".ext";
  std::ofstream(extensions) << "subjectAltName=DNS:" << hostName << ",IP:127.0.0.1\n"
                            << "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  // The second command signs the request the first one writes, so a failure stops the chain. The
  // name "web" ends as web.pem and web.key.
  const bool ok =
      made &&
      run("openssl req -newkey rsa:2048 -nodes -subj /CN=" + hostName + " -keyout " + base + ".key -out " + base +
          ".csr") &&
      run("openssl x509 -req -days 2 -in " + base + ".csr -CA " + authority.certificate + " -CAkey " + authority.key +
          " -CAcreateserial -extfile " + extensions + " -out " + base + ".pem");
  return ok ? Identity{base + ".pem", base + ".key"} : Identity{};
}
