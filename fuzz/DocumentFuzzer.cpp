// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a diagram document: reading refuses them with the program's error or gives a
// document, which is then written and read again and must give the same text. A crash, a hang, a
// sanitizer report or a document that does not read back as itself is a finding.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Errors.h"
#include "engine/DiagramDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrana;
  static const WorkingParameters base = StartedParameters();
  DiagramDocument d;
  try {
    d = ParseDocument(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), base);
  } catch (const Error&) {
    return 0;
  }
  const QByteArray once = DocumentText(d);
  const QByteArray twice = DocumentText(ParseDocument(once, base));
  if (once != twice) std::abort();
  return 0;
}
