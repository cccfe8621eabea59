/*
 * Keeps only the path and opens the ini file anew for each read or write, so a password saved here
 * is what the next password() call reads.
 */
#include "ServiceAccount.h"

#include "IniFile.h"

ServiceAccount::ServiceAccount(std::string dataIniPath) : path(std::move(dataIniPath)) {}

std::string ServiceAccount::accountId() const { return IniFile(path).get("", "SubId"); }

std::string ServiceAccount::password() const { return IniFile(path).get("", "password"); }

// The storage locations beside it stay as they are.
bool ServiceAccount::storePassword(const std::string& password) {
  IniFile data(path);
  data.set("", "password", password);
  return data.saveOwnerOnly(path);
}
