// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli picture: a picture file loaded exactly as Open Diagram loads it (the kind from the
// extension, the same limits, the same metafile helper, the same errors), written as the bitmap
// the diagram would then hold: a 24-bit Windows bitmap, or PNG for a name ending in .png (in any
// case, as render takes it).
#include <QImage>

#include <string>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "cli/RenderFormats.h"
#include "engine/PictureSaver.h"
#include "pictures/PictureLoader.h"

namespace veltrana::cli {

namespace {

constexpr OptionRow kPictureOptions[] = {
    {"-o", "OUT", "the bitmap to write, PNG for a name ending in .png; - for standard output"},
};

int RunPicture(const Options& o) {
  if (o.Positional().size() != 1) throw UsageError("picture needs exactly one picture file");
  const std::string name = o.Positional().front();
  RefuseOutputOverInput(o.Require("-o"), name);
  OutputFile out(o.Require("-o"));
  const auto application = EnsureApplication();
  // Both names go to the system byte for byte. Every fault of the loader concerns the picture.
  QImage picture;
  ForInput(name, [&] { picture = LoadPicture(name); }, true);
  out.Write([&] { SavePicture(picture, out.Path(), LowerCaseExtension(o.Require("-o")) == "png" ? "PNG" : "BMP"); });
  return 0;
}
}  // namespace

const Subcommand kPicture{"picture", "FILE -o OUT.bmp|OUT.png",
                          "Opens a picture as Open Diagram does and writes the bitmap the diagram would then hold.",
                          kPictureOptions, RunPicture};

}  // namespace veltrana::cli
