// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A certified least-squares problem of tests/fitting/problems/: its "# key: value" header (model,
// starts, certified coefficients with their standard deviations, rss) and its "x y" rows.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "measured/MeasuredData.h"

namespace veltrana::test {

// A number of the files, read whatever the locale's decimal mark (the tests also run under one
// with a comma).
inline long double FileNumber(const std::string& text) {
  long double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) throw std::runtime_error("not a number: " + text);
  return v;
}

struct CertifiedProblem {
  std::string Name;
  std::map<std::string, std::string> Keys;
  MeasuredData Data;

  // The values of a header line of numbers ("start1: 25 39 41.5 39").
  std::vector<long double> Numbers(const std::string& key) const {
    std::vector<long double> v;
    std::istringstream in(Keys.at(key));
    std::string word;
    while (in >> word) v.push_back(FileNumber(word));
    return v;
  }
  int Parameters() const { return std::stoi(Keys.at("params")); }

  // The model line in the formula grammar: b1..bp are A.., ** is ^, atan is arctan, x is X.
  std::string Formula() const {
    std::string text = Keys.at("model");
    text = text.substr(text.find('=') + 1);
    for (int k = Parameters(); k >= 1; --k)
      text = std::regex_replace(text, std::regex("\\bb" + std::to_string(k) + "\\b"), std::string(1, static_cast<char>('A' + k - 1)));
    text = std::regex_replace(text, std::regex("\\*\\*"), "^");
    text = std::regex_replace(text, std::regex("\\batan\\b"), "arctan");
    text = std::regex_replace(text, std::regex("\\bx\\b"), "X");
    return text;
  }
};

inline CertifiedProblem ReadCertifiedProblem(const std::filesystem::path& file) {
  CertifiedProblem p;
  p.Name = file.stem().string();
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#", 0) == 0) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string key = line.substr(1, colon - 1), value = line.substr(colon + 1);
      key.erase(0, key.find_first_not_of(' '));
      value.erase(0, value.find_first_not_of(' '));
      p.Keys[key] = value;
      continue;
    }
    std::istringstream row(line);
    std::string x, y;
    if (row >> x >> y) {
      p.Data.X.push_back(FileNumber(x));
      p.Data.Y.push_back(FileNumber(y));
    }
  }
  p.Data.Name = file.filename().string();
  return p;
}

// Every problem file of the folder, in the order of their names.
inline std::vector<std::filesystem::path> CertifiedProblemFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace veltrana::test
