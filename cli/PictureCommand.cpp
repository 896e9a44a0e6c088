// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli picture: a picture file loaded exactly as Open Diagram loads it (the kind from the
// extension, the same limits, the same metafile helper, the same errors), written as the bitmap
// the diagram would then hold in the raster format OUT's extension names (in any case, as render
// takes it): a 24-bit Windows bitmap or PNG (core/PictureFormats.h).
#include <QImage>

#include <string>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "cli/RenderFormats.h"
#include "core/PictureFormats.h"
#include "engine/DiagramExport.h"
#include "pictures/PictureLoader.h"

namespace veltrana::cli {

namespace {

const std::string kOutHelp =
    "the picture, " + ExtensionsInWords(PictureUse::Picture, "or") + " by its extension; - a bitmap on standard output";
const OptionRow kPictureOptions[] = {
    {"-o", "OUT", kOutHelp.c_str()},
};
// "FILE -o OUT.png|OUT.bmp"
std::string PictureSynopsis() {
  std::string outs;
  for (const PictureFormatRow* row : PictureFormatsFor(PictureUse::Picture))
    outs += (outs.empty() ? "OUT." : "|OUT.") + std::string(row->Extensions.front());
  return "FILE -o " + outs;
}
const std::string kPictureSynopsis = PictureSynopsis();
const std::string kPicturePurpose = "Opens a picture (" + ExtensionsInWords(PictureUse::OpenDiagram, "or") +
                                    ") as Open Diagram does and writes its bitmap.";

int RunPicture(const Options& o) {
  if (o.Positional().size() != 1) throw UsageError("picture needs exactly one picture file");
  const std::string name = o.Positional().front();
  const PictureFormat format = ChoosePictureFormat(o.Require("-o"));
  RefuseOutputOverInput(o.Require("-o"), name);
  OutputFile out(o.Require("-o"));
  const auto application = EnsureApplication();
  // Both names go to the system byte for byte. Every fault of the loader concerns the picture.
  QImage picture;
  ForInput(name, [&] { picture = LoadPicture(name); }, true);
  out.Write([&] { SavePixels(picture, format, out.Path()); });
  return 0;
}
}  // namespace

const Subcommand kPicture{"picture", kPictureSynopsis.c_str(), kPicturePurpose.c_str(), kPictureOptions, RunPicture};

}  // namespace veltrana::cli
