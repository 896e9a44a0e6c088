// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/JpegReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "core/Errors.h"
#include "pictures/PictureLimits.h"

namespace veltrana {

namespace {

// libjpeg's default error handler ends the process; this one jumps back to the decoder instead.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int code;
};

void OnFatalError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->code = manager->pub.msg_code;
  std::longjmp(manager->jump, 1);
}

// Warnings (a truncated file, say) are not errors: the rest of the picture stays grey.
void OnMessage(j_common_ptr) {}

// A progressive picture's scans each pass over all its blocks, and a few bytes of a scan can say
// "all of them are empty", so a small file can ask for hours of work. The scans are bounded by
// what they cost: kScanBlocks block passes in all (well under a second), and never more than
// kMaxScans, while every ordinary picture (ten scans or so) opens at any size within the limit.
constexpr std::uint64_t kScanBlocks = std::uint64_t{1} << 25;
constexpr std::uint64_t kMaxScans = 1000;
// Not one of libjpeg's numbers: the reader's own refusal.
constexpr int kTooManyScans = -1;

struct ScanLimit {
  jpeg_progress_mgr pub;
  std::uint64_t maxScans;
};

void CheckScans(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  const auto* limit = reinterpret_cast<const ScanLimit*>(info->progress);
  if (std::uint64_t(d->input_scan_number) > limit->maxScans) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->code = kTooManyScans;
    std::longjmp(manager->jump, 1);
  }
}

// The scans a picture of these components may have.
std::uint64_t MaxScans(const jpeg_decompress_struct& info) {
  std::uint64_t blocks = 0;
  for (int c = 0; c < info.num_components; ++c)
    blocks += std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
  return std::clamp<std::uint64_t>(kScanBlocks / std::max<std::uint64_t>(blocks, 1), 1, kMaxScans);
}

// All decoder state lives here, outside the frame that calls setjmp, so nothing with a destructor
// is skipped by the jump and nothing the jump returns to is left indeterminate.
struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager error;
  const std::string* bytes = nullptr;
  std::uint64_t maxPixels = 0;
  QImage image;
  bool tooLarge = false;
  ScanLimit scans{};
};

void StoreRgbRow(const JSAMPLE* in, QRgb* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
}

// Adobe writes CMYK inverted; this is how every common reader treats it.
void StoreCmykRow(const JSAMPLE* in, QRgb* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4) {
    const int k = in[3];
    out[x] = qRgb(in[0] * k / 255, in[1] * k / 255, in[2] * k / 255);
  }
}

// False when libjpeg gave up; d.error.code then holds its message number.
bool Decode(Decoder& d) {
  d.info.err = jpeg_std_error(&d.error.pub);
  d.error.pub.error_exit = OnFatalError;
  d.error.pub.output_message = OnMessage;
  d.error.code = 0;
  if (setjmp(d.error.jump)) return false;

  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(d.bytes->data()),
               static_cast<unsigned long>(d.bytes->size()));
  jpeg_read_header(&d.info, TRUE);
  // Before jpeg_start_decompress, which allocates buffers of the picture's size.
  if (std::uint64_t(d.info.image_width) * d.info.image_height > d.maxPixels) {
    d.tooLarge = true;
    return false;
  }
  d.scans.pub.progress_monitor = CheckScans;
  d.scans.maxScans = MaxScans(d.info);
  d.info.progress = &d.scans.pub;
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&d.info);

  d.image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                   QImage::Format_RGB32);
  if (d.image.isNull()) {
    d.error.code = JERR_OUT_OF_MEMORY;
    return false;
  }
  JSAMPARRAY row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                               d.info.output_width * d.info.output_components, 1);
  while (d.info.output_scanline < d.info.output_height) {
    const int y = static_cast<int>(d.info.output_scanline);
    jpeg_read_scanlines(&d.info, row, 1);
    auto* out = reinterpret_cast<QRgb*>(d.image.scanLine(y));
    if (cmyk)
      StoreCmykRow(row[0], out, d.info.output_width);
    else
      StoreRgbRow(row[0], out, d.info.output_width);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

QImage ReadJpeg(const std::string& bytes, std::uint64_t maxPixels) {
  Decoder d{};
  d.bytes = &bytes;
  d.maxPixels = maxPixels;
  const bool decoded = Decode(d);
  const JDIMENSION width = d.info.image_width, height = d.info.image_height;
  jpeg_destroy_decompress(&d.info);
  if (d.tooLarge) CheckPictureSize(width, height, maxPixels);
  if (!decoded && d.error.code == kTooManyScans) throw Error("JPEG image is not valid");
  if (!decoded) throw Error("JPEG error #" + std::to_string(d.error.code));
  return d.image;
}

}  // namespace veltrana
