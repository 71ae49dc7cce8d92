#include "suite/Password.h"

#include <sodium.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/Text.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

// New hashes take libsodium's interactive cost (64 MiB, 2 passes): a login is interactive, and the
// moderate level (256 MiB, about a second) would weigh on every login of a desktop next to the suite.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// A stored hash may not ask a login for more than these; anything beyond is refused unread. The verifier
// would otherwise spend what the stored text asks for (memory, passes, iterations).
constexpr std::uint64_t kMaxOpsLimit = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr std::uint64_t kMaxMemKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
// Hashes of the earlier form were made with 100,000 rounds; a million take a second or two.
constexpr std::uint64_t kMaxPbkdf2Iterations = 1000000;

constexpr std::string_view kArgon2idPrefix = crypto_pwhash_argon2id_STRPREFIX;
constexpr std::string_view kPbkdf2Prefix = "pbkdf2-sha256$";

void InitSodium() {
  static const int ready = sodium_init();  // thread-safe, idempotent
  if (ready < 0) throw std::runtime_error("the cryptography library cannot start");
}

using Bytes = std::vector<std::uint8_t>;

// A whole decimal number: every character a digit, at least one. Read to its end before any limit is
// applied (a large value saturates instead of wrapping).
bool ParseCount(std::string_view digits, std::uint64_t& out) {
  if (digits.empty()) return false;
  std::uint64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    v = v > (std::numeric_limits<std::uint64_t>::max() - d) / 10 ? std::numeric_limits<std::uint64_t>::max()
                                                                 : v * 10 + d;
  }
  out = v;
  return true;
}

bool FromHex(std::string_view s, Bytes& out) {
  if (s.size() % 2) return false;
  auto val = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = val(s[i]), lo = val(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return true;
}

// PBKDF2-HMAC-SHA256, one 32-byte block, over libsodium's HMAC. The keyed state is made once and copied
// for every round.
void Pbkdf2Sha256(std::string_view password, const Bytes& salt, std::uint64_t iterations,
                  std::uint8_t out[crypto_auth_hmacsha256_BYTES]) {
  crypto_auth_hmacsha256_state keyed;
  crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
  const std::uint8_t blockIndex[4] = {0, 0, 0, 1};
  std::uint8_t u[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state st = keyed;
  crypto_auth_hmacsha256_update(&st, salt.data(), salt.size());
  crypto_auth_hmacsha256_update(&st, blockIndex, sizeof blockIndex);
  crypto_auth_hmacsha256_final(&st, u);
  for (size_t j = 0; j < sizeof u; ++j) out[j] = u[j];
  for (std::uint64_t i = 1; i < iterations; ++i) {
    st = keyed;
    crypto_auth_hmacsha256_update(&st, u, sizeof u);
    crypto_auth_hmacsha256_final(&st, u);
    for (size_t j = 0; j < sizeof u; ++j) out[j] ^= u[j];
  }
  sodium_memzero(&keyed, sizeof keyed);
  sodium_memzero(&st, sizeof st);
  sodium_memzero(u, sizeof u);
}

// The earlier form: "pbkdf2-sha256$iterations$salt-hex$hash-hex" with a 32-byte hash.
bool CheckPbkdf2(std::string_view password, const std::string& stored) {
  auto parts = Split(stored, "$");
  if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
  std::uint64_t iterations = 0;
  if (!ParseCount(parts[1], iterations) || iterations < 1 || iterations > kMaxPbkdf2Iterations) return false;
  Bytes salt, expected;
  if (!FromHex(parts[2], salt) || !FromHex(parts[3], expected) ||
      expected.size() != crypto_auth_hmacsha256_BYTES)
    return false;
  std::uint8_t hash[crypto_auth_hmacsha256_BYTES];
  Pbkdf2Sha256(password, salt, iterations, hash);
  const bool same = sodium_memcmp(hash, expected.data(), sizeof hash) == 0;
  sodium_memzero(hash, sizeof hash);
  return same;
}

// The cost an Argon2id string asks for ("$argon2id$v=19$m=KiB,t=passes,p=lanes$..."), read in whole
// before it is checked against the limits. The rest of the form is checked by the library.
bool Argon2idCostAllowed(std::string_view s) {
  constexpr std::string_view head = "$argon2id$v=19$m=";
  if (s.substr(0, head.size()) != head) return false;
  s.remove_prefix(head.size());
  const size_t end = s.find('$');
  if (end == std::string_view::npos) return false;
  auto fields = Split(s.substr(0, end), ",");
  if (fields.size() != 3 || fields[1].rfind("t=", 0) != 0 || fields[2].rfind("p=", 0) != 0) return false;
  std::uint64_t memKiB = 0, passes = 0, lanes = 0;
  if (!ParseCount(fields[0], memKiB) || !ParseCount(std::string_view(fields[1]).substr(2), passes) ||
      !ParseCount(std::string_view(fields[2]).substr(2), lanes))
    return false;
  return memKiB <= kMaxMemKiB && passes <= kMaxOpsLimit && lanes == 1;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("not enough memory to hash the password");
  return out;
}

bool CheckPassword(std::string_view password, std::string_view stored) {
  std::string s = base::TrimSpace(stored);
  if (s.empty()) return true;
  InitSodium();
  if (s.rfind(kPbkdf2Prefix, 0) == 0) return CheckPbkdf2(password, s);
  if (s.rfind(kArgon2idPrefix, 0) != 0 || s.size() >= crypto_pwhash_STRBYTES || !Argon2idCostAllowed(s))
    return false;
  return crypto_pwhash_str_verify(s.c_str(), password.data(), password.size()) == 0;
}

bool PasswordNeedsRehash(std::string_view stored) {
  return base::TrimSpace(stored).rfind(kPbkdf2Prefix, 0) == 0;
}

}  // namespace suite
