#include "common/VbText.h"

#include <vector>

#include "base/Utf8.h"

namespace common {

std::string Chr(int code) {
  std::string out;
  out += base::utf8::Encode(static_cast<char32_t>(code < 0 ? 0 : code));
  return out;
}

std::size_t Len(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += base::utf8::CharLength(text, i)) ++n;
  return n;
}

std::string Left(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, base::utf8::Offset(text, n)));
}

std::string Right(std::string_view text, std::size_t n) {
  std::size_t len = Len(text);
  return n >= len ? std::string(text) : std::string(text.substr(base::utf8::Offset(text, len - n)));
}

std::string Mid(std::string_view text, std::size_t start, long length) {
  if (start < 1) start = 1;
  std::size_t b = base::utf8::Offset(text, start - 1);
  std::string_view rest = text.substr(b);
  if (length < 0) return std::string(rest);
  return std::string(rest.substr(0, base::utf8::Offset(rest, static_cast<std::size_t>(length))));
}

std::size_t InStr(std::string_view text, std::string_view find, std::size_t start) {
  if (start < 1) start = 1;
  if (start - 1 > Len(text)) return 0;
  std::size_t hit = text.find(find, base::utf8::Offset(text, start - 1));
  // UTF-8 makes a byte match of whole characters start on a character boundary.
  if (hit == std::string_view::npos) return 0;
  return Len(text.substr(0, hit)) + 1;
}

namespace {

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) out.push_back(base::utf8::Next(s, i));
  return out;
}

// Matches one character against the bracket list starting after '[' at p[k]; k moves past ']'.
// Returns false for the match when the list is not closed (then '[' is taken literally by the caller).
bool MatchList(const std::vector<char32_t>& p, std::size_t& k, char32_t c, bool& closed) {
  std::size_t j = k;
  bool negate = j < p.size() && p[j] == U'!';
  if (negate) ++j;
  bool in = false;
  bool first = true;
  while (j < p.size() && (p[j] != U']' || first)) {
    char32_t lo = p[j];
    if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
      if (c >= lo && c <= p[j + 2]) in = true;
      j += 3;
    } else {
      if (c == lo) in = true;
      ++j;
    }
    first = false;
  }
  closed = j < p.size();
  if (!closed) return false;
  k = j + 1;
  return in != negate;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
  auto t = Decode(text);
  auto p = Decode(pattern);
  std::size_t ti = 0, pi = 0;
  std::size_t starP = std::string::npos, starT = 0;
  while (ti < t.size()) {
    bool advanced = false;
    if (pi < p.size()) {
      char32_t pc = p[pi];
      if (pc == U'*') {
        starP = ++pi;
        starT = ti;
        continue;
      }
      if (pc == U'?') {
        ++pi, ++ti, advanced = true;
      } else if (pc == U'#') {
        if (t[ti] >= U'0' && t[ti] <= U'9') ++pi, ++ti, advanced = true;
      } else if (pc == U'[') {
        std::size_t k = pi + 1;
        bool closed = false;
        bool m = MatchList(p, k, t[ti], closed);
        if (!closed) {
          if (t[ti] == U'[') ++pi, ++ti, advanced = true;
        } else if (m) {
          pi = k, ++ti, advanced = true;
        }
      } else if (pc == t[ti]) {
        ++pi, ++ti, advanced = true;
      }
    }
    if (advanced) continue;
    if (starP == std::string::npos) return false;
    pi = starP;
    ti = ++starT;
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

}  // namespace common
