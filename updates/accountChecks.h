#ifndef VANTREL_ACCOUNTCHECKS_H
#define VANTREL_ACCOUNTCHECKS_H

#include <string>

// What the sign-in and the account creation check before anything is sent to the online service.
// Each gives the message to show, empty when the input may be sent. Texts are UTF-8.

// The account id as typed, without white space and control characters at either end.
std::string trimmedAccountId(const std::string& typed);

// An account id that may sign in: neither it nor the password empty.
std::wstring signInProblem(const std::string& account, const std::string& password);
// An e-mail-like account id (its first '@' neither its first nor its last character, no '/'), a
// password of at least 8 bytes without white space or control characters at either end, typed the
// same twice.
std::wstring newAccountProblem(const std::string& account, const std::string& password, const std::string& repeat);

// The account-deletion page of the site (an address without a closing '/') for the account; the
// id is one URL component, whatever it holds.
std::string accountDeletionAddress(const std::string& site, const std::string& accountId);

#endif
