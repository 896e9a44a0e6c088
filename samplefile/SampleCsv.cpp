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
    // Every Real6 is a double: the shortest digits that read back as that double, in the C locale.
    used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, v.Value()).ptr - buffer_);
  }
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    if (used_ > 0) sink_(buffer_, used_);
    used_ = 0;
    Sync();
    Report(reader_.Position());
  }
  // The next record from the reader's block, in one pass: false at the end of the file.
  bool Next(Real6& v) {
    if (left_ == 0) {
      Sync();
      left_ = reader_.Buffered(next_);
      if (left_ == 0) return false;
    }
    v = Real6::FromBytes(next_);
    next_ += kRecordSize;
    --left_;
    ++taken_;
    return true;
  }
  // Whether a record follows.
  bool More() {
    if (left_ > 0) return true;
    Sync();
    left_ = reader_.Buffered(next_);
    return left_ > 0;
  }
  // The last piece, and the report that all is done (records the walk passes over included).
  void Finish() {
    Flush();
    Report(reader_.RecordCount());
  }

 private:
  // The reader's position moved on over the records taken from its block.
  void Sync() {
    reader_.Skip(taken_);
    taken_ = 0;
  }
  void Report(std::uint64_t done) {
    if (progress_ && !progress_->Advance(done, reader_.RecordCount())) throw WorkCancelled();
  }

  const CsvSink& sink_;
  RecordReader& reader_;
  WorkProgress* progress_;
  char buffer_[1 << 16];
  std::size_t used_ = 0;
  const std::uint8_t* next_ = nullptr;  // the reader's block from its position plus taken_
  std::size_t left_ = 0, taken_ = 0;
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
    if (!out.More()) break;
    out.Number(x);
    for (int c = 0; c < h.CurveCount; ++c) {
      out.Put(',');
      Real6 v;
      if (out.Next(v)) out.Number(v);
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
      Real6 z;
      if (!out.Next(z)) return;
      out.Number(x);
      out.Put(',');
      out.Number(y);
      out.Put(',');
      out.Number(z);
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
