// SPDX-License-Identifier: GPL-2.0-or-later
// Data sets in documents: their points come back exactly, long doubles to the last bit, with their
// colour places, error bars and columns; versions 1 and 2 without data still open; a document
// holds at most a million points; and each fault of a data set is one message naming its field.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramDocument.h"

namespace veltrana {
namespace {

std::shared_ptr<const MeasuredData> Points(std::vector<Extended> x, std::vector<Extended> y,
                                           std::vector<Extended> sigma = {}) {
  auto d = std::make_shared<MeasuredData>();
  d->Name = "run 1.dat";
  d->Columns = DataColumns{2, 4, sigma.empty() ? 0 : 5};
  d->X = std::move(x);
  d->Y = std::move(y);
  d->Sigma = std::move(sigma);
  return d;
}

// A curve, a data set with standard deviations, a derivative, a data set without: slots 1 and 3.
DiagramDocument WithData() {
  DiagramDocument d;
  d.Params = StartedParameters();
  CurveDiagram& g = d.Diagram;
  g.Curves = {SelectedCurve(d.Params)};
  // Numbers no double holds and the ends of the long double range.
  const std::vector<Extended> x{0.1L, 1.0L / 3, std::nextafter(1.0L, 2.0L), -LDBL_TRUE_MIN, LDBL_MAX, -0.0L};
  const std::vector<Extended> y{LDBL_MIN, -2.5L, 1e-4000L, 7, 1.0L / 7, 123456789.0123456789L};
  g = WithData(g, Points(x, y, {0.5L, LDBL_TRUE_MIN, 1.0L / 3, 1, 2, 3}), true);
  g.Curves.push_back(SelectedCurve(d.Params, 1));
  g = WithData(g, Points({1, 2}, {3, 4}), false);
  return d;
}

TEST(DataDocumentTest, PointsComeBackExactly) {
  const DiagramDocument d = WithData();
  const DiagramDocument again = ParseDocument(DocumentText(d), StartedParameters());
  ASSERT_EQ(again.Diagram.Data.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const DataSet &a = d.Diagram.Data[i], &b = again.Diagram.Data[i];
    EXPECT_EQ(b.Slot, a.Slot);
    EXPECT_EQ(b.ErrorBars, a.ErrorBars);
    EXPECT_EQ(b.Points->Name, a.Points->Name);
    EXPECT_EQ(b.Points->Columns.X, a.Points->Columns.X);
    EXPECT_EQ(b.Points->Columns.Sigma, a.Points->Columns.Sigma);
    ASSERT_EQ(b.Points->X.size(), a.Points->X.size());
    for (std::size_t k = 0; k < a.Points->X.size(); ++k) {
      // Bit for bit, the sign of zero too.
      EXPECT_EQ(b.Points->X[k], a.Points->X[k]) << i << "," << k;
      EXPECT_EQ(std::signbit(b.Points->X[k]), std::signbit(a.Points->X[k])) << i << "," << k;
    }
    EXPECT_EQ(b.Points->Y, a.Points->Y);
    EXPECT_EQ(b.Points->Sigma, a.Points->Sigma);
  }
  EXPECT_EQ(DocumentText(again), DocumentText(d));
}

TEST(DataDocumentTest, EarlierVersionsOpenWithoutData) {
  for (const int version : {1, 2}) {
    QJsonObject o = QJsonDocument::fromJson(DocumentText(WithData())).object();
    o[QStringLiteral("version")] = version;
    const DiagramDocument d = ParseDocument(QJsonDocument(o).toJson(), StartedParameters());
    EXPECT_TRUE(d.Diagram.Data.empty()) << version;  // a field an earlier version did not have is not read
    EXPECT_EQ(d.Diagram.Curves.size(), 2u) << version;
  }
}

TEST(DataDocumentTest, AMillionPointsAndNoMore) {
  DiagramDocument d;
  d.Params = StartedParameters();
  d.Diagram.Curves = {SelectedCurve(d.Params)};
  const std::vector<Extended> many(kMaxDocumentPoints / 2, 0.5L);
  d.Diagram = WithData(WithData(d.Diagram, Points(many, many), false), Points(many, many), false);
  const QByteArray text = DocumentText(d);
  EXPECT_EQ(ParseDocument(text, StartedParameters()).Diagram.Data[1].Points->Size(), many.size());
  // One point more is refused in writing, and in reading, naming the column that goes past.
  DiagramDocument over = d;
  over.Diagram = WithData(d.Diagram, Points({1}, {1}), false);
  EXPECT_THROW(DocumentText(over), RefusedError);
  QByteArray longer = text;
  longer.replace("\"x\": \"0.5 ", "\"x\": \"0.5 0.5 ");
  longer.replace("\"y\": \"0.5 ", "\"y\": \"0.5 0.5 ");
  try {
    ParseDocument(longer, StartedParameters());
    ADD_FAILURE() << "accepted";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), "Document field \"data[1].x\": more than 1000000 points in all");
  }
}

void SetData(QJsonObject& o, int set, const char* key, const QJsonValue& value) {
  QJsonArray list = o[QStringLiteral("data")].toArray();
  QJsonObject s = list[set].toObject();
  s[QLatin1String(key)] = value;
  list[set] = s;
  o[QStringLiteral("data")] = list;
}

struct RefusedCase {
  const char* Name;
  std::function<void(QJsonObject&)> Change;
  const char* Message;
};

const RefusedCase kRefusedCases[] = {
    {"data missing", [](QJsonObject& o) { o.remove(QStringLiteral("data")); }, "Document field \"data\": missing"},
    {"a bad number", [](QJsonObject& o) { SetData(o, 1, "x", "1 2"), SetData(o, 0, "x", "1 2 3 4 5 1,5"); },
     "Document field \"data[0].x[5]\": expected a number"},
    {"a number beyond the range", [](QJsonObject& o) { SetData(o, 1, "y", "1 1e5000"); },
     "Document field \"data[1].y[1]\": expected a number"},
    {"not finite", [](QJsonObject& o) { SetData(o, 1, "x", "inf 2"); }, "Document field \"data[1].x[0]\": expected a number"},
    {"y short", [](QJsonObject& o) { SetData(o, 1, "y", "3"); },
     "Document field \"data[1].y\": expected 2 numbers, one for each x"},
    {"y long", [](QJsonObject& o) { SetData(o, 1, "y", "3 4 5 6"); },
     "Document field \"data[1].y\": expected 2 numbers, one for each x"},
    {"sigma long", [](QJsonObject& o) { SetData(o, 0, "sigma", "1 1 1 1 1 1 1 1"); },
     "Document field \"data[0].sigma\": expected 6 numbers, one for each x"},
    {"sigma not above 0", [](QJsonObject& o) { SetData(o, 0, "sigma", "1 0 1 1 1 1"); },
     "Document field \"data[0].sigma[1]\": expected a number above 0"},
    {"sigma without its column", [](QJsonObject& o) { SetData(o, 1, "sigma", "1 1"); },
     "Document field \"data[1].columns[2]\": a column of standard deviations needs their numbers, and only it"},
    {"no points", [](QJsonObject& o) { SetData(o, 1, "x", ""); },
     "Document field \"data[1].x\": expected at least one number"},
    {"a place held twice", [](QJsonObject& o) { SetData(o, 1, "slot", 1); },
     "Document field \"data[1].slot\": expected a place no data set before holds, not 1"},
    {"a place past the colours", [](QJsonObject& o) { SetData(o, 1, "slot", 10); },
     "Document field \"data[1].slot\": expected a whole number from 0 to 9"},
    {"more sets than colours",
     [](QJsonObject& o) {
       QJsonArray list = o[QStringLiteral("data")].toArray();
       while (list.size() < 9) list.append(list[1]);
       o[QStringLiteral("data")] = list;
     },
     "Document field \"data\": expected a list of at most 8 data sets, the colours the curves leave"},
    {"error bars not a flag", [](QJsonObject& o) { SetData(o, 0, "errorBars", 1); },
     "Document field \"data[0].errorBars\": expected true or false"},
    {"columns from 1", [](QJsonObject& o) { SetData(o, 0, "columns", QJsonArray{0, 2, 3}); },
     "Document field \"data[0].columns[0]\": expected a whole number from 1 to 1000000"},
};

// A data set's name is made one a document gives back: well-formed UTF-8, at most 200 UTF-16 units.
struct NameCase {
  const char* Name;
  std::string Given, Kept;
};
const std::string kE = "\xC3\xA9";             // U+00E9, one unit
const std::string kClef = "\xF0\x9D\x84\x9E";  // U+1D11E, two units
const std::string kDots = "\xE2\x80\xA6";
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
const NameCase kNameCases[] = {
    {"plain", "run 1.dat", "run 1.dat"},
    {"a Latin-1 byte", "caf\xE9.dat", "caf\xEF\xBF\xBD.dat"},
    {"a cut character and a surrogate", "a\xC3 \xED\xA0\x80", "a\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"200 units", Times("x", 200), Times("x", 200)},
    {"201 units", Times("x", 201), Times("x", 199) + kDots},
    {"255 bytes of two-byte characters", Times(kE, 127) + "x", Times(kE, 127) + "x"},
    {"255 bytes of four-byte characters", Times(kClef, 63) + "abc", Times(kClef, 63) + "abc"},
    {"a wide character at the cut", "x" + Times(kClef, 100), "x" + Times(kClef, 99) + kDots},
};

TEST(DataDocumentTest, NamesComeBackExactly) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.Name);
    DiagramDocument d;
    d.Params = StartedParameters();
    d.Diagram.Curves = {SelectedCurve(d.Params)};
    auto points = std::make_shared<MeasuredData>(*Points({1}, {2}));
    points->Name = c.Given;
    d.Diagram = WithData(d.Diagram, points, false);
    EXPECT_EQ(d.Diagram.Data[0].Points->Name, c.Kept);
    const DiagramDocument again = ParseDocument(DocumentText(d), StartedParameters());
    EXPECT_EQ(again.Diagram.Data[0].Points->Name, c.Kept);
  }
}

// A set keeps its colour's place when the curves before it are fewer: it comes back there.
TEST(DataDocumentTest, PlacesTheCurvesLeaveFreeComeBack) {
  DiagramDocument d = WithData();
  d.Diagram = KeepingData(CurveDiagram{{SelectedCurve(d.Params)}, {}}, d.Diagram);
  ASSERT_EQ(d.Diagram.Data[1].Slot, 3);
  const DiagramDocument again = ParseDocument(DocumentText(d), StartedParameters());
  ASSERT_EQ(again.Diagram.Data.size(), 2u);
  EXPECT_EQ(again.Diagram.Data[0].Slot, 1);
  EXPECT_EQ(again.Diagram.Data[1].Slot, 3);
}

TEST(DataDocumentTest, EachFaultNamesItsField) {
  for (const RefusedCase& c : kRefusedCases) {
    QJsonObject o = QJsonDocument::fromJson(DocumentText(WithData())).object();
    c.Change(o);
    try {
      ParseDocument(QJsonDocument(o).toJson(), StartedParameters());
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const RefusedError& e) {
      EXPECT_STREQ(e.what(), c.Message) << c.Name;
    }
  }
}

// A fit's curve keeps its mark, so that the grid's rows leave it alone after the document opens;
// documents without the key (all before the mark, and every other curve) read as unmarked.
TEST(DataDocumentTest, AFittedCurveKeepsItsMark) {
  for (const bool fitted : {true, false}) {
    SCOPED_TRACE(fitted);
    DiagramDocument d = WithData();
    d.Diagram.Curves.back().Fitted = fitted;
    const QByteArray text = DocumentText(d);
    EXPECT_EQ(text.contains("\"fitted\""), fitted);
    const DiagramDocument back = ParseDocument(text, StartedParameters());
    EXPECT_EQ(back.Diagram.Curves.back().Fitted, fitted);
    EXPECT_FALSE(back.Diagram.Curves.front().Fitted);
  }
}

}  // namespace
}  // namespace veltrana
