// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/PictureFormats.h"

#include <algorithm>

#include "core/Letters.h"

namespace veltrana {

namespace {

using K = PictureKind;

// PNG first: the export dialog proposes it. Open Diagram's filter lists bitmaps, icons and the two
// metafiles in this order.
constexpr PictureFormatRow kRows[] = {
    {PictureFormat::Png, "png", {"png", ""}, "PNG pictures", K::Raster, true, false},
    {PictureFormat::Svg, "svg", {"svg", ""}, "SVG drawings", K::Vector, true, false},
    {PictureFormat::Bmp, "bmp", {"bmp", ""}, "Bitmaps", K::Raster, true, true},
    {PictureFormat::Pdf, "pdf", {"pdf", ""}, "PDF documents", K::Vector, true, false},
    {PictureFormat::Icon, "ico", {"ico", ""}, "Icons", K::Raster, false, true},
    {PictureFormat::Jpeg, "jpeg", {"jpg", "jpeg"}, "", K::Raster, false, true},
    {PictureFormat::Emf, "emf", {"emf", ""}, "Enhanced Metafiles", K::Vector, false, true},
    {PictureFormat::Wmf, "wmf", {"wmf", ""}, "Metafiles", K::Vector, false, true},
};

// "a, b or c" from the parts.
std::string InWords(const std::vector<std::string>& parts, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The joiner goes before each part but the first, and `last` takes the comma's place before
    // the final one: png, svg, bmp with "or" gives "png, svg or bmp". A single part stands alone,
    // and no parts give an empty text.
    if (i > 0) text += i + 1 == parts.size() ? " " + std::string(last) + " " : ", ";
    text += parts[i];
  }
  return text;
}

std::vector<std::string> Names(PictureUse use, std::string_view before) {
  std::vector<std::string> names;
  for (const PictureFormatRow* row : PictureFormatsFor(use))
    names.push_back(std::string(before) + std::string(row->Name));
  return names;
}

// "*.jpg;*.jpeg"
std::string Patterns(const PictureFormatRow& row) {
  std::string patterns;
  // Each row has two extension slots, so an unused one is empty and must be skipped, or a bare
  // "*." would enter the filter.
  for (std::string_view e : row.Extensions)
    if (!e.empty()) patterns += (patterns.empty() ? "*." : ";*.") + std::string(e);
  return patterns;
}

}  // namespace

std::span<const PictureFormatRow> PictureFormats() { return kRows; }

// Each PictureFormat needs its row in kRows: the search result is dereferenced without a test for
// the end.
const PictureFormatRow& PictureFormatOf(PictureFormat format) {
  return *std::find_if(std::begin(kRows), std::end(kRows),
                       [&](const PictureFormatRow& r) { return r.Format == format; });
}

// SaveDiagram needs both flags, which only the Bmp row sets; Picture leaves Svg and Pdf out as
// vector formats, so Png and Bmp remain.
bool Serves(const PictureFormatRow& row, PictureUse use) {
  switch (use) {
    case PictureUse::Export:
      return row.Written;
    case PictureUse::Picture:
      return row.Written && row.Kind == PictureKind::Raster;
    case PictureUse::SaveDiagram:
      return row.Written && row.OpenDiagramReads;
    case PictureUse::OpenDiagram:
      return row.OpenDiagramReads;
  }
  return false;
}

// The pointers lead into the constant table, so they stay valid for the whole run, and they keep
// its order.
std::vector<const PictureFormatRow*> PictureFormatsFor(PictureUse use) {
  std::vector<const PictureFormatRow*> rows;
  for (const PictureFormatRow& row : kRows)
    if (Serves(row, use)) rows.push_back(&row);
  return rows;
}

std::string_view NameExtension(std::string_view fileName) {
  // Searching for the dot and the slash together stops at whichever comes last: "a.b/plot" stops
  // at the slash and has no extension, "a/plot.tar.PNG" gives "PNG". The result is a view into the
  // caller's text.
  const std::size_t at = fileName.find_last_of("./");
  if (at == std::string_view::npos || fileName[at] != '.') return {};
  return fileName.substr(at + 1);
}

const PictureFormatRow* PictureFormatOfExtension(std::string_view extension) {
  // Without this test an empty extension would equal the unused second slot of the first row, and
  // a name without an extension would pass for Png.
  if (extension.empty()) return nullptr;
  for (const PictureFormatRow& row : kRows)
    for (std::string_view e : row.Extensions)
      if (SameLetters(e, extension)) return &row;
  return nullptr;
}

const PictureFormatRow* PictureFormatOfName(std::string_view fileName) {
  return PictureFormatOfExtension(NameExtension(fileName));
}

const PictureFormatRow* PictureFormatNamed(std::string_view name) {
  // Compared exactly, against the name and not the extensions: "jpeg" finds its row, "JPEG" and
  // "jpg" do not.
  for (const PictureFormatRow& row : kRows)
    if (row.Name == name) return &row;
  return nullptr;
}

std::string FormatNames(PictureUse use, std::string_view separator) {
  std::string text;
  for (const std::string& name : Names(use, "")) text += (text.empty() ? "" : std::string(separator)) + name;
  return text;
}

std::string FormatNamesInWords(PictureUse use, std::string_view before, std::string_view last) {
  return InWords(Names(use, before), last);
}

std::string ExtensionsInWords(PictureUse use, std::string_view last) {
  std::vector<std::string> extensions;
  for (const PictureFormatRow* row : PictureFormatsFor(use))
    for (std::string_view e : row->Extensions)
      if (!e.empty()) extensions.push_back("." + std::string(e));
  return InWords(extensions, last);
}

// DialogFilter builds its entries from this same list, so positions in the two agree, shifted by
// one where an "All" entry comes first.
std::vector<const PictureFormatRow*> DialogFormats(PictureUse use) {
  std::vector<const PictureFormatRow*> rows = PictureFormatsFor(use);
  std::erase_if(rows, [](const PictureFormatRow* row) { return row->Filter.empty(); });
  return rows;
}

std::string DialogFilter(PictureUse use) {
  const std::vector<const PictureFormatRow*> rows = DialogFormats(use);
  std::string filter;
  if (use == PictureUse::OpenDiagram) {
    std::string all;
    // Jpeg has no filter text and is already gone from the rows, so this gives
    // "*.bmp;*.ico;*.emf;*.wmf".
    for (const PictureFormatRow* row : rows) all += (all.empty() ? "" : ";") + Patterns(*row);
    filter = "All (" + all + ")|" + all;
  }
  for (const PictureFormatRow* row : rows) {
    // After an "All" entry even the first row needs the separator; otherwise the filter must not
    // start with one.
    if (!filter.empty()) filter += '|';
    filter += std::string(row->Filter) + " (" + Patterns(*row) + ")|" + Patterns(*row);
  }
  return filter;
}

}  // namespace veltrana
