#ifndef VANTREL_SERVICEACCOUNT_H
#define VANTREL_SERVICEACCOUNT_H

#include "IServiceAccount.h"

#include <string>

// The account in data/data.ini: "SubId" and "password" in its unnamed section. A password is
// written only with the file made readable by its owner alone, and is never logged.
class ServiceAccount : public IServiceAccount {
 public:
  explicit ServiceAccount(std::string dataIniPath);

  std::string accountId() const override;
  std::string password() const override;
  bool storePassword(const std::string& password) override;

 private:
  std::string path;
};

#endif
