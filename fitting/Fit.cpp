// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/Fit.h"

namespace veltrana {

FitFailed::FitFailed(const std::string& reason, Extended bestRss) : Error(reason), bestRss_(bestRss) {}

FitResult FitMeasuredData(const FitRequest&, const MeasuredData&, WorkProgress*) {
  throw RefusedError("Fits are not built yet");
}

std::vector<Extended> FitResiduals(const FitModel&, const FitCoefficients&, const MeasuredData&) { return {}; }

}  // namespace veltrana
