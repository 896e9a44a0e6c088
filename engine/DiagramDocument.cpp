// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "core/ReadFile.h"
#include "engine/DataSetName.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramCurves.h"
#include "engine/DocumentKeys.h"
#include "engine/SampleRequests.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"
#include "plot/Mapping.h"
#include "samplefile/SampleFileWriter.h"

namespace veltrana {

namespace {

// Turns a diagram and its working parameters into JSON text and back, refusing what breaks a limit
// with a message that names the field. DocumentText writes the version kDocumentVersion;
// ParseDocument starts from a base set of parameters, reads the fields through Fields, which
// checks type and range and carries the path, and ends with CheckSampling and DrawableAxes, which
// test the values together. Writers and readers come in pairs that must change together: CurveJson
// with CurveOf, DataJson with DataOf, AppendNumber with ReadNumber. WriteDocumentSamples passes a
// diagram to the sample writer and names the curve that failed.
constexpr char kFormatName[] = "Veltrana diagram";
constexpr std::size_t kMaxNameLength = kMaxStoredNameLength;

// The limits of the boxes and grids the values are shown in, so that an opened document holds
// only what the window could have made. The boxes hold single-precision numbers: their smallest
// steps are those floats, a little below the decimals they show.
constexpr Extended kBoxLimit = 100, kGridLimit = 1000, kStepHigh = 10;
constexpr Extended kStepLow = 0.0001f;      // the sampling steps and the X-Error
constexpr Extended kAxisStepLow = 0.01f;    // the axes' tick intervals

struct SourceName {
  CurveSource Source;
  const char* Name;
};
// FileColumn has no entry, and that gap is what makes CurveJson refuse such a curve. The words are
// the stored form: changing one makes documents already written unreadable.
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
  // Written whenever there is a formula, even if another entry is selected, because ParseDocument
  // asks for it whatever the index is.
  if (formula) o.insert("formula", QString::fromStdString(formula->Text));
  return o;
}

QJsonObject CurveJson(const DiagramCurve& c) {
  // Still null after the loop when the source has no stored word.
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
  // A curve may carry the typed formula without using it, as SelectedCurve copies it for any
  // entry; it is stored only where CurveOf will ask for it.
  if (c.Index == kCurveFormulaIndex && c.TypedFormula)
    o.insert("formula", QString::fromStdString(c.TypedFormula->Text));
  // Written only for a fit's curve: older documents, without the key, hold none.
  if (c.Fitted) o.insert("fitted", true);
  return o;
}

// A number in full: the shortest decimal that reads back as the same long double, with a point
// whatever the locale. The decimal reader takes no subnormal number, so those are written as hex
// floats ("0x0.0000000000003p-16385"), which it reads exactly.
void AppendNumber(std::string& out, Extended v) {
  char text[64];
  if (v != 0 && std::fpclassify(v) == FP_SUBNORMAL) {
    // The sign is written by hand because to_chars gives hex digits without a "0x", and the minus
    // has to stand before that prefix.
    if (std::signbit(v)) out.push_back('-');
    out += "0x";
    out.append(text, std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::hex).ptr);
    return;
  }
  out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// A number as AppendNumber writes it, decimal or hex; false for anything else.
bool ReadNumber(const char* from, const char* to, Extended& v) {
  const bool minus = from != to && *from == '-';
  // Steps over a minus to look for "0x". The decimal branch starts again at `from`, since
  // from_chars takes the minus itself.
  const char* at = minus ? from + 1 : from;
  if (to - at > 2 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
    const auto [ptr, ec] = std::from_chars(at + 2, to, v, std::chars_format::hex);
    // The sign was already taken before the prefix, so a second one after it, as in "0x-1p0", is
    // refused. The `ptr != to` test refuses trailing characters.
    if (ec != std::errc() || ptr != to || *(at + 2) == '-' || *(at + 2) == '+') return false;
    if (minus) v = -v;
  } else {
    const auto [ptr, ec] = std::from_chars(from, to, v);
    // The whole text must be used up: "1,5" stops at the comma and is refused instead of being
    // read as 1.
    if (ec != std::errc() || ptr != to) return false;
  }
  // from_chars also accepts "inf" and "nan", which no column may hold.
  return std::isfinite(v);
}

// A column of points as one text of numbers between single blanks: compact, and read back exact.
QString ColumnText(const std::vector<Extended>& values) {
  std::string out;
  // A rough guess at the length that spares some regrowth; longer numbers still fit, as the string
  // grows.
  out.reserve(values.size() * 8);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back(' ');
    AppendNumber(out, values[i]);
  }
  return QString::fromStdString(out);
}

// The set must have points; DocumentText skips a set without them before calling this.
QJsonObject DataJson(const DataSet& set) {
  const MeasuredData& m = *set.Points;
  QJsonObject o{{"name", QString::fromStdString(m.Name)},
                {"errorBars", set.ErrorBars},
                {"slot", set.Slot},
                {"columns", QJsonArray{m.Columns.X, m.Columns.Y, m.Columns.Sigma}},
                {"x", ColumnText(m.X)},
                {"y", ColumnText(m.Y)}};
  // Missing deviations are stored as null, not as an empty text, which DataOf would refuse for
  // having fewer numbers than x.
  o.insert("sigma", m.Sigma.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ColumnText(m.Sigma)));
  return o;
}

// ---- reading ----

[[noreturn]] void Refuse(const QString& field, const QString& what) {
  // Because this does not return, the callers can use a value right after their check without an
  // else branch.
  throw RefusedError(QStringLiteral("Document field \"%1\": %2").arg(field, what).toStdString());
}

// A number as the message shows it: the shortest text that reads back as itself, with a point
// whatever the locale.
QString NumberText(Extended v) {
  char text[64];
  return QString::fromLatin1(text, std::to_chars(text, text + sizeof text, static_cast<double>(v)).ptr - text);
}

// A limit as its box shows it: the boxes' limits are floats, told by the decimal they stand for.
QString LimitText(Extended v) {
  // The widened float 0.0001f lies a little below 0.0001. Cast back it is unchanged, so it is
  // printed as a float with 7 digits, "0.0001"; a limit that no float holds exactly is printed by
  // NumberText.
  const float f = static_cast<float>(v);
  if (static_cast<Extended>(f) != v) return NumberText(v);
  char text[64];
  return QString::fromLatin1(text, std::to_chars(text, text + sizeof text, f, std::chars_format::general, 7).ptr - text);
}

// One JSON object together with its place in the document. Object hands the place on, so a fault
// deep inside is told as, for example, "diagram[2].coefficients[3]". The readers refuse a missing
// key through Need; a key that may be absent has to be asked for with Has first.
class Fields {
 public:
  Fields(const QJsonObject& o, QString at) : o_(o), at_(std::move(at)) {}

  QString Path(const QString& key) const { return at_.isEmpty() ? key : at_ + QLatin1Char('.') + key; }
  bool Has(const QString& key) const { return o_.contains(key); }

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

  // Static and given its full field name, so that array elements, which have no key of their own,
  // pass the same checks as named fields.
  static Real6 NumberOf(const QJsonValue& v, const QString& field, Extended lo, Extended hi) {
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d)) Refuse(field, QStringLiteral("expected a number"));
    if (d < lo || d > hi)
      Refuse(field, QStringLiteral("%1 is outside %2 to %3").arg(NumberText(d), LimitText(lo), LimitText(hi)));
    // A number within the limits may still fail to become a Real6; the arithmetic error is turned
    // into a refusal that names the field.
    try {
      return Real6(static_cast<Extended>(d));
    } catch (const MathError& e) {
      Refuse(field, QString::fromStdString(e.what()));
    }
  }

  Coefficients Coefs(const QString& key) const {
    const QJsonValue v = Need(key);
    // Exactly ten, so a shorter list is not filled up with zeros and a longer one is not cut.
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
    // The text is compiled while reading, so a faulty formula is refused here under its field, and
    // the variables it may use depend on whether it belongs to a curve or to the surface.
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
  // Bounds each number on its own. How min, max and del go together is left to CheckSampling, once
  // the page and the number of curves are known.
  return {r.Number("min", -kBoxLimit, kBoxLimit), r.Number("max", -kBoxLimit, kBoxLimit),
          r.Number("del", kStepLow, kStepHigh)};
}

// An axis as the coordinate system dialog holds it: Min from -100 to 0, Max from 0 to 100, so
// never above each other, and a tick interval from 0.01 to 10.
AxisRange AxisOf(const Fields& f, const QString& key) {
  const Fields r = f.Object(key);
  // Read with wide limits first so that the order is judged before the dialog's limits: for min 5
  // and max 3 the message says that 3 is below 5, not that 5 is outside -100 to 0.
  const Real6 min = r.Number("min", -kReal6Max, kReal6Max), max = r.Number("max", -kReal6Max, kReal6Max);
  if (static_cast<Extended>(max) < static_cast<Extended>(min))
    Refuse(r.Path("max"), QStringLiteral("%1 is below min %2").arg(NumberText(max), NumberText(min)));
  // These two reads are made for their refusals; the values were taken above. Min and max may both
  // be 0 here.
  r.Number("min", -kBoxLimit, 0);
  r.Number("max", 0, kBoxLimit);
  return {min, max, r.Number("del", kAxisStepLow, kStepHigh)};
}

AxisRange ViewAxisOf(const Fields& f, const QString& key) {
  const Fields r = f.Object(key);
  // A view is stored without a tick interval, so Del is left at zero.
  AxisRange a{r.Number("min", -kReal6Max, kReal6Max), r.Number("max", -kReal6Max, kReal6Max), Real6()};
  const Extended min = a.Min, max = a.Max;
  // Equal limits are refused as well, unlike in AxisOf. The negated test leaves a difference above
  // 0 for the width check below.
  if (!(min < max)) Refuse(r.Path("max"), QStringLiteral("expected a number above min"));
  // What zooming and panning can make, no more.
  if (!UsableViewRange(min, max))
    Refuse(f.Path(key), QStringLiteral("%1 to %2 is %3 than a view can be (more than a billionth of its distance "
                                       "from 0, less than 1e12)")
                            .arg(NumberText(min), NumberText(max),
                                 max - min >= 1e12L ? QStringLiteral("wider") : QStringLiteral("narrower")));
  return a;
}

// The sampling ranges as the writer will take them: what it would refuse is refused here, naming
// the range.
void CheckSampling(Page page, const WorkingParameters& p, std::size_t curves) {
  // Runs one check and puts the field names in front of its error. They are passed as text because
  // the last check below concerns two fields at once.
  const auto check = [](const QString& fields, const auto& work) {
    try {
      work();
    } catch (const Error& e) {
      throw RefusedError(QStringLiteral("Document %1: %2").arg(fields, QString::fromStdString(e.what())).toStdString());
    }
  };
  if (page == Page::XY) {
    check(QStringLiteral("field \"sampleX\""), [&] { CheckSamplingRanges(Page::XY, p.SampleX, p.SampleY, curves); });
    return;
  }
  // Stands in for the other axis, 0 to 0 with step 1, so that a failure can be blamed on the one
  // range under test. The real pair is tried last, for faults that show only when both ranges are
  // taken together.
  const SampleRange oneLine{Real6(), Real6(), Real6(1.0L)};
  check(QStringLiteral("field \"sampleY\""), [&] { CheckSamplingRanges(Page::XYZ, oneLine, p.SampleY); });
  check(QStringLiteral("field \"sampleX\""), [&] { CheckSamplingRanges(Page::XYZ, p.SampleX, oneLine); });
  check(QStringLiteral("fields \"sampleX\" and \"sampleY\""),
        [&] { CheckSamplingRanges(Page::XYZ, p.SampleX, p.SampleY); });
}

// The mappings the diagram of the page computes, each axis tried on its own as the drawing will
// try it, so that an axis too narrow to draw is refused naming its field, not by a bare
// arithmetic error while drawing.
class DrawableAxes {
 public:
  // Keeps a reference to the panes of p, so the object must not outlive p; the ranges are copied.
  explicit DrawableAxes(const WorkingParameters& p)
      : panes_(p.ThePanes), x_{"axisX", p.AxisX}, y_{"axisY", p.AxisY}, z_{"axisZ", p.AxisZ},
        unit_{Real6(), Real6(1.0L), Real6(1.0L)} {}

  void Check(Page page, bool allSections, int viewMode) const {
    // The page with curves uses pane 1, whatever allSections and viewMode say.
    if (page == Page::XY) return Plane(1, x_, y_);
    if (allSections) {
      // With all sections shown, the surface is in pane 2 and the three sections are in panes 3 to
      // 5. The pane matters because the same range may map in a large pane and fail in a small
      // one.
      Space(2);
      Plane(3, x_, z_);
      Plane(4, y_, z_);
      return Plane(5, x_, y_);
    }
    switch (viewMode) {
      case 1: return Space(1);
      case 2: return Plane(1, y_, z_);
      case 3: return Plane(1, x_, z_);
      // Mode 4 comes here: the plane of x and y.
      default: return Plane(1, x_, y_);
    }
  }

 private:
  // A range with the document key it was read from, so that Try can name the field.
  struct Axis {
    const char* Key;
    AxisRange Range;
  };

  template <typename Work>
  static void Try(const Axis& a, bool surface, const Work& work) {
    // Only a MathError is taken as the axis's fault; any other error passes through unchanged.
    try {
      work();
    } catch (const MathError& e) {
      const QString why = QString::fromStdString(e.what());
      // For the surface the message names the axis's max, for a plane the whole range.
      if (surface)
        Refuse(QStringLiteral("%1.max").arg(QLatin1String(a.Key)),
               QStringLiteral("the surface's axis cannot be drawn up to %1 (%2)").arg(NumberText(a.Range.Max), why));
      Refuse(QLatin1String(a.Key), QStringLiteral("%1 to %2 is too narrow to draw (%3)")
                                       .arg(NumberText(a.Range.Min), NumberText(a.Range.Max), why));
    }
  }
  void Plane(int pane, const Axis& h, const Axis& v) const {
    // The other direction gets the unit range, so an error can come only from the axis named. The
    // mapping itself is thrown away; what counts is that it could be computed.
    Try(h, false, [&] { ComputeMapping2D(panes_[pane], h.Range, unit_, AxisMargin); });
    Try(v, false, [&] { ComputeMapping2D(panes_[pane], unit_, v.Range, AxisMargin); });
  }
  void Space(int pane) const {
    // The same trial in three dimensions: one real axis at a time, with unit ranges for the other
    // two.
    Try(x_, true, [&] { ComputeMapping3D(panes_[pane], x_.Range, unit_, unit_, AxisMargin); });
    Try(y_, true, [&] { ComputeMapping3D(panes_[pane], unit_, y_.Range, unit_, AxisMargin); });
    Try(z_, true, [&] { ComputeMapping3D(panes_[pane], unit_, unit_, z_.Range, AxisMargin); });
  }

  const Panes& panes_;
  Axis x_, y_, z_;
  AxisRange unit_;  // an axis that maps, beside the one tried
};

DiagramCurve CurveOf(const Fields& f) {
  DiagramCurve c;
  const QString source = f.Text("source");
  // Needed because Source starts as Catalogue, so an unknown word would otherwise pass for a
  // catalogue curve.
  bool known = false;
  for (const SourceName& s : kSourceNames)
    if (source == QLatin1String(s.Name)) c.Source = s.Source, known = true;
  if (!known) Refuse(f.Path("source"), QStringLiteral("expected catalogue, formula, derivative or integral"));
  c.Index = static_cast<std::uint8_t>(f.Whole("index", 0, kCurveFormulaIndex));
  // Source and index must agree: the formula's position belongs to the source Formula, while a
  // derivative or integral may point at either kind of entry.
  if (c.Source == CurveSource::Catalogue && c.Index == kCurveFormulaIndex)
    Refuse(f.Path("index"), QStringLiteral("a catalogue curve is one of 0 to %1").arg(kCurveCount - 1));
  if (c.Source == CurveSource::Formula && c.Index != kCurveFormulaIndex)
    Refuse(f.Path("index"), QStringLiteral("the formula stands at %1").arg(kCurveFormulaIndex));
  // Depends on the index, not on the source, so a derivative or integral of the typed formula gets
  // its formula too.
  if (c.Index == kCurveFormulaIndex) c.TypedFormula = f.FormulaText("formula", FormulaVariables::X);
  c.C = f.Coefs("coefficients");
  // The order must be the one that goes with the source: 1 or 2 for a derivative, 1 for an
  // integral, 0 otherwise.
  switch (c.Source) {
    case CurveSource::Derivative: c.Order = static_cast<std::uint8_t>(f.Whole("order", 1, 2)); break;
    case CurveSource::Integral: c.Order = static_cast<std::uint8_t>(f.Whole("order", 1, 1)); break;
    default: c.Order = static_cast<std::uint8_t>(f.Whole("order", 0, 0)); break;
  }
  // Only a derivative needs a real step. SelectedIntegral stores 0, so 0 has to be accepted for
  // the other sources.
  c.H = f.Number("step", c.Source == CurveSource::Derivative ? kStepLow : 0, kStepHigh);
  const QString name = f.Text("name");
  // QString counts UTF-16 units, the same measure as kMaxStoredNameLength. A longer name is
  // refused here, not shortened.
  if (static_cast<std::size_t>(name.size()) > kMaxNameLength)
    Refuse(f.Path("name"), QStringLiteral("longer than %1 characters").arg(kMaxNameLength));
  c.Name = name.toStdString();
  // Optional, so that a document without the key still reads; Fitted then stays false.
  if (f.Has("fitted")) c.Fitted = f.Bool("fitted");
  return c;
}

// The numbers of a column's text, each a finite long double (above 0 with `positive`); `field` names
// the column, each number by its place in it. `room` is how many more points the document holds.
std::vector<Extended> ColumnOf(const Fields& f, const QString& key, bool positive, std::size_t room,
                               const QString& tooMany) {
  const QString field = f.Path(key);
  const std::string text = f.Text(key).toStdString();
  std::vector<Extended> values;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  // Takes one number a turn. Blanks are skipped in runs, so leading, trailing and doubled ones do
  // no harm, and an empty text gives an empty column. A tab or line break does not separate
  // numbers: it stays in the piece and makes ReadNumber fail.
  while (true) {
    while (at != end && *at == ' ') ++at;
    if (at == end) break;
    const char* const stop = std::find(at, end, ' ');
    const QString place = QStringLiteral("%1[%2]").arg(field).arg(values.size());
    // Tested before the number is read or stored: with room for 2, the text "1 2 3" is refused at
    // its third number, and the column does not grow past the room.
    if (values.size() >= room) Refuse(field, tooMany);
    Extended v = 0;
    if (!ReadNumber(at, stop, v)) Refuse(place, QStringLiteral("expected a number"));
    if (positive && !(v > 0)) Refuse(place, QStringLiteral("expected a number above 0"));
    values.push_back(v);
    at = stop;
  }
  return values;
}

DataSet DataOf(const Fields& f, std::size_t& points) {
  // Filled while it can still be changed, then handed to the set, whose pointer is to const data.
  auto m = std::make_shared<MeasuredData>();
  const QString name = f.Text("name");
  if (static_cast<std::size_t>(name.size()) > kMaxNameLength)
    Refuse(f.Path("name"), QStringLiteral("longer than %1 characters").arg(kMaxNameLength));
  m->Name = name.toStdString();
  DataSet set;
  set.ErrorBars = f.Bool("errorBars");
  set.Slot = f.Whole("slot", 0, kMaxDiagramCurves - 1);
  const QJsonValue columns = f.Need("columns");
  if (!columns.isArray() || columns.toArray().size() != 3)
    Refuse(f.Path("columns"), QStringLiteral("expected 3 column numbers"));
  std::array<int, 3> c{};
  for (int i = 0; i < 3; ++i) {
    const QJsonValue v = columns.toArray()[i];
    const double n = v.toDouble();
    // The columns of X and Y count from 1. The third may also be 0, which stands for no standard
    // deviations and is matched against "sigma" below.
    if (!v.isDouble() || n != std::floor(n) || n < (i == 2 ? 0 : 1) || n > 1000000)
      Refuse(QStringLiteral("%1[%2]").arg(f.Path("columns")).arg(i),
             QStringLiteral("expected a whole number from %1 to 1000000").arg(i == 2 ? 0 : 1));
    c[static_cast<std::size_t>(i)] = static_cast<int>(n);
  }
  m->Columns = DataColumns{c[0], c[1], c[2]};
  // The limit is on the points of all the sets together. `points` counts those already read and
  // stays at or below the limit, so the unsigned subtraction cannot wrap.
  m->X = ColumnOf(f, QStringLiteral("x"), false, kMaxDocumentPoints - points,
                  QStringLiteral("more than %1 points in all").arg(kMaxDocumentPoints));
  if (m->X.empty()) Refuse(f.Path("x"), QStringLiteral("expected at least one number"));
  // y and sigma stop at the first number past x's: a longer column is the same fault however long.
  const QString oneEach = QStringLiteral("expected %1 numbers, one for each x").arg(m->X.size());
  m->Y = ColumnOf(f, QStringLiteral("y"), false, m->X.size(), oneEach);
  // ColumnOf has refused a longer column already; this catches a shorter one.
  if (m->Y.size() != m->X.size()) Refuse(f.Path("y"), oneEach);
  const QJsonValue sigma = f.Need("sigma");
  if (!sigma.isNull()) {
    if (!sigma.isString()) Refuse(f.Path("sigma"), QStringLiteral("expected a text or null"));
    // Each deviation must be above 0; a set without deviations says so with null.
    m->Sigma = ColumnOf(f, QStringLiteral("sigma"), true, m->X.size(), oneEach);
    if (m->Sigma.size() != m->X.size()) Refuse(f.Path("sigma"), oneEach);
  }
  // Both or neither: a column number without deviations is refused, and so are deviations without
  // a column number.
  if (m->Sigma.empty() != (m->Columns.Sigma == 0))
    Refuse(f.Path("columns[2]"), QStringLiteral("a column of standard deviations needs their numbers, and only it"));
  // Added only once the set has passed its checks, for the room of the next one.
  points += m->X.size();
  set.Points = std::move(m);
  return set;
}

}  // namespace

QByteArray DocumentText(const DiagramDocument& d) {
  const WorkingParameters& p = d.Params;
  QJsonArray curves;
  for (const DiagramCurve& c : d.Diagram.Curves) curves.append(CurveJson(c));
  QJsonArray data;
  std::size_t points = 0;
  for (const DataSet& set : d.Diagram.Data) {
    // A set without points is left out, since DataOf could not read it back.
    if (!set.Points) continue;
    points += set.Points->Size();
    // The same limit as when reading: exactly kMaxDocumentPoints points can be written and read,
    // one more is refused here before the sets are joined into one text.
    if (points > kMaxDocumentPoints)
      throw RefusedError("The diagram's data sets hold more than " + std::to_string(kMaxDocumentPoints) +
                         " points, more than a document keeps, so it was not written. Remove Data to keep the "
                         "diagram without them.");
    data.append(DataJson(set));
  }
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
      {"search", QJsonObject{{"min", p.SearchMin.Value()},
                             {"max", p.SearchMax.Value()},
                             {"xError", p.XError.Value()},
                             {"yError", p.YError.Value()},
                             {"method", static_cast<int>(p.ExtremumMethod)}}},
      {"value", QJsonObject{{"x", p.ValueX.Value()}, {"y", p.ValueY.Value()}}},
      {"data", data},
  };
  // Of a view only the limits are stored. Without one the key is written as null and not left out,
  // because ParseDocument requires it.
  if (d.View)
    o.insert("view", QJsonObject{{"x", QJsonObject{{"min", d.View->X.Min.Value()}, {"max", d.View->X.Max.Value()}}},
                                 {"y", QJsonObject{{"min", d.View->Y.Min.Value()}, {"max", d.View->Y.Max.Value()}}}});
  else
    o.insert("view", QJsonValue::Null);
  QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Indented);
  // Measured on the finished text, against the limit that ReadDocumentFile passes on when it
  // reads.
  if (static_cast<std::uint64_t>(text.size()) > kMaxDocumentBytes)
    throw RefusedError("The document would take " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(kMaxDocumentBytes) + " a document may, so it was not written.");
  return text;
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
  // The reader keeps one of two equal keys; a document that says a thing twice says neither.
  if (const auto repeated = FirstRepeatedKey(text)) Refuse(*repeated, QStringLiteral("given more than once"));
  const Fields f(json.object(), QString());
  if (f.Text("format") != QLatin1String(kFormatName))
    Refuse(QStringLiteral("format"), QStringLiteral("expected \"%1\"").arg(QLatin1String(kFormatName)));
  const QJsonValue version = f.Need("version");
  // Looked at before the fields that depend on it, so a newer document is told to be newer and not
  // blamed for a field this program does not know. A value of another type is left to Whole below,
  // as is a number under 1.
  if (version.isDouble()) {
    const double v = version.toDouble();
    if (v != std::floor(v)) Refuse(QStringLiteral("version"), QStringLiteral("%1 is not a whole number").arg(NumberText(v)));
    if (v > kDocumentVersion)
      Refuse(QStringLiteral("version"),
             QStringLiteral("%1 is newer than this program reads (%2)").arg(NumberText(v)).arg(kDocumentVersion));
  }
  const int versionRead = f.Whole("version", 1, kDocumentVersion);

  DiagramDocument d;
  d.Version = versionRead;
  WorkingParameters& p = d.Params;
  // Whatever the document does not hold keeps the value of base, including the panes that
  // DrawableAxes uses.
  p = base;
  const QString page = f.Text("page");
  if (page != QLatin1String("XY") && page != QLatin1String("XYZ"))
    Refuse(QStringLiteral("page"), QStringLiteral("expected XY or XYZ"));
  d.ThePage = page == QLatin1String("XY") ? Page::XY : Page::XYZ;

  const Fields curve = f.Object("curve");
  p.CurveIndex = static_cast<std::uint8_t>(curve.Whole("index", 0, kCurveFormulaIndex));
  // Required whatever entry is selected, in contrast to the curves of "diagram", where CurveOf
  // asks for it at the formula's position alone.
  p.CurveFormula = curve.FormulaText("formula", FormulaVariables::X);
  p.CurveCoefficients = curve.Coefs("coefficients");
  const Fields surface = f.Object("surface");
  p.SurfaceIndex = static_cast<std::uint8_t>(surface.Whole("index", 0, kSurfaceFormulaIndex));
  p.SurfaceFormula = surface.FormulaText("formula", FormulaVariables::XY);
  p.SurfaceCoefficients = surface.Coefs("coefficients");

  const QJsonValue curves = f.Need("diagram");
  // At least one curve and at most ten. The upper limit is also what keeps the room for data sets
  // below from wrapping.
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

  // Version 2 keeps the rest of the window too: the search boxes with Extremum's method, and
  // Value's point. A version 1 document leaves them as base has them.
  if (versionRead >= 2) {
    const Fields search = f.Object(QStringLiteral("search"));
    p.SearchMin = search.Number("min", -kBoxLimit, kBoxLimit);
    p.SearchMax = search.Number("max", -kBoxLimit, kBoxLimit);
    p.XError = search.Number("xError", kStepLow, kStepHigh);
    p.YError = search.Number("yError", kStepLow, kStepHigh);
    p.ExtremumMethod = static_cast<std::uint8_t>(search.Whole("method", 0, 1));
    const Fields value = f.Object(QStringLiteral("value"));
    p.ValueX = value.Number("x", -kBoxLimit, kBoxLimit);
    p.ValueY = value.Number("y", -kBoxLimit, kBoxLimit);
  }

  const QJsonValue view = f.Need("view");
  if (!view.isNull()) {
    if (!view.isObject()) Refuse(QStringLiteral("view"), QStringLiteral("expected an object or null"));
    const Fields v(view.toObject(), QStringLiteral("view"));
    d.View = ViewRanges{ViewAxisOf(v, QStringLiteral("x")), ViewAxisOf(v, QStringLiteral("y"))};
  }
  // Version 3 keeps the data sets of page XY with their points; they share the ten colours with
  // the curves, each set at its own place.
  if (versionRead >= 3) {
    const QJsonValue data = f.Need("data");
    // With 8 curves there is room for 2 sets; with 10 the list must be empty, though version 3
    // still needs the key.
    const std::size_t room = static_cast<std::size_t>(kMaxDiagramCurves) - d.Diagram.Curves.size();
    if (!data.isArray() || static_cast<std::size_t>(data.toArray().size()) > room)
      Refuse(QStringLiteral("data"), QStringLiteral("expected a list of at most %1 data sets, the colours the curves "
                                                    "leave")
                                         .arg(room));
    const QJsonArray sets = data.toArray();
    // Runs on through the sets, so that the limit on points holds for their sum.
    std::size_t points = 0;
    for (qsizetype i = 0; i < sets.size(); ++i) {
      const QString at = QStringLiteral("data[%1]").arg(i);
      if (!sets[i].isObject()) Refuse(at, QStringLiteral("expected an object"));
      const Fields set(sets[i].toObject(), at);
      DataSet read = DataOf(set, points);
      // Each set keeps its colour's place; the curves take the places the sets leave.
      for (const DataSet& before : d.Diagram.Data)
        if (before.Slot == read.Slot)
          Refuse(set.Path("slot"), QStringLiteral("expected a place no data set before holds, not %1").arg(read.Slot));
      // Added after the comparison, so a set is held against those before it and not against
      // itself.
      d.Diagram.Data.push_back(std::move(read));
    }
  }
  // These checks come last because they need the page, the number of curves, allSections and
  // viewMode. Until they pass, nothing is returned: a refusal throws, and d is lost with it.
  CheckSampling(d.ThePage, p, d.Diagram.Curves.size());
  DrawableAxes(p).Check(d.ThePage, p.AllSections, p.ViewMode);
  return d;
}

DiagramDocument ReadDocumentFile(const std::string& path, const WorkingParameters& base) {
  // The size limit goes along with the path, the same one DocumentText keeps to when writing.
  return ParseDocument(QByteArray::fromStdString(ReadWholeFile(path, kMaxDocumentBytes)), base);
}

void WriteDocumentSamples(const DiagramDocument& d, const std::string& fileName, const SamplingOptions& options) {
  try {
    WriteSampleFile(d.ThePage, fileName, d.Params, d.Diagram, options);
  } catch (Error& e) {
    // A value that cannot be worked out is the fault of a curve or of the surface; the file's own
    // faults are the caller's to name.
    if (dynamic_cast<const InOutError*>(&e) || (e.Curve() < 0 && !dynamic_cast<const MathError*>(&e))) throw;
    // On page XYZ the surface is named. Otherwise the curve is named as in the document, counted
    // from 0, so curve 2 gives "diagram[2]: "; without a number the first curve is named.
    e.Prefix(d.ThePage == Page::XYZ ? std::string("surface: ")
                                    : "diagram[" + std::to_string(e.Curve() < 0 ? 0 : e.Curve()) + "]: ");
    // Throws the same object again, so its own type and the prefix just added both reach the
    // caller.
    throw;
  }
}

void SaveDocumentText(const QByteArray& text, const std::string& path) { SaveDocument(text.toStdString(), path); }

}  // namespace veltrana
