// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The function options of sample, eval and analyze: a catalogue entry by its list position
// (--curve N, --surface N) or a typed formula (--curve-formula TEXT, --surface-formula TEXT), and
// sample's several curves, each starting at its own --curve or --curve-formula.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "engine/Parameters.h"
#include "functions/Formula.h"

namespace veltrana::cli {

struct FunctionChoice {
  Page page = Page::XY;
  std::uint8_t index = 0;
  std::shared_ptr<const Formula> formula;  // set for a typed formula
};

// Exactly one of the function options; surfaces says whether the two surface options count.
FunctionChoice ChooseFunction(const Options& o, bool surfaces = true);

// The choice in the parameters: the list position and, for a formula, the formula of its list.
void ApplyChoice(WorkingParameters& p, const FunctionChoice& f);

// The arguments cut before every --curve and --curve-formula but the first (also in their
// --name=value form and shortened), so that each piece holds one curve's options; what comes
// before the first belongs to the first. The options are read as ParseArgs reads them, so a value
// is never taken for a cut; each piece holds its options in a form that reads back the same, and
// the words that are no option stay in the last piece, after "--".
std::vector<Args> CurvePieces(const Args& args, std::span<const OptionRow> table);

}  // namespace veltrana::cli
