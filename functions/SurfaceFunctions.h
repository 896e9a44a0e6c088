// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 8 functions of two variables, entries 18..25 of the function table. None reads elements
// 4..9 of the coefficients.
#include "core/NumberTypes.h"

namespace veltrana {

Real6 PlaneSurface(const Coefficients& c, Real6 x, Real6 y);       // A + B X + C Y
Real6 CosSumSurface(const Coefficients& c, Real6 x, Real6 y);      // A cos(B X) + C cos(D Y)
Real6 CosWaveSurface(const Coefficients& c, Real6 x, Real6 y);     // A cos(B X + C Y + D)
Real6 ExpSumSurface(const Coefficients& c, Real6 x, Real6 y);      // A e^(B X) + C e^(D Y)
Real6 ExpPlaneSurface(const Coefficients& c, Real6 x, Real6 y);    // A e^(B X + C Y + D)
Real6 ParaboloidSurface(const Coefficients& c, Real6 x, Real6 y);  // (X/A)^2 + (Y/B)^2
Real6 SaddleSurface(const Coefficients& c, Real6 x, Real6 y);      // (X/A)^2 - (Y/B)^2
Real6 PaddSurface(const Coefficients& c, Real6 x, Real6 y);        // Y / (1 + B e^(C / X))

}  // namespace veltrana
