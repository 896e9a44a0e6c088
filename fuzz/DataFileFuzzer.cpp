// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a data file, read with a few choices of columns: the reader either refuses the
// text with one message that names it, or gives points that keep its promises (as many X as Y, a
// standard deviation for each point when one is chosen, every value finite, every deviation > 0).
// The same text with CR LF line ends must read to the same points or the same message. A crash, a
// hang, a broken promise or a sanitizer report is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "measured/MeasuredData.h"

namespace {

using namespace veltrana;

void Check(const MeasuredData& data, const DataColumns& columns) {
  if (data.Size() == 0 || data.Y.size() != data.Size()) std::abort();
  if (data.Sigma.size() != (columns.Sigma > 0 ? data.Size() : 0)) std::abort();
  for (std::size_t i = 0; i < data.Size(); ++i) {
    if (!std::isfinite(data.X[i]) || !std::isfinite(data.Y[i])) std::abort();
    if (data.Weighted() && !(std::isfinite(data.Sigma[i]) && data.Sigma[i] > 0)) std::abort();
  }
}

// The points as bytes, or the message.
std::string Outcome(std::string_view text, const DataColumns& columns) {
  try {
    const MeasuredData data = ParseMeasuredData(text, "fuzz.txt", columns);
    Check(data, columns);
    std::string bytes;
    for (const auto* v : {&data.X, &data.Y, &data.Sigma})
      bytes.append(reinterpret_cast<const char*>(v->data()), v->size() * sizeof(Extended));
    for (const std::string& name : data.ColumnNames) bytes += name + '\n';
    return bytes;
  } catch (const Error& e) {
    if (std::string_view(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
    return std::string("error: ") + e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string crlf;
  const bool plain = text.find('\r') == std::string_view::npos;
  if (plain)
    for (const char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
  for (const DataColumns columns : {DataColumns{1, 2, 0}, DataColumns{2, 1, 3}, DataColumns{3, 3, 1}}) {
    const std::string outcome = Outcome(text, columns);
    if (plain && Outcome(crlf, columns) != outcome) std::abort();
  }
  return 0;
}
