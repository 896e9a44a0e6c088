// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/ReadFile.h"
#include "engine/DiagramExport.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"

namespace veltrana {

namespace {

constexpr char kFormatName[] = "Veltrana diagram";
constexpr std::size_t kMaxNameLength = 200;

// The limits of the boxes and grids the values are shown in, so that an opened document holds
// only what the window could have made.
constexpr Extended kBoxLimit = 100, kGridLimit = 1000, kStepLow = 0.0001L, kStepHigh = 10;

struct SourceName {
  CurveSource Source;
  const char* Name;
};
constexpr std::array<SourceName, 4> kSourceNames = {{{CurveSource::Catalogue, "catalogue"},
                                                     {CurveSource::Formula, "formula"},
                                                     {CurveSource::Derivative, "derivative"},
                                                     {CurveSource::Integral, "integral"}}};

// ---- writing ----

QJsonArray CoefficientsJson(const Coefficients& c) {
  QJsonArray a;
  for (const Real6 v : c) a.append(v.Value());
  return a;
}

QJsonObject RangeJson(Real6 min, Real6 max, Real6 del) {
  return QJsonObject{{"min", min.Value()}, {"max", max.Value()}, {"del", del.Value()}};
}

QJsonObject EntryJson(std::uint8_t index, const std::shared_ptr<const Formula>& formula, const Coefficients& c) {
  QJsonObject o{{"index", static_cast<int>(index)}, {"coefficients", CoefficientsJson(c)}};
  if (formula) o.insert("formula", QString::fromStdString(formula->Text));
  return o;
}

QJsonObject CurveJson(const DiagramCurve& c) {
  const char* source = nullptr;
  for (const SourceName& s : kSourceNames)
    if (s.Source == c.Source) source = s.Name;
  if (!source)
    throw RefusedError("A diagram of an opened sample file cannot be kept as a document: its curves are values, "
                       "not functions");
  QJsonObject o{{"source", source},
                {"index", static_cast<int>(c.Index)},
                {"coefficients", CoefficientsJson(c.C)},
                {"order", static_cast<int>(c.Order)},
                {"step", c.H.Value()},
                {"name", QString::fromStdString(c.Name)}};
  if (c.Index == kCurveFormulaIndex && c.TypedFormula)
    o.insert("formula", QString::fromStdString(c.TypedFormula->Text));
  return o;
}

// ---- reading ----

[[noreturn]] void Refuse(const QString& field, const QString& what) {
  throw RefusedError(QStringLiteral("Document field \"%1\": %2").arg(field, what).toStdString());
}

class Fields {
 public:
  Fields(const QJsonObject& o, QString at) : o_(o), at_(std::move(at)) {}

  QString Path(const QString& key) const { return at_.isEmpty() ? key : at_ + QLatin1Char('.') + key; }

  QJsonValue Need(const QString& key) const {
    const auto it = o_.constFind(key);
    if (it == o_.constEnd()) Refuse(Path(key), QStringLiteral("missing"));
    return *it;
  }
  Fields Object(const QString& key) const {
    const QJsonValue v = Need(key);
    if (!v.isObject()) Refuse(Path(key), QStringLiteral("expected an object"));
    return Fields(v.toObject(), Path(key));
  }
  bool Bool(const QString& key) const {
    const QJsonValue v = Need(key);
    if (!v.isBool()) Refuse(Path(key), QStringLiteral("expected true or false"));
    return v.toBool();
  }
  QString Text(const QString& key) const {
    const QJsonValue v = Need(key);
    if (!v.isString()) Refuse(Path(key), QStringLiteral("expected a text"));
    return v.toString();
  }
  int Whole(const QString& key, int lo, int hi) const {
    const QJsonValue v = Need(key);
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < lo || d > hi)
      Refuse(Path(key), QStringLiteral("expected a whole number from %1 to %2").arg(lo).arg(hi));
    return static_cast<int>(d);
  }
  Real6 Number(const QString& key, Extended lo, Extended hi) const { return NumberOf(Need(key), Path(key), lo, hi); }

  static Real6 NumberOf(const QJsonValue& v, const QString& field, Extended lo, Extended hi) {
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d)) Refuse(field, QStringLiteral("expected a number"));
    if (d < lo || d > hi) Refuse(field, QStringLiteral("%1 is outside %2 to %3").arg(d).arg(double(lo)).arg(double(hi)));
    try {
      return Real6(static_cast<Extended>(d));
    } catch (const MathError& e) {
      Refuse(field, QString::fromStdString(e.what()));
    }
  }

  Coefficients Coefs(const QString& key) const {
    const QJsonValue v = Need(key);
    if (!v.isArray() || v.toArray().size() != 10) Refuse(Path(key), QStringLiteral("expected 10 numbers"));
    const QJsonArray a = v.toArray();
    Coefficients c{};
    for (int i = 0; i < 10; ++i)
      c[static_cast<std::size_t>(i)] =
          NumberOf(a[i], QStringLiteral("%1[%2]").arg(Path(key)).arg(i), -kGridLimit, kGridLimit);
    return c;
  }

  std::shared_ptr<const Formula> FormulaText(const QString& key, FormulaVariables variables) const {
    const QString text = Text(key);
    try {
      return CompileFormula(text.toStdString(), variables);
    } catch (const Error& e) {
      Refuse(Path(key), QString::fromStdString(e.what()));
    }
  }

  const QJsonObject& Raw() const { return o_; }

 private:
  QJsonObject o_;
  QString at_;
};

SampleRange SamplingOf(const Fields& f, const QString& key) {
  const Fields r = f.Object(key);
  return {r.Number("min", -kBoxLimit, kBoxLimit), r.Number("max", -kBoxLimit, kBoxLimit),
          r.Number("del", kStepLow, kStepHigh)};
}

AxisRange AxisOf(const Fields& f, const QString& key) {
  const Fields r = f.Object(key);
  return {r.Number("min", -kReal6Max, kReal6Max), r.Number("max", -kReal6Max, kReal6Max),
          r.Number("del", -kReal6Max, kReal6Max)};
}

AxisRange ViewAxisOf(const Fields& f, const QString& key) {
  const Fields r = f.Object(key);
  AxisRange a{r.Number("min", -kReal6Max, kReal6Max), r.Number("max", -kReal6Max, kReal6Max), Real6()};
  if (!(static_cast<Extended>(a.Min) < static_cast<Extended>(a.Max)))
    Refuse(r.Path("max"), QStringLiteral("expected a number above min"));
  return a;
}

DiagramCurve CurveOf(const Fields& f) {
  DiagramCurve c;
  const QString source = f.Text("source");
  bool known = false;
  for (const SourceName& s : kSourceNames)
    if (source == QLatin1String(s.Name)) c.Source = s.Source, known = true;
  if (!known) Refuse(f.Path("source"), QStringLiteral("expected catalogue, formula, derivative or integral"));
  c.Index = static_cast<std::uint8_t>(f.Whole("index", 0, kCurveFormulaIndex));
  if (c.Source == CurveSource::Catalogue && c.Index == kCurveFormulaIndex)
    Refuse(f.Path("index"), QStringLiteral("a catalogue curve is one of 0 to %1").arg(kCurveCount - 1));
  if (c.Source == CurveSource::Formula && c.Index != kCurveFormulaIndex)
    Refuse(f.Path("index"), QStringLiteral("the formula stands at %1").arg(kCurveFormulaIndex));
  if (c.Index == kCurveFormulaIndex) c.TypedFormula = f.FormulaText("formula", FormulaVariables::X);
  c.C = f.Coefs("coefficients");
  switch (c.Source) {
    case CurveSource::Derivative: c.Order = static_cast<std::uint8_t>(f.Whole("order", 1, 2)); break;
    case CurveSource::Integral: c.Order = static_cast<std::uint8_t>(f.Whole("order", 1, 1)); break;
    default: c.Order = static_cast<std::uint8_t>(f.Whole("order", 0, 0)); break;
  }
  c.H = f.Number("step", c.Source == CurveSource::Derivative ? kStepLow : 0, kStepHigh);
  const QString name = f.Text("name");
  if (static_cast<std::size_t>(name.size()) > kMaxNameLength)
    Refuse(f.Path("name"), QStringLiteral("longer than %1 characters").arg(kMaxNameLength));
  c.Name = name.toStdString();
  return c;
}

}  // namespace

QByteArray DocumentText(const DiagramDocument& d) {
  const WorkingParameters& p = d.Params;
  QJsonArray curves;
  for (const DiagramCurve& c : d.Diagram.Curves) curves.append(CurveJson(c));
  QJsonObject o{
      {"format", kFormatName},
      {"version", kDocumentVersion},
      {"page", d.ThePage == Page::XY ? "XY" : "XYZ"},
      {"curve", EntryJson(p.CurveIndex, p.CurveFormula, p.CurveCoefficients)},
      {"surface", EntryJson(p.SurfaceIndex, p.SurfaceFormula, p.SurfaceCoefficients)},
      {"diagram", curves},
      {"sampleX", RangeJson(p.SampleX.Min, p.SampleX.Max, p.SampleX.Del)},
      {"sampleY", RangeJson(p.SampleY.Min, p.SampleY.Max, p.SampleY.Del)},
      {"axisX", RangeJson(p.AxisX.Min, p.AxisX.Max, p.AxisX.Del)},
      {"axisY", RangeJson(p.AxisY.Min, p.AxisY.Max, p.AxisY.Del)},
      {"axisZ", RangeJson(p.AxisZ.Min, p.AxisZ.Max, p.AxisZ.Del)},
      {"linkPoints", p.LinkPoints},
      {"allSections", p.AllSections},
      {"viewMode", static_cast<int>(p.ViewMode)},
      {"sectionX", p.SectionX.Value()},
      {"sectionY", p.SectionY.Value()},
      {"sectionZ", p.SectionZ.Value()},
  };
  if (d.View)
    o.insert("view", QJsonObject{{"x", QJsonObject{{"min", d.View->X.Min.Value()}, {"max", d.View->X.Max.Value()}}},
                                 {"y", QJsonObject{{"min", d.View->Y.Min.Value()}, {"max", d.View->Y.Max.Value()}}}});
  else
    o.insert("view", QJsonValue::Null);
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

DiagramDocument ParseDocument(const QByteArray& text, const WorkingParameters& base) {
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    throw RefusedError(QStringLiteral("Document is not JSON text: %1 at byte %2")
                           .arg(error.errorString())
                           .arg(error.offset)
                           .toStdString());
  if (!json.isObject()) throw RefusedError("Document is not JSON text of one object");
  const Fields f(json.object(), QString());
  if (f.Text("format") != QLatin1String(kFormatName))
    Refuse(QStringLiteral("format"), QStringLiteral("expected \"%1\"").arg(QLatin1String(kFormatName)));
  const QJsonValue version = f.Need("version");
  if (version.isDouble() && version.toDouble() > kDocumentVersion)
    Refuse(QStringLiteral("version"), QStringLiteral("%1 is newer than this program reads (%2)")
                                          .arg(version.toDouble())
                                          .arg(kDocumentVersion));
  f.Whole("version", 1, kDocumentVersion);

  DiagramDocument d;
  WorkingParameters& p = d.Params;
  p = base;
  const QString page = f.Text("page");
  if (page != QLatin1String("XY") && page != QLatin1String("XYZ"))
    Refuse(QStringLiteral("page"), QStringLiteral("expected XY or XYZ"));
  d.ThePage = page == QLatin1String("XY") ? Page::XY : Page::XYZ;

  const Fields curve = f.Object("curve");
  p.CurveIndex = static_cast<std::uint8_t>(curve.Whole("index", 0, kCurveFormulaIndex));
  p.CurveFormula = curve.FormulaText("formula", FormulaVariables::X);
  p.CurveCoefficients = curve.Coefs("coefficients");
  const Fields surface = f.Object("surface");
  p.SurfaceIndex = static_cast<std::uint8_t>(surface.Whole("index", 0, kSurfaceFormulaIndex));
  p.SurfaceFormula = surface.FormulaText("formula", FormulaVariables::XY);
  p.SurfaceCoefficients = surface.Coefs("coefficients");

  const QJsonValue curves = f.Need("diagram");
  if (!curves.isArray() || curves.toArray().isEmpty() || curves.toArray().size() > 10)
    Refuse(QStringLiteral("diagram"), QStringLiteral("expected a list of 1 to 10 curves"));
  const QJsonArray list = curves.toArray();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString at = QStringLiteral("diagram[%1]").arg(i);
    if (!list[i].isObject()) Refuse(at, QStringLiteral("expected an object"));
    d.Diagram.Curves.push_back(CurveOf(Fields(list[i].toObject(), at)));
  }

  p.SampleX = SamplingOf(f, QStringLiteral("sampleX"));
  p.SampleY = SamplingOf(f, QStringLiteral("sampleY"));
  p.AxisX = AxisOf(f, QStringLiteral("axisX"));
  p.AxisY = AxisOf(f, QStringLiteral("axisY"));
  p.AxisZ = AxisOf(f, QStringLiteral("axisZ"));
  p.LinkPoints = f.Bool("linkPoints");
  p.AllSections = f.Bool("allSections");
  p.ViewMode = static_cast<std::uint8_t>(f.Whole("viewMode", 1, 4));
  p.SectionX = f.Number("sectionX", -kBoxLimit, kBoxLimit);
  p.SectionY = f.Number("sectionY", -kBoxLimit, kBoxLimit);
  p.SectionZ = f.Number("sectionZ", -kBoxLimit, kBoxLimit);

  const QJsonValue view = f.Need("view");
  if (!view.isNull()) {
    if (!view.isObject()) Refuse(QStringLiteral("view"), QStringLiteral("expected an object or null"));
    const Fields v(view.toObject(), QStringLiteral("view"));
    d.View = ViewRanges{ViewAxisOf(v, QStringLiteral("x")), ViewAxisOf(v, QStringLiteral("y"))};
  }
  return d;
}

DiagramDocument ReadDocumentFile(const std::string& path, const WorkingParameters& base) {
  return ParseDocument(QByteArray::fromStdString(ReadWholeFile(path, kMaxDocumentBytes)), base);
}

void SaveDocumentFile(const DiagramDocument& d, const std::string& path) {
  SaveDocument(DocumentText(d).toStdString(), path);
}

}  // namespace veltrana
