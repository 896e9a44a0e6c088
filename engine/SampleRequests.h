// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sample file of the working parameters: the selected function of the page with its
// coefficients and the sampling ranges.
#include <string>

#include "core/NumberTypes.h"
#include "engine/Parameters.h"
#include "samplefile/SampleFileWriter.h"

namespace veltrana {

// The curve on page XY, the surface on page XYZ, each with its own coefficients.
SampleRequest SampleRequestFor(Page page, const WorkingParameters& p);

// Writes the page's sample file from the working parameters.
void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p,
                     const SamplingOptions& options = {});

}  // namespace veltrana
