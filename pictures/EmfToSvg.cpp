// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/EmfToSvg.h"

#include <emf2svg.h>

#include <cstdlib>
#include <vector>

#include "core/Errors.h"

namespace veltrana {

std::string EmfToSvg(const std::string& contents) {
  // The converter wants a writable buffer.
  std::vector<char> bytes(contents.begin(), contents.end());
  generatorOptions options{};
  options.nameSpace = nullptr;
  options.verbose = false;
  // The converter's EMF+ part writes strings of its own into the markup; the plain records that
  // every EMF+ file carries beside it are drawn instead.
  options.emfplus = false;
  options.svgDelimiter = true;
  // Zero keeps the size the metafile's header gives.
  options.imgWidth = 0;
  options.imgHeight = 0;
  char* svg = nullptr;
  std::size_t length = 0;
  const int ok = bytes.empty() ? 0 : emf2svg(bytes.data(), bytes.size(), &svg, &length, &options);
  std::string text;
  if (svg) {
    text.assign(svg, length);
    std::free(svg);
  }
  if (ok != 1 || text.empty()) throw Error("Metafile is not valid");
  return text;
}

}  // namespace veltrana
