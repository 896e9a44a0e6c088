// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/SafeSvg.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/Errors.h"

namespace veltrana {

namespace {

// Copies an SVG from a stream reader to a stream writer, leaving out what is not expected. Run
// walks the tokens: an element listed here goes to StartElement, which asks Passes about its
// attributes, and any other is skipped with its whole content. Text gathers the characters of a
// text element and writes what the restorer returns for them; characters elsewhere are not copied.
// The methods share one reader, so its position after each call decides which end tags Run still
// sees.
const QSet<QString>& DrawingElements() {
  static const QSet<QString> kElements{"svg",      "g",       "defs",           "clipPath",       "path",
                                       "rect",     "circle",  "ellipse",        "line",           "polyline",
                                       "polygon",  "text",    "image",          "use",            "pattern",
                                       "linearGradient",      "radialGradient", "stop"};
  return kElements;
}

// Every url(...) in the value points into the drawing itself.
bool OnlyLocalUrls(const QString& value) {
  for (qsizetype at = value.indexOf("url("); at >= 0; at = value.indexOf("url(", at + 4)) {
    // Blanks and quotes may stand before the target: "url( '#c1')" passes, "url(a.svg#c1)" fails
    // at the "a", and a value that ends here fails too.
    qsizetype i = at + 4;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\'' || value[i] == '"')) ++i;
    if (i >= value.size() || value[i] != '#') return false;
  }
  return true;
}

bool Passes(const QString& element, const QString& name, const QString& value) {
  // StartElement writes the namespaces itself, and a second xmlns on the root would be a duplicate
  // attribute. Names starting with "on" are SVG's event handlers.
  if (name.startsWith("xmlns") || name.startsWith("on")) return false;
  // The ending covers both href and xlink:href. On elements other than use and image, a reference
  // is dropped even when it is local.
  if (name.endsWith("href")) {
    if (element == "use") return value.startsWith('#');
    if (element == "image") return value.startsWith("data:image/png;") || value.startsWith("data:image/jpg;") ||
                                   value.startsWith("data:image/jpeg;") || value.startsWith("data:image/bmp;");
    return false;
  }
  return OnlyLocalUrls(value);
}

// What XML can carry of a text: no control characters, no surrogates, no non-characters.
QString XmlText(const std::u32string& text) {
  QString out;
  for (const char32_t c : text) {
    const bool allowed = c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0xD800) ||
                         (c >= 0xE000 && c < 0xFFFE) || (c >= 0x10000 && c <= 0x10FFFF);
    if (allowed) out += QString::fromUcs4(&c, 1);
  }
  return out;
}

class Rebuilder {
 public:
  Rebuilder(const std::string& svg, TextRestorer& texts)
      : reader_(QByteArray::fromRawData(svg.data(), qsizetype(svg.size()))), writer_(&out_), texts_(texts) {
    // Names then arrive as written, prefix included, which is the form that Passes and the element
    // list compare.
    reader_.setNamespaceProcessing(false);
  }

  QByteArray Run() {
    writer_.writeStartDocument();
    int depth = 0;
    bool root = true;
    while (!reader_.atEnd()) {
      const auto token = reader_.readNext();
      // skipCurrentElement and Text consume the end tags of their own elements, so an end tag met
      // here closes an element that was written and counted in depth.
      if (token == QXmlStreamReader::EndElement && depth > 0) {
        writer_.writeEndElement();
        --depth;
      }
      if (token != QXmlStreamReader::StartElement) continue;
      const QString name = reader_.qualifiedName().toString();
      // Leaving with root still true leads to the error after the loop, as does a document without
      // any element.
      if (root && name != QLatin1String("svg")) break;
      if (!DrawingElements().contains(name)) {
        reader_.skipCurrentElement();
        continue;
      }
      // The drawing of nested groups recurses; no converter nests anywhere near this deep.
      if (depth >= kMaxDepth) throw Error("Metafile is not valid");
      StartElement(name, root);
      root = false;
      if (name == QLatin1String("text")) {
        Text();
        // Text has already read past the end tag, so the element is closed here and depth stays as
        // it was.
        writer_.writeEndElement();
      } else {
        ++depth;
      }
    }
    if (reader_.hasError() || root) throw Error("Metafile is not valid");
    writer_.writeEndDocument();
    return out_;
  }

 private:
  static constexpr int kMaxDepth = 1000;

  // The element the reader stands on with the attributes that pass.
  void StartElement(const QString& name, bool root) {
    writer_.writeStartElement(name);
    if (root) {
      writer_.writeAttribute("xmlns", "http://www.w3.org/2000/svg");
      writer_.writeAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    }
    const bool polyline = name == QLatin1String("polyline");
    for (const QXmlStreamAttribute& a : reader_.attributes()) {
      const QString attribute = a.qualifiedName().toString();
      QString value = a.value().toString();
      if (polyline && attribute == QLatin1String("fill")) continue;
      // A fill in the style would override the fill attribute, so the property gets a name that
      // SVG does not know: "fill:red;stroke:blue" becomes "x-fill:red;stroke:blue".
      if (polyline && attribute == QLatin1String("style")) value.replace("fill:", "x-fill:");
      if (Passes(name, attribute, value)) writer_.writeAttribute(attribute, value);
    }
    // The polyline's own fill was skipped in the loop, so this one is not a duplicate.
    if (polyline) writer_.writeAttribute("fill", "none");
  }

  // A text element's characters, inner elements and all, are the placeholder of one text.
  void Text() {
    std::u32string written;
    // inner counts the open elements inside the text, and the end tag met at 0 is the text's own:
    // "<text>a<tspan>b</tspan>c</text>" gives "abc".
    for (int inner = 0; !reader_.atEnd();) {
      const auto token = reader_.readNext();
      if (token == QXmlStreamReader::Characters) {
        const QList<uint> ucs4 = reader_.text().toString().toUcs4();
        for (const uint c : ucs4) written += char32_t(c);
      } else if (token == QXmlStreamReader::StartElement) {
        ++inner;
      } else if (token == QXmlStreamReader::EndElement) {
        if (inner-- == 0) break;
      }
    }
    // Blanks around the placeholder are the converter's layout, not the metafile's.
    std::size_t first = written.find_first_not_of(U" \t\r\n"), last = written.find_last_not_of(U" \t\r\n");
    written = first == std::u32string::npos ? std::u32string() : written.substr(first, last - first + 1);
    // The filter runs on the restored text, since that is what gets written; writeCharacters then
    // escapes markup such as "<" and "&".
    writer_.writeCharacters(XmlText(texts_.Restore(written)));
  }

  QXmlStreamReader reader_;
  // Declared before writer_, which opens it for writing while being constructed.
  QByteArray out_;
  QXmlStreamWriter writer_;
  TextRestorer& texts_;
};

}  // namespace

QByteArray SafeSvg(const std::string& svg, TextRestorer& texts) { return Rebuilder(svg, texts).Run(); }

}  // namespace veltrana
