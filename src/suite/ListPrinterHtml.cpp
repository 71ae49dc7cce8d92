#include "suite/ListPrinterHtml.h"

#include <fstream>

#include "base/NewFile.h"

namespace suite {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Cell(const char* tag, std::string_view text, bool right, int rowSpan = 1, int colSpan = 1) {
  std::string out = "<";
  out += tag;
  if (right) out += " class=\"num\"";
  if (rowSpan > 1) out += " rowspan=\"" + std::to_string(rowSpan) + "\"";
  if (colSpan > 1) out += " colspan=\"" + std::to_string(colSpan) + "\"";
  out.append(">").append(Escaped(text)).append("</").append(tag).append(">");
  return out;
}

}  // namespace

std::string HtmlOf(const PrintJob& job) {
  const PrintTable& t = job.table;
  auto piece = [&](size_t i) { return i < job.titlePieces.size() ? job.titlePieces[i] : std::string(); };
  std::string h;
  h += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  h += "<title>" + Escaped(piece(0)) + "</title>\n";
  h += "<style>\n"
       "body { font-family: \"SimSun\", \"Songti SC\", serif; font-size: 10.5pt; margin: 1.5em; }\n"
       "h1 { text-align: center; font-size: 16pt; margin: 0 0 0.4em; }\n"
       ".subtitle { text-align: center; margin: 0 0 0.4em; }\n"
       ".subtitle span + span { margin-left: 2em; }\n"
       ".info { display: flex; justify-content: space-between; margin: 0 0 0.3em; }\n"
       "table { border-collapse: collapse; table-layout: fixed; }\n"
       "th, td { border: 1px solid #000; padding: 2px 4px; overflow: hidden; white-space: nowrap; }\n"
       "th { background: #e8e8e8; text-align: center; font-weight: normal; }\n"
       "td.num { text-align: right; }\n"
       "</style>\n</head>\n<body>\n";
  h += "<h1>" + Escaped(piece(0)) + "</h1>\n";
  if (!job.subtitlePieces.empty()) {
    h += "<p class=\"subtitle\">";
    for (const std::string& s : job.subtitlePieces) h += "<span>" + Escaped(s) + "</span>";
    h += "</p>\n";
  }
  h += "<p class=\"info\"><span>单位：" + Escaped(piece(1)) + "</span><span>制表人：" + Escaped(piece(2)) +
       "</span></p>\n";
  h += "<table>\n<colgroup>";
  for (const PrintColumn& c : t.columns) h += "<col style=\"width: " + std::to_string(c.width / 15) + "px\">";
  h += "</colgroup>\n";
  if (!t.header.empty()) {
    h += "<thead>\n";
    for (size_t r = 0; r < t.header.size(); ++r) {
      h += "<tr>";
      for (size_t c = 0; c < t.header[r].size(); ++c) {
        const MergedCells* merge = nullptr;
        for (const MergedCells& m : t.merges) {
          if (m.Contains(int(r), int(c))) merge = &m;
        }
        if (merge && (merge->row1 != int(r) || merge->col1 != int(c))) continue;  // covered by the merge
        int rows = merge ? merge->row2 - merge->row1 + 1 : 1,
            cols = merge ? merge->col2 - merge->col1 + 1 : 1;
        h += Cell("th", t.header[r][c], false, rows, cols);
      }
      h += "</tr>\n";
    }
    h += "</thead>\n";
  }
  h += "<tbody>\n";
  for (const auto& row : t.rows) {
    h += "<tr>";
    for (size_t c = 0; c < row.size(); ++c)
      h += Cell("td", row[c], c < t.columns.size() && t.columns[c].alignRight);
    h += "</tr>\n";
  }
  h += "</tbody>\n</table>\n</body>\n</html>\n";
  return h;
}

HtmlPrintSink::HtmlPrintSink(std::filesystem::path directory) : directory_(std::move(directory)) {}

void HtmlPrintSink::Print(const PrintJob& job) {
  namespace fs = std::filesystem;
  std::string stem = job.printKind != 0 ? "grid-" + std::to_string(job.printKind)
                                        : "print-" + std::to_string(job.reportNumber);
  const std::string page = HtmlOf(job);
  written_.push_back(base::WriteNewFile(directory_, stem, ".html", [&](const fs::path& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    return static_cast<bool>(out);
  }));
}

}  // namespace suite
