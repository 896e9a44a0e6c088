// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture formats, one row each. Save Diagram, Open Diagram and Export Diagram, veltrana-cli
// render and picture, their help, the manual and the completion all take their lists from here, so
// that a new format is one row (and its writer or reader).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrana {

enum class PictureFormat { Png, Svg, Bmp, Pdf, Icon, Jpeg, Emf, Wmf };

// Pixels, or a drawing of paths and text that can be drawn at any size.
enum class PictureKind { Raster, Vector };

struct PictureFormatRow {
  PictureFormat Format;
  std::string_view Name;                     // lower case: --format's value, the help's and the manual's name
  std::array<std::string_view, 2> Extensions;  // lower case, the first the one a name is given; "" for none
  // What a dialog's filter calls it ("PNG pictures" for "PNG pictures (*.png)"); "" keeps it out of
  // the dialogs' filters (a JPEG picture is opened when such a name is typed).
  std::string_view Filter;
  PictureKind Kind;
  bool Written;           // the program writes it (engine/DiagramExport.h)
  bool OpenDiagramReads;  // Open Diagram and picture read it (pictures/PictureLoader.h)
};

// Who takes which rows.
enum class PictureUse {
  Export,       // Export Diagram and render: every format written
  Picture,      // picture: the raster formats written
  SaveDiagram,  // the formats written that Open Diagram reads back
  OpenDiagram,  // the formats read
};

// Every row, in the order the dialogs and the help list them.
std::span<const PictureFormatRow> PictureFormats();
const PictureFormatRow& PictureFormatOf(PictureFormat format);
bool Serves(const PictureFormatRow& row, PictureUse use);
std::vector<const PictureFormatRow*> PictureFormatsFor(PictureUse use);

// The extension of a file name: what follows the last dot of its last part, as given ("" when the
// last part has no dot).
std::string_view NameExtension(std::string_view fileName);
// The row whose extension it is, in either case, or nullptr.
const PictureFormatRow* PictureFormatOfExtension(std::string_view extension);
// The row of a file name's extension, or nullptr.
const PictureFormatRow* PictureFormatOfName(std::string_view fileName);
// The row of a --format name (lower case), or nullptr.
const PictureFormatRow* PictureFormatNamed(std::string_view name);

// The names of a use's formats joined: "png|svg|bmp|pdf" with "|", or in words, "png, svg, bmp or
// pdf" (`last` "or"), each after `before` (".png, .svg ...").
std::string FormatNames(PictureUse use, std::string_view separator);
std::string FormatNamesInWords(PictureUse use, std::string_view before, std::string_view last);
// The extensions of a use's formats in words, each with its dot: ".bmp, .ico, .jpg, .jpeg, ...".
std::string ExtensionsInWords(PictureUse use, std::string_view last);

// A dialog's filter in the pipe form, one entry per format of the use that a dialog lists; an open
// dialog's first entry takes them all ("All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp|...").
std::string DialogFilter(PictureUse use);
// The formats of the entries of a use's dialog filter, in their order (after an open dialog's "All").
std::vector<const PictureFormatRow*> DialogFormats(PictureUse use);

}  // namespace veltrana
