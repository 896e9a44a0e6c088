// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The process-wide working parameters of a run and their defaults.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/AreaShading.h"
#include "functions/Formula.h"
#include "plot/Pane.h"

namespace veltrana {

// The smallest X-Error the window's box holds (its minimum, a 4-byte float). The extremum and
// inflection searches and the derivative curves take the X-Error as the step of their central
// differences of Real6 values: below it the rounding of those values swamps the differences
// (a second difference of arctan with a step of 1e-9 is all rounding).
constexpr float kSmallestXError = 0.0001f;

// The range of the coefficient grids: the letter keys step within it (a typed number is not
// clamped), and a fit's coefficients are taken into the grid only from within it.
constexpr float kCoefficientGridMin = -1000, kCoefficientGridMax = 1000;

struct WorkingParameters {
  AxisRange AxisX, AxisY, AxisZ;
  bool LinkPoints = true;
  std::uint8_t CurveIndex = 0;      // 0..16, position in the curve list; 17 the typed formula
  std::uint8_t SurfaceIndex = 0;    // 0..7, position in the surface list; 8 the typed formula
  std::uint8_t ExtremumMethod = 0;  // 0 "Derivation", 1 "Gold Section"
  Coefficients CurveCoefficients{};
  Coefficients SurfaceCoefficients{};
  SampleRange SampleX, SampleY;
  Real6 SearchMin, SearchMax, XError, YError;
  bool AllSections = false;
  std::uint8_t ViewMode = 1;  // 1 surface, 2 Z(Y), 3 Z(X), 4 level region
  Real6 SectionX, SectionY, SectionZ;
  Real6 ValueX, ValueY;
  std::string CurrentFile;
  bool AxesAccepted = false;
  Panes ThePanes;
  // The typed formulas of the two lists, compiled.
  std::shared_ptr<const Formula> CurveFormula, SurfaceFormula;
  // The area of the last Area command, filled under its curve on page XY until the next diagram.
  std::optional<AreaShading> Shading;
};

// The parameters as they are at program start.
WorkingParameters DefaultParameters();

// The parameters as the main window holds them once it has started: the defaults with the panes of
// the diagram picture and the sections at the start of the sampling ranges.
WorkingParameters StartedParameters();

// The one set of parameters of the running program.
WorkingParameters& Params();

}  // namespace veltrana
