#include "common/DbcsString.h"

#include <iconv.h>

#include <vector>

#include "base/Utf8.h"

namespace common {

namespace {

int ByteWidth(std::string_view text, std::size_t i, std::size_t& n) {
  n = base::utf8::CharLength(text, i);
  return static_cast<unsigned char>(text[i]) < 0x80 || n == 1 ? 1 : 2;
}

// Converts between UTF-8 and GBK; false when the text has no form in the target.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string src(in);
  std::vector<char> buf(in.size() * 4 + 8);
  char* ip = src.data();
  size_t il = src.size();
  char* op = buf.data();
  size_t ol = buf.size();
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || il != 0) return false;
  out.assign(buf.data(), op);
  return true;
}

}  // namespace

int StrLen(std::string_view text) {
  return static_cast<int>(base::utf8::DbcsLength(text));
}

std::string StrLeft(std::string_view text, int n) {
  int used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len;
    int w = ByteWidth(text, i, len);
    if (used + w > n) break;
    used += w;
    i += len;
  }
  return std::string(text.substr(0, i));
}

std::string StrRight(std::string_view text, int n) {
  // Character starts and widths from the left, then take from the right.
  std::vector<std::pair<std::size_t, int>> chars;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) chars.emplace_back(i, ByteWidth(text, i, len));
  int used = 0;
  std::size_t start = text.size();
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    if (used + it->second > n) break;
    used += it->second;
    start = it->first;
  }
  return std::string(text.substr(start));
}

int StrCount(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, at + find.size()))
    ++count;
  return count;
}

std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + find.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string HBChr(int keyCode) {
  std::string out;
  if (keyCode >= 0) {
    out += base::utf8::Encode(static_cast<char32_t>(keyCode));
    return out;
  }
  unsigned code = static_cast<unsigned>(keyCode) & 0xFFFF;
  char gbk[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  if (!Convert("UTF-8", "GBK", std::string_view(gbk, 2), out)) return "?";
  return out;
}

int AnsiCode(std::string_view text) {
  if (text.empty()) return 0;
  std::string gbk;
  if (!Convert("GBK", "UTF-8", text.substr(0, base::utf8::CharLength(text, 0)), gbk) || gbk.empty())
    return 63;
  if (gbk.size() == 1) return static_cast<unsigned char>(gbk[0]);
  return (static_cast<unsigned char>(gbk[0]) << 8) | static_cast<unsigned char>(gbk[1]);
}

}  // namespace common
