// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rows of the live coefficients window: the coefficients that the function selected on the
// page shown reads, the polynomial's from the degree in its grid's cell A.
namespace veltrana {

class TForm1;

// Bit i for row i (A is bit 0); all ten where the selection or cell A cannot be read.
unsigned CoefficientRowsShown(const TForm1& form);

}  // namespace veltrana
