#ifndef VANTREL_ISERVICEACCOUNT_H
#define VANTREL_ISERVICEACCOUNT_H

#include <string>

// The user's account on the online service as the sign-in stored it: its id and password.
class IServiceAccount {
 public:
  virtual ~IServiceAccount() = default;
  // Empty when the user has not signed in.
  virtual std::string accountId() const = 0;
  // Empty when none is stored.
  virtual std::string password() const = 0;
  // Stores a password the service has accepted; false when it could not be stored.
  virtual bool storePassword(const std::string& password) = 0;
};

#endif
