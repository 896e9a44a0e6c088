// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sample file of the working parameters: the selected function of the page with its
// coefficients and the sampling ranges.
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "samplefile/SampleFileWriter.h"

namespace veltrana {

// The selected curve on page XY, the surface on page XYZ, each with its own coefficients.
SampleRequest SampleRequestFor(Page page, const WorkingParameters& p);
// On page XY the diagram's curves in their order; page XYZ takes no diagram.
SampleRequest SampleRequestFor(Page page, const WorkingParameters& p, const CurveDiagram& diagram);

// Writes the page's sample file from the working parameters (and the diagram's curves).
void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p,
                     const SamplingOptions& options = {});
void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p, const CurveDiagram& diagram,
                     const SamplingOptions& options = {});

}  // namespace veltrana
