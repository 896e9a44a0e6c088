// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/ReducedTrig.h"

#include "core/FloatOps.h"

namespace veltrana::trig {

// Each fallback takes the sine or cosine of the unreduced argument and converts to Real6 once,
// after the last extended-precision step.
Real6 LibraryScaledSin(Extended a, Extended u) { return Real6(a * std::sin(u)); }
Real6 LibraryCos(Extended u) { return Real6(std::cos(u)); }
Real6 LibraryScaledTan(Extended a, Extended u) { return Real6(Divide(a * std::sin(u), std::cos(u))); }

}  // namespace veltrana::trig
