// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli picture: a picture file loaded exactly as Open Diagram loads it (the kind from the
// extension, the same limits, the same metafile helper, the same errors), written as the bitmap
// the diagram would then hold: a 24-bit Windows bitmap, or PNG for a name ending in .png.
#include <QImage>

#include <string>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "engine/PictureSaver.h"
#include "pictures/PictureLoader.h"

namespace veltrana::cli {

namespace {
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

int RunPicture(const Args& args) {
  const Options o(args, {"-o"}, {});
  if (o.Positional().size() != 1) throw UsageError("picture needs exactly one picture file");
  const std::string out = o.Require("-o");
  const auto application = EnsureApplication();
  // Both names go to the system byte for byte.
  const QImage picture = LoadPicture(o.Positional().front());
  SavePicture(picture, out, EndsWith(out, ".png") ? "PNG" : "BMP");
  return 0;
}

}  // namespace veltrana::cli
