// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleHeader.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

namespace {

// Shortest text that reads back as the same double; independent of the locale.
std::string NumberText(Extended v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v));
  return std::string(buffer, result.ptr);
}

[[noreturn]] void Refuse(const RecordReader& reader, const std::string& what) {
  throw RefusedError(reader.Path() + ": " + what);
}

// Whole numbers are written as such while they are exact, otherwise in the shortest form.
std::string CountText(Extended n) {
  if (std::fabs(n) < 9e15L && n == std::nearbyint(n)) return std::to_string(static_cast<long long>(n));
  return NumberText(n);
}

// The line count of a two-variable file, refused outside 1..65535.
std::uint16_t CheckedLineCount(const RecordReader& reader, const char* name, Extended quotient) {
  const Extended count = LineCount(quotient).Count;
  if (!(count >= 1 && count <= static_cast<Extended>(kMaxLineCount)))
    Refuse(reader, std::string(name) + " is " + CountText(count) + "; a file holds 1 to 65535");
  return static_cast<std::uint16_t>(count);
}

}  // namespace

OneVariableHeader ReadOneVariableHeader(RecordReader& reader) {
  reader.Seek(0);
  OneVariableHeader h;
  h.Xmin = reader.Read();
  h.Xmax = reader.Read();
  h.Step = reader.Read();
  h.R = reader.Read();

  const Extended curves = std::fabs(Extended(h.R)) < 1e15L ? Extended(Round(h.R) + 1) : Extended(h.R);
  if (!(curves >= 1 && curves <= kMaxCurveCount))
    Refuse(reader, CountText(curves) + " curves; a file holds 1 to " + std::to_string(kMaxCurveCount));
  h.CurveCount = static_cast<int>(curves);

  // With Xmin above Xmax only the first position is visited, unless a negative step brings x down.
  if (Extended(h.Xmin) <= Extended(h.Xmax)) {
    if (!(Extended(h.Step) > 0)) Refuse(reader, "the step " + NumberText(h.Step) + " never reaches Xmax");
    // The gap between neighbouring Real6 values grows with the magnitude, so if the step moves x at
    // both ends of the interval it moves it everywhere in between.
    for (const Real6 x : {h.Xmin, h.Xmax}) {
      if (Real6(Extended(x) + Extended(h.Step)) == x)
        Refuse(reader, "the step " + NumberText(h.Step) + " is too small to move x at " + NumberText(x));
    }
    const Extended positions = (Extended(h.Xmax) - Extended(h.Xmin)) / Extended(h.Step) + 1;
    const Extended samples = std::floor(positions) * h.CurveCount;
    if (samples > static_cast<Extended>(kMaxSamples))
      Refuse(reader, CountText(samples) + " samples; a file holds at most " + std::to_string(kMaxSamples));
  } else if (Extended(h.Step) < 0) {
    // A negative step that carries x from above Xmax to Xmax or below never passes Xmax again.
    const Extended next = Extended(h.Xmin) + Extended(h.Step);
    if (next >= -kReal6Max && !(Extended(Real6(next)) > Extended(h.Xmax)))
      Refuse(reader, "the step " + NumberText(h.Step) + " never passes Xmax");
  }
  return h;
}

TwoVariableHeader ReadTwoVariableRecords(RecordReader& reader) {
  reader.Seek(0);
  TwoVariableHeader h;
  h.Xmin = reader.Read();
  h.Xmax = reader.Read();
  h.Xdel = reader.Read();
  h.Ymin = reader.Read();
  h.Ymax = reader.Read();
  h.Ydel = reader.Read();
  return h;
}

void CountTwoVariableLines(const RecordReader& reader, TwoVariableHeader& h) {
  h.NX = CheckedLineCount(reader, "NX", DivideBy(Extended(h.Xmax) - Extended(h.Xmin), h.Xdel));
  h.NY = CheckedLineCount(reader, "NY", DivideBy(Extended(h.Ymax) - Extended(h.Ymin), h.Ydel));
  const std::uint64_t samples = std::uint64_t{h.NX} * h.NY;
  if (samples > kMaxSamples)
    Refuse(reader, std::to_string(h.NX) + " x " + std::to_string(h.NY) + " samples; a file holds at most " +
                       std::to_string(kMaxSamples));
}

TwoVariableHeader ReadTwoVariableHeader(RecordReader& reader) {
  TwoVariableHeader h = ReadTwoVariableRecords(reader);
  CountTwoVariableLines(reader, h);
  return h;
}

}  // namespace veltrana
