// Operator passwords: the host stores a salted, stretched hash (PBKDF2 with HMAC-SHA-256), never the
// password, in Operator.strPasswordHash: "pbkdf2-sha256$iterations$salt-hex$hash-hex".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

std::array<std::uint8_t, 32> Sha256(std::string_view data);
// A new stored form for the password, with a fresh random salt.
std::string HashPassword(std::string_view password, int iterations = 100000);
// True when the password matches the stored form. A blank stored form means the operator has no password:
// any password is accepted. A stored form that cannot be read matches nothing.
bool CheckPassword(std::string_view password, std::string_view stored);

}  // namespace suite
