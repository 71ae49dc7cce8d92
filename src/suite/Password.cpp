#include "suite/Password.h"

#include <random>
#include <vector>

#include "suite/SqlText.h"

namespace suite {
namespace {

constexpr std::uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t Rotr(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

class Sha256State {
 public:
  void Update(const std::uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      block_[used_++] = p[i];
      if (used_ == 64) {
        Compress();
        used_ = 0;
      }
    }
    bytes_ += n;
  }
  std::array<std::uint8_t, 32> Final() {
    std::uint64_t bits = bytes_ * 8;
    std::uint8_t pad = 0x80;
    Update(&pad, 1);
    std::uint8_t zero = 0;
    while (used_ != 56) Update(&zero, 1);
    std::uint8_t len[8];
    for (int i = 0; i < 8; ++i) len[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(len, 8);
    std::array<std::uint8_t, 32> out{};
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j)
        out[static_cast<size_t>(4 * i + j)] = static_cast<std::uint8_t>(h_[i] >> (24 - 8 * j));
    return out;
  }

 private:
  void Compress() {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = std::uint32_t(block_[4 * i]) << 24 | std::uint32_t(block_[4 * i + 1]) << 16 |
             std::uint32_t(block_[4 * i + 2]) << 8 | block_[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
      std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
      std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h_[0] += a, h_[1] += b, h_[2] += c, h_[3] += d, h_[4] += e, h_[5] += f, h_[6] += g, h_[7] += h;
  }
  std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::uint8_t block_[64] = {};
  size_t used_ = 0;
  std::uint64_t bytes_ = 0;
};

using Bytes = std::vector<std::uint8_t>;

Bytes AsBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

std::array<std::uint8_t, 32> Hmac(const Bytes& key, const Bytes& message) {
  Bytes k = key;
  if (k.size() > 64) {
    auto d = Sha256(std::string_view(reinterpret_cast<const char*>(k.data()), k.size()));
    k.assign(d.begin(), d.end());
  }
  k.resize(64, 0);
  std::uint8_t ipad[64], opad[64];
  for (int i = 0; i < 64; ++i) ipad[i] = k[size_t(i)] ^ 0x36, opad[i] = k[size_t(i)] ^ 0x5c;
  Sha256State inner;
  inner.Update(ipad, 64);
  inner.Update(message.data(), message.size());
  auto innerDigest = inner.Final();
  Sha256State outer;
  outer.Update(opad, 64);
  outer.Update(innerDigest.data(), innerDigest.size());
  return outer.Final();
}

// PBKDF2-HMAC-SHA256 with one 32-byte block.
std::array<std::uint8_t, 32> Pbkdf2(std::string_view password, const Bytes& salt, int iterations) {
  Bytes key = AsBytes(password);
  Bytes first = salt;
  first.insert(first.end(), {0, 0, 0, 1});
  auto u = Hmac(key, first);
  auto out = u;
  for (int i = 1; i < iterations; ++i) {
    u = Hmac(key, Bytes(u.begin(), u.end()));
    for (size_t j = 0; j < out.size(); ++j) out[j] ^= u[j];
  }
  return out;
}

std::string Hex(const std::uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += digits[p[i] >> 4], s += digits[p[i] & 15];
  return s;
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

}  // namespace

std::array<std::uint8_t, 32> Sha256(std::string_view data) {
  Sha256State s;
  s.Update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  return s.Final();
}

std::string HashPassword(std::string_view password, int iterations) {
  std::random_device rd;
  Bytes salt(16);
  for (auto& b : salt) b = static_cast<std::uint8_t>(rd());
  auto hash = Pbkdf2(password, salt, iterations);
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$" +
         Hex(hash.data(), hash.size());
}

bool CheckPassword(std::string_view password, std::string_view stored) {
  std::string s = Trim(stored);
  if (s.empty()) return true;
  auto parts = Split(s, "$");
  if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
  int iterations = 0;
  for (char c : parts[1]) {
    if (c < '0' || c > '9' || iterations > 10000000) return false;
    iterations = iterations * 10 + (c - '0');
  }
  Bytes salt, expected;
  if (iterations < 1 || !FromHex(parts[2], salt) || !FromHex(parts[3], expected) || expected.size() != 32)
    return false;
  auto hash = Pbkdf2(password, salt, iterations);
  std::uint8_t diff = 0;
  for (size_t i = 0; i < 32; ++i) diff |= static_cast<std::uint8_t>(hash[i] ^ expected[i]);
  return diff == 0;
}

}  // namespace suite
