// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PictureDescription.h"

#include <QStringList>

#include "app/ResultText.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"
#include "plot/CurveLegend.h"

namespace veltrana {

namespace {

// Builds one line of text from a diagram's source, with every axis range worded by Range.
// DescribePicture handles a missing source first, then page XY from the curve legend, and treats
// any other page as a surface, whose name comes from SurfaceName.
QString Range(char axis, Real6 from, Real6 to) {
  return QStringLiteral("%1 from %2 to %3").arg(QChar::fromLatin1(axis), ResultText(from), ResultText(to));
}

QString SurfaceName(const WorkingParameters& p) {
  // The typed formula counts only when its entry is chosen and a formula is held; otherwise the
  // index is tried against the built-in surfaces.
  if (p.SurfaceIndex == kSurfaceFormulaIndex && p.SurfaceFormula)
    return QString::fromStdString(FormulaListText(*p.SurfaceFormula));
  // FunctionTable holds the curves first, so surface 0 is entry kCurveCount and surface 2 is entry
  // kCurveCount + 2.
  if (p.SurfaceIndex < kSurfaceCount)
    return QString::fromLatin1(FunctionTable[static_cast<std::size_t>(kCurveCount + p.SurfaceIndex)].ListText)
        .trimmed();
  return QString();
}

}  // namespace

QString DescribePicture(const std::optional<DiagramSource>& drawing) {
  if (!drawing) return QStringLiteral("A picture not drawn from a diagram");
  const DiagramSource& d = *drawing;
  const WorkingParameters& p = d.Params;
  if (d.ThePage == Page::XY) {
    QStringList names;
    const std::vector<std::string> legend = d.Curves.Names();
    for (int c = 0; c < static_cast<int>(legend.size()); ++c)
      names << QString::fromStdString(LegendName(legend, c)).trimmed();
    const AxisRange& x = d.View ? d.View->X : p.AxisX;
    const AxisRange& y = d.View ? d.View->Y : p.AxisY;
    // Only exactly one name takes the singular; an empty legend also reads "Curves".
    const QString curves = names.size() == 1 ? QStringLiteral("Curve ") : QStringLiteral("Curves ");
    return curves + names.join(QStringLiteral(", ")) + QStringLiteral("; ") + Range('X', x.Min, x.Max) +
           QStringLiteral(", ") + Range('Y', y.Min, y.Max);
  }
  QString view;
  // Tested before ViewMode, which has no effect while all sections are shown: with ViewMode 3 the
  // text still names the surface and its three sections. The last branch takes mode 1 and any
  // value outside 2 to 4.
  if (p.AllSections)
    view = QStringLiteral("the surface and its three sections");
  else if (p.ViewMode == 2)
    view = QStringLiteral("its section Z(Y) at X = %1").arg(ResultText(p.SectionX));
  else if (p.ViewMode == 3)
    view = QStringLiteral("its section Z(X) at Y = %1").arg(ResultText(p.SectionY));
  else if (p.ViewMode == 4)
    view = QStringLiteral("its level region Y(X) at Z = %1").arg(ResultText(p.SectionZ));
  else
    view = QStringLiteral("its surface Z(X,Y)");
  // One arg() call fills all the markers in a single pass, so a percent sign and digit inside a
  // surface's name is not taken for a marker. Chained calls would lose that.
  return QStringLiteral("%1, %2; %3, %4, %5")
      .arg(SurfaceName(p), view, Range('X', p.AxisX.Min, p.AxisX.Max), Range('Y', p.AxisY.Min, p.AxisY.Max),
           Range('Z', p.AxisZ.Min, p.AxisZ.Max));
}

}  // namespace veltrana
