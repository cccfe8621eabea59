/*
 * Tests typed account data in a fixed order and returns the message for the first rule broken, or
 * an empty text. The checks take the id as given; trimming it is a separate step for the caller.
 */
#include "accountChecks.h"

#include "urlEncoding.h"

namespace {

bool looksLikeEMail(const std::string& account) {
  const size_t at = account.find('@');
  // The npos test must come first, since npos + 1 wraps to 0 and would pass the length test. "a@b"
  // passes with at = 1 and 2 < 3; "a@" fails with 2 < 2.
  return at != std::string::npos && at > 0 && at + 1 < account.size() && account.find('/') == std::string::npos;
}

// White space and control characters as the bytes 0x00 to 0x20; bytes of letters outside ASCII pass.
bool isBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string trimmedAccountId(const std::string& typed) {
  size_t first = 0, last = typed.size();
  while (first < last && isBlankByte(typed[first])) ++first;
  while (last > first && isBlankByte(typed[last - 1])) --last;
  // For blank input first has reached last, so the result is empty.
  return typed.substr(first, last - first);
}

std::wstring signInProblem(const std::string& account, const std::string& password) {
  if (account.empty()) return L"Error: No account id/name given.";
  if (password.empty()) return L"Error: Password must not be empty.";
  return L"";
}

std::wstring newAccountProblem(const std::string& account, const std::string& password, const std::string& repeat) {
  if (!looksLikeEMail(account)) return L"Error: Invalid E-Mail";
  if (password.size() < 8) return L"Error: Password must have at least 8 characters.";
  // front() and back() need a non-empty password, which the length test above ensures.
  if (isBlankByte(password.front()) || isBlankByte(password.back()))
    return L"Error: Password must not have leading or trailing whitespaces.";
  if (password != repeat) return L"Error: Passwords are not equal.";
  return L"";
}

std::string accountDeletionAddress(const std::string& site, const std::string& accountId) {
  return site + "/login/deleteAccount.php?id=" + urlEncoded(accountId);
}
