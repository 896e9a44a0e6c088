// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/WmfToSvg.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <vector>

#include "core/Errors.h"

namespace veltrana {

namespace {

// Destroys the API on every path; the output stream's memory belongs to it.
struct Api {
  wmfAPI* api = nullptr;
  ~Api() {
    if (api) wmf_api_destroy(api);
  }
};

[[noreturn]] void Invalid() { throw Error("Metafile is not valid"); }

// libwmf formats each piece of its SVG into one string buffer, 128 bytes at first; a piece that
// does not fit is formatted again with its argument list already spent, so a text of 127 bytes or
// more came out as stray memory. A buffer that holds the longest text a record can carry (its
// count is 16 bits), with room to spare for the longest run of numbers, makes every first try fit.
constexpr unsigned long kStringBufferBytes = 65535 + 1024;

void MakeRoomForEveryText(wmfAPI* api) {
  void* more = wmf_realloc(api, api->string_buffer.buffer, kStringBufferBytes);
  if (!more || api->err != wmf_E_None) Invalid();
  api->string_buffer.buffer = static_cast<char*>(more);
  api->string_buffer.length = kStringBufferBytes;
}

}  // namespace

std::string WmfToSvg(const std::string& contents, const std::string& fontFolder) {
  // libwmf cannot play any metafile without its fonts; that is the installation's fault.
  CheckMetafileFonts(fontFolder);
  if (contents.empty()) Invalid();
  std::vector<unsigned char> bytes(contents.begin(), contents.end());

  std::string folder = fontFolder;
  char* fontDirs[] = {folder.data(), nullptr};
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  options.fontdirs = fontDirs;
  // No messages on the terminal: a bad file is reported by its result alone.
  const unsigned long flags =
      WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  Api a;
  if (wmf_api_create(&a.api, flags, &options) != wmf_E_None) {
    a.api = nullptr;
    Invalid();
  }
  MakeRoomForEveryText(a.api);
  if (wmf_mem_open(a.api, bytes.data(), static_cast<long>(bytes.size())) != wmf_E_None) Invalid();

  wmfD_Rect bbox{};
  if (wmf_scan(a.api, 0, &bbox) != wmf_E_None) Invalid();

  wmf_svg_t* device = WMF_SVG_GetData(a.api);
  device->out = wmf_stream_create(a.api, nullptr);
  device->Description = const_cast<char*>("Veltrana");
  device->bbox = bbox;
  unsigned int width = 0, height = 0;
  if (wmf_display_size(a.api, &width, &height, 96, 96) != wmf_E_None) Invalid();
  device->width = width;
  device->height = height;
  if (device->width == 0 || device->height == 0) Invalid();

  const wmf_error_t played = wmf_play(a.api, 0, &bbox);
  char* svg = nullptr;
  unsigned long length = 0;
  wmf_stream_destroy(a.api, device->out, &svg, &length);
  if (played != wmf_E_None || !svg || length == 0) Invalid();
  std::string text(svg, length);
  wmf_mem_close(a.api);
  return text;
}

}  // namespace veltrana
