// SPDX-License-Identifier: GPL-2.0-or-later
// The lists of veltrana-cli's manual page that the program's tables make: every block between
// `.\" list: NAME` and `.\" end of list` names in bold exactly the table's entries, in its order.
// The picture formats come from core/PictureFormats.h, the formula functions from
// functions/FormulaFunctions.h, so that a row added to either shows here until the page has it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/PictureFormats.h"
#include "functions/FormulaFunctions.h"

namespace {

using namespace veltrana;
using Words = std::vector<std::string>;

// The arguments of a macro line, in double quotes or separated by blanks.
Words Arguments(const std::string& line) {
  Words args;
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    std::string arg;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      arg = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      // "\ " is a blank inside the argument.
      std::size_t end = i;
      while (end < line.size() && (line[end] != ' ' || line[end - 1] == '\\')) ++end;
      arg = line.substr(i, end - i);
      i = end;
    }
    args.push_back(arg);
  }
  return args;
}

// The text roff shows for an argument: "\-" is a minus, "\&" nothing.
std::string Shown(std::string text) {
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.replace(at, 2, "-");
  for (std::size_t at; (at = text.find("\\&")) != std::string::npos;) text.erase(at, 2);
  return text;
}

// The words set in bold by a line's font macro: all of .B, every other one of .BR (from the first)
// and .RB (from the second); a bold text with "|" between its words gives each of them.
Words BoldWords(const std::string& line) {
  const Words args = Arguments(line);
  Words bold;
  auto take = [&](const std::string& arg) {
    std::stringstream parts(Shown(arg));
    for (std::string part; std::getline(parts, part, '|');)
      if (!part.empty() && part != " ") bold.push_back(part);
  };
  if (line.rfind(".B ", 0) == 0)
    for (const std::string& a : args) take(a);
  else if (line.rfind(".BR ", 0) == 0 || line.rfind(".RB ", 0) == 0)
    for (std::size_t k = line[1] == 'B' ? 0 : 1; k < args.size(); k += 2) take(args[k]);
  return bold;
}

// The bold words of every list of the page, by the list's name, a list of a name that comes again
// once for each time.
std::multimap<std::string, Words> ListsOfThePage() {
  std::ifstream page(VELTRANA_CLI_MANUAL);
  EXPECT_TRUE(page) << VELTRANA_CLI_MANUAL;
  std::multimap<std::string, Words> lists;
  std::string line, name;
  Words words;
  const std::string start = ".\\\" list: ", end = ".\\\" end of list";
  while (std::getline(page, line)) {
    if (line.rfind(start, 0) == 0) {
      name = line.substr(start.size());
      words.clear();
    } else if (line == end) {
      lists.emplace(name, words);
      name.clear();
    } else if (!name.empty()) {
      for (const std::string& w : BoldWords(line)) words.push_back(w);
    }
  }
  EXPECT_TRUE(name.empty()) << "list " << name << " has no end";
  return lists;
}

Words FormatNamesOf(PictureUse use) {
  Words names;
  for (const PictureFormatRow* row : PictureFormatsFor(use)) names.emplace_back(row->Name);
  return names;
}

Words ExtensionsOf(PictureUse use, const std::string& before) {
  Words extensions;
  for (const PictureFormatRow* row : PictureFormatsFor(use))
    for (std::string_view e : row->Extensions)
      if (!e.empty()) extensions.push_back(before + std::string(e));
  return extensions;
}

Words FormulaFunctionNames() {
  Words names;
  for (const FormulaFunction& f : FormulaFunctions()) names.emplace_back(f.Name);
  return names;
}

TEST(ManualLists, NameExactlyTheTablesEntries) {
  const struct {
    const char* list;
    Words expected;
    std::size_t times;
  } cases[] = {
      {"formats", FormatNamesOf(PictureUse::Export), 2},  // the synopsis and --format
      {"format extensions", ExtensionsOf(PictureUse::Export, "."), 1},
      {"read extensions", ExtensionsOf(PictureUse::OpenDiagram, ""), 1},
      {"picture extensions", ExtensionsOf(PictureUse::Picture, "."), 1},
      {"formula functions", FormulaFunctionNames(), 1},
  };
  const auto lists = ListsOfThePage();
  std::size_t checked = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(lists.count(c.list), c.times) << c.list;
    const auto [from, to] = lists.equal_range(c.list);
    for (auto it = from; it != to; ++it, ++checked) EXPECT_EQ(it->second, c.expected) << c.list;
  }
  EXPECT_EQ(checked, lists.size()) << "a list of the page that no table makes";
}

}  // namespace
