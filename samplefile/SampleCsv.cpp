// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleCsv.h"

#include <charconv>

#include "core/RecordFile.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

namespace {

// Lines collected in a buffer and handed on in large pieces.
class CsvOut {
 public:
  CsvOut(const CsvSink& sink, RecordReader& reader, WorkProgress* progress)
      : sink_(sink), reader_(reader), progress_(progress) {
    Report(0);
  }
  void Text(const char* s) {
    while (*s) Put(*s++);
  }
  void Number(Real6 v) {
    if (used_ + 32 > sizeof buffer_) Flush();
    // Every Real6 is a double, and to_chars with a precision is printf's %.17g in the C locale.
    used_ = static_cast<std::size_t>(
        std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, v.Value(), std::chars_format::general, 17).ptr -
        buffer_);
  }
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    if (used_ > 0) sink_(buffer_, used_);
    used_ = 0;
    Report(reader_.Position());
  }
  // The last piece, and the report that all is done (records the walk passes over included).
  void Finish() {
    Flush();
    Report(reader_.RecordCount());
  }

 private:
  void Report(std::uint64_t done) {
    if (progress_ && !progress_->Advance(done, reader_.RecordCount())) throw WorkCancelled();
  }

  const CsvSink& sink_;
  RecordReader& reader_;
  WorkProgress* progress_;
  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

// Positions as the curve plot visits them: the first always, then while x does not exceed Xmax.
// A group cut short by the end of the file leaves its missing values empty.
void OneVariable(RecordReader& reader, CsvOut& out) {
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  if (h.CurveCount == 1) {
    out.Text("x,y\n");
  } else {
    out.Text("x");
    for (int c = 0; c < h.CurveCount; ++c) out.Text((",y" + std::to_string(c)).c_str());
    out.Put('\n');
  }
  reader.Seek(FirstCurveRecord(0));
  Real6 x = h.Xmin;
  do {
    if (reader.Eof()) break;
    out.Number(x);
    for (int c = 0; c < h.CurveCount; ++c) {
      out.Put(',');
      if (!reader.Eof()) out.Number(reader.Read());
    }
    out.Put('\n');
    x = Real6(x + h.Step);
  } while (x <= h.Xmax);
}

// Rows 0..NX-1 and columns 0..NY-1 as the surface readers address them, up to the end of the file.
void TwoVariables(RecordReader& reader, CsvOut& out) {
  const TwoVariableHeader h = ReadTwoVariableHeader(reader);
  out.Text("x,y,z\n");
  reader.Seek(SampleRecord(0, h.NY, 0));
  Real6 x = h.Xmin;
  for (unsigned i = 0; i < h.NX; ++i) {
    Real6 y = h.Ymin;
    for (unsigned j = 0; j < h.NY; ++j) {
      if (reader.Eof()) return;
      out.Number(x);
      out.Put(',');
      out.Number(y);
      out.Put(',');
      out.Number(reader.Read());
      out.Put('\n');
      y = Real6(y + h.Ydel);
    }
    x = Real6(x + h.Xdel);
  }
}

}  // namespace

void WriteSamplesCsv(const std::string& fileName, Page page, const CsvSink& sink, WorkProgress* progress) {
  RecordReader reader(fileName);
  CsvOut out(sink, reader, progress);
  // What was formatted before a failure is still handed on, as a dump prints it; after a cancel
  // nothing more is.
  try {
    if (page == Page::XY)
      OneVariable(reader, out);
    else
      TwoVariables(reader, out);
  } catch (const WorkCancelled&) {
    throw;
  } catch (...) {
    out.Flush();
    throw;
  }
  out.Finish();
}

}  // namespace veltrana
