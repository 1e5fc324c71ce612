#include "core/help/HelpTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/program/AboutText.h"
#include "core/text/StringHelpers.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The first word of a text; words are delimited by white space.
std::string FirstWord(const std::string& text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return text.substr(begin, end - begin);
}

// The whole word as an integer, the base taken from its prefix. A word with
// anything after the number, or beyond the int range, is not an id.
bool WholeInteger(const std::string& word, int& value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long number = std::strtoll(word.c_str(), &end, 0);
  if (end != word.c_str() + word.size() || errno == ERANGE) return false;
  if (number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

bool huIsDialogHelpHeader(const std::string& line) {
  return line.find("Dialog ID") != std::string::npos || line.find("Wiki Page") != std::string::npos;
}

uvo::HelpLineResult huParseDialogHelpLine(const std::string& line, bool online,
                                          const std::string& siteRoot, uvo::HelpTableEntry& entry) {
  const std::size_t link = line.find("<a href=");
  if (link == std::string::npos) return uvo::HelpLineResult::NoEntry;
  const std::size_t open = line.find('"', link);
  if (open == std::string::npos) return uvo::HelpLineResult::NoEntry;
  const std::size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return uvo::HelpLineResult::NoEntry;
  std::string page = line.substr(open + 1, close - open - 1);

  if (online) {
    if (page.empty()) return uvo::HelpLineResult::EmptyPage;
    if (page.find("http") == std::string::npos) {
      page = siteRoot + (page.front() == '/' ? page.substr(1) : page);
    }
  }

  const std::vector<std::string> parts = stSplit(line, "|");
  if (parts.size() < 2) return uvo::HelpLineResult::NoEntry;
  std::string word = FirstWord(parts[1]);
  stReplaceAll(word, "</li>", "");
  stReplaceAll(word, "</ol>", "");

  uvo::HelpTableEntry parsed;
  parsed.page = std::move(page);
  if (WholeInteger(word, parsed.id)) {
    parsed.hasId = true;
  } else {
    parsed.name = std::move(word);
  }
  entry = std::move(parsed);
  return uvo::HelpLineResult::Entry;
}

void huAddDialogHelpEntry(const uvo::HelpTableEntry& entry, uvo::HelpIdTable& ids,
                          uvo::HelpNameTable& names) {
  if (entry.hasId) {
    ids.emplace(entry.id, entry.page);
  } else if (!entry.name.empty()) {
    names.emplace(entry.name, entry.page);
  }
}

std::vector<std::string> huSplitHelpLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n' || c == '\r') {
      lines.push_back(text.substr(start, pos - start));
      if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
      start = pos + 1;
    }
    ++pos;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<uvo::HelpTableEntry> huParseLocalDialogHelpTable(const std::string& text) {
  const std::vector<std::string> lines = huSplitHelpLines(text);
  std::vector<uvo::HelpTableEntry> entries;
  std::size_t i = 0;
  while (i < lines.size() && !huIsDialogHelpHeader(lines[i])) ++i;
  if (i < lines.size()) ++i;  // the header itself

  while (i < lines.size()) {
    std::string row = lines[i++];
    // A paragraph may be broken over several lines.
    if (row.find("<p") != std::string::npos && row.find("</p>") == std::string::npos) {
      while (i < lines.size()) {
        const std::string& next = lines[i++];
        row += next;
        if (next.find("</p>") != std::string::npos) break;
      }
    }
    uvo::HelpTableEntry entry;
    if (huParseDialogHelpLine(row, false, std::string(), entry) == uvo::HelpLineResult::Entry) {
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::string huChmDocumentName(const std::string& page) {
  const std::string marker = wgProductCode() + ":";
  const std::size_t at = page.rfind(marker);
  if (at == std::string::npos) return std::string();
  std::string name = page.substr(at + marker.size());
  const std::size_t percent = name.find('%');
  if (percent != std::string::npos) name.erase(percent);
  for (const char c : std::string("_/\\-:,.")) stRemoveChar(name, c);
  stToLower(name);
  return name + ".htm";
}
