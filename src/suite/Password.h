// Operator passwords: the host stores a salted, memory-hard hash, never the password, in
// Operator.strPasswordHash. The form is libsodium's Argon2id string
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"). Hashes of the earlier form
// "pbkdf2-sha256$iterations$salt-hex$hash-hex" still verify; the login rewrites them in the present form
// (PasswordNeedsRehash).
#pragma once
#include <string>
#include <string_view>

namespace suite {

// A new stored form for the password, with a fresh random salt. Throws std::runtime_error when the
// library cannot hash (out of memory).
std::string HashPassword(std::string_view password);
// True when the password matches the stored form. A blank stored form means the operator has no password:
// any password is accepted. A stored form that cannot be read, or that asks for more work than a login
// may spend, matches nothing.
bool CheckPassword(std::string_view password, std::string_view stored);
// True when the stored form is of the earlier PBKDF2 form and should be rewritten by HashPassword once
// the password has been checked.
bool PasswordNeedsRehash(std::string_view stored);

}  // namespace suite
