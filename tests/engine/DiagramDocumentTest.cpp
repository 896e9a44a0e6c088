// SPDX-License-Identifier: GPL-2.0-or-later
// A document holds what the window's boxes hold, and a document that does not is refused with one
// message naming its field: each row changes a good document and gives the whole message. A
// value that cannot be sampled names its curve or the surface.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramDocument.h"
#include "functions/Formula.h"
#include "functions/ListFunctions.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

// A curve, its first derivative and its running integral on page XY, as the window keeps them.
DiagramDocument GoodDocument() {
  DiagramDocument d;
  d.Params = StartedParameters();
  // The order is relied on further down: the cases reach these as diagram[0] to diagram[2], where
  // the plain curve takes only order 0, the derivative 1 to 2 and the integral only 1. A curve
  // appended after them becomes diagram[3].
  d.Diagram.Curves = {SelectedCurve(d.Params), SelectedCurve(d.Params, 1), SelectedIntegral(d.Params)};
  return d;
}

// Gives an empty object when the value is missing or is not an object, so a setter that starts
// from an absent part builds a new one instead of failing.
QJsonObject Object(const QJsonValue& v) { return v.toObject(); }

// The good document's JSON with `change` applied, or its text with `from` replaced by `to`.
struct DocumentCase {
  // Leaves `from` null, which is how TextOf knows that the case edits the parsed object and not
  // the text.
  DocumentCase(const char* n, std::function<void(QJsonObject&)> c) : name(n), change(std::move(c)) {}
  // For changes a QJsonObject cannot express, such as a key given twice: the object would keep
  // only one of them, so the text itself has to be edited.
  DocumentCase(const char* n, const char* f, std::string t) : name(n), from(f), to(std::move(t)) {}
  // Only the pointer is kept, so the name must outlive the case; the tables below pass string
  // literals. It also becomes part of the test's name.
  const char* name;
  std::function<void(QJsonObject&)> change;
  const char* from = nullptr;
  std::string to;
};

// GoogleTest prints a parameter through this when it lists or reports a case; without it the
// report would show the object's raw bytes. RefusedCase uses it too, through its base.
std::ostream& operator<<(std::ostream& os, const DocumentCase& c) { return os << c.name; }

// Builds the case's text from a freshly written good document, so no case sees another's change.
// An empty result means that the text to replace was not found, and both parameterised tests
// assert against it before parsing.
QByteArray TextOf(const DocumentCase& c) {
  const QByteArray good = DocumentText(GoodDocument());
  if (c.from) {
    QByteArray text = good;
    // Only the first match is replaced. That is why replacing the "name" text in RepeatedKey's
    // neighbour RepeatedKeyEscaped is reported at diagram[0], the first curve.
    const qsizetype at = text.indexOf(c.from);
    return at < 0 ? QByteArray() : text.replace(at, qsizetype(std::strlen(c.from)), QByteArray::fromStdString(c.to));
  }
  QJsonObject o = QJsonDocument::fromJson(good).object();
  c.change(o);
  return QJsonDocument(o).toJson();
}

// Sets o[key][inner] = value.
void Set(QJsonObject& o, const char* key, const char* inner, const QJsonValue& value) {
  // Qt hands out a copy of the inner object, so the change reaches the document only when the part
  // is assigned back under its key.
  QJsonObject part = Object(o[QLatin1String(key)]);
  part[QLatin1String(inner)] = value;
  o[QLatin1String(key)] = part;
}

// Changes one key of one curve. Both the curve and the list are copies and are written back in
// turn, inner one first. `curve` must be an index the list already has, 0 to 2 for the good
// document.
void SetCurve(QJsonObject& o, int curve, const char* key, const QJsonValue& value) {
  QJsonArray list = o[QStringLiteral("diagram")].toArray();
  QJsonObject c = Object(list[curve]);
  c[QLatin1String(key)] = value;
  list[curve] = c;
  o[QStringLiteral("diagram")] = list;
}

void SetView(QJsonObject& o, double xMin, double xMax) {
  // Replaces the whole view. The y range stays an ordinary 0 to 1, so that a refusal can only
  // concern view.x.
  o[QStringLiteral("view")] = QJsonObject{{"x", QJsonObject{{"min", xMin}, {"max", xMax}}},
                                          {"y", QJsonObject{{"min", 0}, {"max", 1}}}};
}

void Curves(QJsonObject& o, int count) {
  // Repeats a curve that is valid by itself, so the number of curves is the only thing that can be
  // refused: ten copies are accepted, eleven are not.
  const QJsonValue first = o[QStringLiteral("diagram")].toArray().at(0);
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(first);
  o[QStringLiteral("diagram")] = list;
}

// Turns the document to the surface page, where the view mode decides which axes matter. In the
// cases, mode 1 refuses an axisY ending at 0 and mode 3 accepts it, while mode 2 with allSections
// set is held to the surface's rule.
void Surface(QJsonObject& o, int viewMode) {
  o[QStringLiteral("page")] = QStringLiteral("XYZ");
  o[QStringLiteral("viewMode")] = viewMode;
}

// An aggregate with a base class, which is why each row has two levels of braces: the inner pair
// picks a DocumentCase constructor, and the message follows it.
struct RefusedCase : DocumentCase {
  std::string message;
};

// Must stay above kRefusedCases, which builds strings from it: objects in one source file are
// initialised in the order they are defined. The repeated key is 82 characters long, and the
// message shows its first 80 and an ellipsis.
const std::string k80(80, 'k');

// Some rows sit just past a limit on purpose. In single precision 100.0000001 would round to 100
// and pass, so the limit has to be checked on the number at full precision. In
// SurfaceRangeTurnedRound the count is (-1 - 2) / 0.2 + 1 = -14. ViewTooWide spans 2e12, twice the
// limit.
const RefusedCase kRefusedCases[] = {
    // The curves: one to ten, each of the orders its source has.
    {{"ElevenCurves", [](QJsonObject& o) { Curves(o, 11); }},
     "Document field \"diagram\": expected a list of 1 to 10 curves"},
    {{"IntegralOfOrderZero", [](QJsonObject& o) { SetCurve(o, 2, "order", 0); }},
     "Document field \"diagram[2].order\": expected a whole number from 1 to 1"},
    {{"IntegralOfOrderTwo", [](QJsonObject& o) { SetCurve(o, 2, "order", 2); }},
     "Document field \"diagram[2].order\": expected a whole number from 1 to 1"},
    {{"DerivativeOfOrderThree", [](QJsonObject& o) { SetCurve(o, 1, "order", 3); }},
     "Document field \"diagram[1].order\": expected a whole number from 1 to 2"},
    {{"CatalogueCurveOfOrderOne", [](QJsonObject& o) { SetCurve(o, 0, "order", 1); }},
     "Document field \"diagram[0].order\": expected a whole number from 0 to 0"},
    // The axes as the coordinate system dialog holds them.
    {{"AxisTurnedRound", [](QJsonObject& o) { Set(o, "axisX", "min", 3), Set(o, "axisX", "max", -3); }},
     "Document field \"axisX.max\": -3 is below min 3"},
    {{"AxisMinBeyondItsBox", [](QJsonObject& o) { Set(o, "axisY", "min", -101); }},
     "Document field \"axisY.min\": -101 is outside -100 to 0"},
    {{"AxisMaxBelowZero", [](QJsonObject& o) { Set(o, "axisX", "min", -2), Set(o, "axisX", "max", -1); }},
     "Document field \"axisX.max\": -1 is outside 0 to 100"},
    {{"ZeroTickInterval", [](QJsonObject& o) { Set(o, "axisZ", "del", 0); }},
     "Document field \"axisZ.del\": 0 is outside 0.01 to 10"},
    {{"AxisOfNoLength", [](QJsonObject& o) { Set(o, "axisX", "min", 0), Set(o, "axisX", "max", 0); }},
     "Document field \"axisX\": 0 to 0 is too narrow to draw (Floating point division by zero)"},
    {{"AxisTooNarrow", [](QJsonObject& o) { Set(o, "axisY", "min", 0), Set(o, "axisY", "max", 0x1p-120); }},
     "Document field \"axisY\": 0 to 7.52316384526264e-37 is too narrow to draw (Floating point overflow)"},
    {{"SurfaceAxisEndingAtZero", [](QJsonObject& o) { Surface(o, 1), Set(o, "axisY", "max", 0); }},
     "Document field \"axisY.max\": the surface's axis cannot be drawn up to 0 (Floating point division by zero)"},
    {{"SectionAxisOfNoLength",
      [](QJsonObject& o) { Surface(o, 3), Set(o, "axisZ", "min", 0), Set(o, "axisZ", "max", 0); }},
     "Document field \"axisZ\": 0 to 0 is too narrow to draw (Floating point division by zero)"},
    {{"AllSectionsDrawTheSurface",
      [](QJsonObject& o) { Surface(o, 2), o[QStringLiteral("allSections")] = true, Set(o, "axisX", "max", 0); }},
     "Document field \"axisX.max\": the surface's axis cannot be drawn up to 0 (Floating point division by zero)"},
    // The view as zooming and panning can make it.
    {{"ViewTooNarrow", [](QJsonObject& o) { SetView(o, 0, 0x1p-40); }},
     "Document field \"view.x\": 0 to 9.094947017729282e-13 is narrower than a view can be (more than a billionth of "
     "its distance from 0, less than 1e12)"},
    {{"ViewTooWide", [](QJsonObject& o) { SetView(o, -1e12, 1e12); }},
     "Document field \"view.x\": -1e+12 to 1e+12 is wider than a view can be (more than a billionth of its distance "
     "from 0, less than 1e12)"},
    // Numbers read as themselves.
    {{"VersionNotWhole", [](QJsonObject& o) { o[QStringLiteral("version")] = 1.5; }},
     "Document field \"version\": 1.5 is not a whole number"},
    {{"VersionJustAboveOne", [](QJsonObject& o) { o[QStringLiteral("version")] = 1.0000001; }},
     "Document field \"version\": 1.0000001 is not a whole number"},
    {{"VersionZero", [](QJsonObject& o) { o[QStringLiteral("version")] = 0; }},
     "Document field \"version\": expected a whole number from 1 to 3"},
    // The rest of the window, since version 2.
    {{"SearchMissing", [](QJsonObject& o) { o.remove(QStringLiteral("search")); }},
     "Document field \"search\": missing"},
    {{"XErrorBelowItsBox", [](QJsonObject& o) { Set(o, "search", "xError", 0); }},
     "Document field \"search.xError\": 0 is outside 0.0001 to 10"},
    {{"MethodUnknown", [](QJsonObject& o) { Set(o, "search", "method", 2); }},
     "Document field \"search.method\": expected a whole number from 0 to 1"},
    {{"ValueBeyondItsBox", [](QJsonObject& o) { Set(o, "value", "x", -101); }},
     "Document field \"value.x\": -101 is outside -100 to 100"},
    {{"SamplingJustBeyondItsBox", [](QJsonObject& o) { Set(o, "sampleX", "max", 100.0000001); }},
     "Document field \"sampleX.max\": 100.0000001 is outside -100 to 100"},
    {{"StepJustBelowItsBox", [](QJsonObject& o) { Set(o, "sampleY", "del", 0.0000999); }},
     "Document field \"sampleY.del\": 9.99e-05 is outside 0.0001 to 10"},
    // Sampling ranges the writer refuses, named as ranges of the document.
    {{"SurfaceRangeTurnedRound",
      [](QJsonObject& o) { Surface(o, 1), Set(o, "sampleX", "min", 2), Set(o, "sampleX", "max", -1); }},
     "Document field \"sampleX\": The X range 2 to -1 by 0.2 ends below its start: NX is -14; a file holds 1 to 65535"},
    {{"SurfaceYRangeTurnedRound",
      [](QJsonObject& o) {
        // Three settings in one expression: (-2 - 2) / 0.1 + 1 gives the -39 of the message.
        Surface(o, 4), Set(o, "sampleY", "min", 2), Set(o, "sampleY", "max", -2), Set(o, "sampleY", "del", 0.1);
      }},
     "Document field \"sampleY\": The Y range 2 to -2 by 0.1 ends below its start: NY is -39; a file holds 1 to 65535"},
    {{"TooManyRows",
      [](QJsonObject& o) {
        // Each limit is allowed by itself, but together they ask for 200 / 0.001 + 1 = 200001
        // rows.
        Surface(o, 1), Set(o, "sampleX", "min", -100), Set(o, "sampleX", "max", 100), Set(o, "sampleX", "del", 0.001);
      }},
     "Document field \"sampleX\": The X range asks for 200001 rows; at most 65535 can be read back"},
    // A key given twice, however it is spelt, wherever it stands.
    {{"RepeatedKey", "\"page\": \"XY\"", "\"page\": \"XY\", \"page\": \"XY\""},
     "Document field \"page\": given more than once"},
    {{"RepeatedKeyEscaped", "\"name\": \"Y=A-degr P(X)\"", "\"name\": \"Y=A-degr P(X)\", \"n\\u0061me\": \"x\""},
     "Document field \"diagram[0].name\": given more than once"},
    {{"RepeatedKeyDeep", "\"version\": 3", "\"extra\": {\"a\": [[], {}, {\"b\": 1, \"c\": {}, \"b\": 2}]}, \"version\": 3"},
     "Document field \"extra.a[2].b\": given more than once"},
    {{"RepeatedLongKey", "\"version\": 3", "\"" + k80 + "kk\": 1, \"" + k80 + "kk\": 2, \"version\": 3"},
     "Document field \"" + k80 + "\xe2\x80\xa6\": given more than once"},
};

class RefusedDocumentTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDocumentTest, NamesTheFieldInItsMessage) {
  const RefusedCase& c = GetParam();
  const QByteArray text = TextOf(c);
  // Catches a `from` text that the writer no longer produces; otherwise the empty text would be
  // parsed and the failure would point at the wrong thing.
  ASSERT_FALSE(text.isEmpty());
  try {
    ParseDocument(text, StartedParameters());
    // Reached only when parsing succeeds. An exception of another type is not caught here and
    // fails the test as well.
    ADD_FAILURE() << "accepted";
  } catch (const RefusedError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// The generator's names must be unique within the suite and hold only letters, digits or
// underscores, since GoogleTest rejects others when it registers the tests.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedDocumentTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// What the window can make is read, at the boxes' very limits.
const DocumentCase kAcceptedCases[] = {
    {"TenCurves", [](QJsonObject& o) { Curves(o, 10); }},
    {"SmallestStepsOfTheBoxes",
     [](QJsonObject& o) {
       // As floats these steps lie a little below their decimal limits: 0.0001f is about
       // 0.0000999999975 and 0.01f about 0.00999999978. They must still be accepted, although
       // 0.0000999 is refused above.
       Set(o, "sampleX", "del", double(0.0001f)), Set(o, "axisX", "del", double(0.01f));
       SetCurve(o, 1, "step", double(0.0001f));
     }},
    {"AxesAtTheirBoxesEnds",
     [](QJsonObject& o) { Set(o, "axisX", "min", -100), Set(o, "axisX", "max", 0), Set(o, "axisY", "max", 100); }},
    {"UnusedAxisOfNoLength", [](QJsonObject& o) { Set(o, "axisZ", "min", 0), Set(o, "axisZ", "max", 0); }},
    {"SectionBesideASurfaceAxisAtZero", [](QJsonObject& o) { Surface(o, 3), Set(o, "axisY", "max", 0); }},
    {"CurveRangeTurnedRound", [](QJsonObject& o) { Set(o, "sampleX", "min", 2), Set(o, "sampleX", "max", -2); }},
    {"ViewAtItsNarrowest", [](QJsonObject& o) { SetView(o, 1000, 1000.000002); }},
    {"KeysInsideTexts", "\"name\": \"Y=A-degr P(X)\"", "\"name\": \"\\\"page\\\": \\\"XY\\\", {\\\"name\\\": 1}\""},
};

// A version 1 document, written before the search boxes and Value's point were kept, opens with
// them as the window has them; a version 2 document gives them back.
TEST(DocumentVersionTest, VersionOneStillOpensAndVersionTwoKeepsTheWholeWindow) {
  DiagramDocument d = GoodDocument();
  WorkingParameters& p = d.Params;
  p.SearchMin = Real6(-1.5L);
  p.SearchMax = Real6(0.25L);
  // 0.001 has no exact binary form, so the comparison below also shows that the text carries
  // enough digits to give the same Real6 back.
  p.XError = Real6(static_cast<Extended>(0.001f));
  p.YError = Real6(0.5L);
  p.ExtremumMethod = 1;
  p.ValueX = Real6(1.25L);
  p.ValueY = Real6(-3.0L);
  // Untouched by the changes to `p`, so the changed values can reach `again` only through the
  // text.
  const WorkingParameters base = StartedParameters();
  const DiagramDocument again = ParseDocument(DocumentText(d), base);
  EXPECT_EQ(again.Params.SearchMin, p.SearchMin);
  EXPECT_EQ(again.Params.SearchMax, p.SearchMax);
  EXPECT_EQ(again.Params.XError, p.XError);
  EXPECT_EQ(again.Params.YError, p.YError);
  EXPECT_EQ(again.Params.ExtremumMethod, 1);
  EXPECT_EQ(again.Params.ValueX, p.ValueX);
  EXPECT_EQ(again.Params.ValueY, p.ValueY);

  // Starts from the document with the changed values and removes both parts, so the results must
  // come from `base`. At the version written now, a missing "search" is refused, as SearchMissing
  // shows.
  QJsonObject o = QJsonDocument::fromJson(DocumentText(d)).object();
  o[QStringLiteral("version")] = 1;
  o.remove(QStringLiteral("search"));
  o.remove(QStringLiteral("value"));
  const DiagramDocument old = ParseDocument(QJsonDocument(o).toJson(), base);
  EXPECT_EQ(old.Params.SearchMin, base.SearchMin);
  EXPECT_EQ(old.Params.XError, base.XError);
  EXPECT_EQ(old.Params.ExtremumMethod, base.ExtremumMethod);
  EXPECT_EQ(old.Params.ValueX, base.ValueX);
  // What a version 1 document does hold is still taken from it, not from `base`.
  EXPECT_EQ(old.Diagram.Names(), d.Diagram.Names());
  // Written again it is a document of the version written now.
  EXPECT_EQ(QJsonDocument::fromJson(DocumentText(old)).object()[QStringLiteral("version")].toInt(), 3);
}

class AcceptedDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(AcceptedDocumentTest, IsReadAndWrittenAgainAsItself) {
  const QByteArray text = TextOf(GetParam());
  ASSERT_FALSE(text.isEmpty());
  const DiagramDocument d = ParseDocument(text, StartedParameters());
  // Compares the first writing with the second, not with the case's own text, whose layout and
  // number spelling may differ from the writer's. Reading and writing must change nothing more
  // after the first pass.
  EXPECT_EQ(DocumentText(ParseDocument(DocumentText(d), StartedParameters())), DocumentText(d));
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceptedDocumentTest, ::testing::ValuesIn(kAcceptedCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A value that cannot be worked out names the curve, whichever thread found it first, or the
// surface; the error keeps its kind.
TEST(DocumentSamplesTest, AFaultNamesItsCurveOrTheSurface) {
  test::TempFolder folder;
  DiagramDocument d = GoodDocument();
  DiagramCurve steep;
  steep.Source = CurveSource::Formula;
  steep.Index = kCurveFormulaIndex;
  steep.TypedFormula = CompileFormula("exp(100*X)", FormulaVariables::X);
  // Goes in behind the three good curves, hence diagram[3] in the expected message.
  d.Diagram.Curves.push_back(steep);
  // One thread and four must report the same curve, so the message cannot depend on which thread
  // finishes first.
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    try {
      WriteDocumentSamples(d, folder.File("FN1001.rlt"), {.Threads = threads, .RunSamples = 8});
      ADD_FAILURE() << "sampled";
    } catch (const FloatOverflow& e) {
      EXPECT_STREQ(e.what(), "diagram[3]: Floating point overflow");
    }
  }

  DiagramDocument one = d;
  // The same curve alone is now diagram[0]: the index is its place in the document being sampled.
  one.Diagram.Curves = {steep};
  EXPECT_THROW(
      {
        try {
          WriteDocumentSamples(one, folder.File("FN1001.rlt"));
        } catch (const FloatOverflow& e) {
          EXPECT_STREQ(e.what(), "diagram[0]: Floating point overflow");
          // Passes the exception on after its text is checked; EXPECT_THROW would otherwise see
          // none and fail.
          throw;
        }
      },
      FloatOverflow);

  DiagramDocument surface = GoodDocument();
  // The good document's curves are still in place, but on this page the surface is sampled, so the
  // message names the surface without an index.
  surface.ThePage = Page::XYZ;
  surface.Params.SurfaceIndex = kSurfaceFormulaIndex;
  surface.Params.SurfaceFormula = CompileFormula("exp(100*X)", FormulaVariables::XY);
  EXPECT_THROW(
      {
        try {
          WriteDocumentSamples(surface, folder.File("FN2001.rlt"));
        } catch (const FloatOverflow& e) {
          EXPECT_STREQ(e.what(), "surface: Floating point overflow");
          throw;
        }
      },
      FloatOverflow);
}

}  // namespace
}  // namespace veltrana
