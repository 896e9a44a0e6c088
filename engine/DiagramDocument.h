// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Diagrams kept as documents (*.vltd): small UTF-8 JSON text with a format version that holds
// everything a diagram is made of, so that it can be drawn again: the page, the selected entries of
// both lists with their formulas and coefficients, the curves of page XY (each one's source,
// coefficients, derivative or integral order and legend name), the sampling ranges, the axes and
// the linking, the surface page's view and sections, and the view of page XY; since version 2 also
// the search boxes with Extremum's method and Value's point, so that a document is the whole window;
// since version 3 the data sets of page XY with their points, every number in full: the shortest
// decimal that reads back as the same long double.
//
// Reading checks every field before anything is used: a missing, repeated or wrong field is one
// RefusedError naming it, e.g. `Document field "diagram[1].coefficients": expected 10 numbers`.
// A document holds what the window's boxes hold, sampling ranges the writer serves and axes the
// diagram can draw.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "samplefile/SampleFileWriter.h"

namespace veltrana {

// The version this program writes and the newest it reads; version 1 (without the search boxes
// and Value's point) and version 2 (without data sets) are read too.
constexpr int kDocumentVersion = 3;
// The most measured points a document holds, in all its data sets together.
constexpr std::size_t kMaxDocumentPoints = 1'000'000;
// A document is small but for its points, which take at most 32 bytes a number; anything larger is
// refused before it is read, and a diagram whose document would be larger is not written.
constexpr std::uint64_t kMaxDocumentBytes = std::uint64_t{96} << 20;

struct DiagramDocument {
  Page ThePage = Page::XY;
  // The base parameters with the document's fields set.
  WorkingParameters Params;
  CurveDiagram Diagram;
  std::optional<ViewRanges> View;
  // The version it was read as: a version 1 document holds no search boxes and no Value point.
  int Version = kDocumentVersion;
};

// The document's text. A diagram holding a column of an opened sample file is refused with a
// RefusedError: such a curve is values, not a function that can be kept. So is one whose data sets
// hold more than kMaxDocumentPoints points, or whose text would pass kMaxDocumentBytes.
QByteArray DocumentText(const DiagramDocument& d);

// The document read from its text, every other parameter taken from base.
DiagramDocument ParseDocument(const QByteArray& text, const WorkingParameters& base);

// Reads a document file (a regular file, at most kMaxDocumentBytes) and parses it.
DiagramDocument ReadDocumentFile(const std::string& path, const WorkingParameters& base);

// Writes the page's sample file of the document. A value that cannot be worked out is raised with
// the curve or the surface named before its message ("diagram[2]: Floating point overflow").
void WriteDocumentSamples(const DiagramDocument& d, const std::string& fileName, const SamplingOptions& options = {});

// Saves a document's text (DocumentText, made once: a document of many points is costly to write
// out) under path through the save routine.
void SaveDocumentText(const QByteArray& text, const std::string& path);

}  // namespace veltrana
