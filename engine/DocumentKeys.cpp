// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DocumentKeys.h"

#include <QSet>
#include <vector>

#include "core/MessageText.h"

namespace veltrana {

namespace {

// Walks a JSON text once and stops at the first key that an object gives a second time. The
// scanner keeps a stack with one frame for each container still open: an object's frame collects
// the keys seen so far, an array's counts its elements. On a repeat, the open frames are joined
// from the outside in to make the path. Syntax is not checked, so the steps over colons and
// closing brackets rely on text that has already been parsed without error.
struct Frame {
  bool Object = false;
  QSet<QString> Keys;
  QString Key;
  int Index = 0;
};

// A key as the path shows it: escaped and shortened as a quoted text is, without the quotes.
QString Shown(const QString& key) {
  const std::string quoted = QuotedForMessage(key.toStdString());
  return QString::fromStdString(quoted.substr(1, quoted.size() - 2));
}

// An index follows with no dot, and a key takes one only when something stands before it, so a
// root array gives "[1].name".
QString PathOf(const std::vector<Frame>& stack) {
  QString path;
  for (const Frame& f : stack) {
    if (f.Object)
      path += (path.isEmpty() ? QString() : QStringLiteral(".")) + Shown(f.Key);
    else
      path += QStringLiteral("[%1]").arg(f.Index);
  }
  return path;
}

class Scanner {
 public:
  explicit Scanner(const QByteArray& text) : s_(text) {}

  std::optional<QString> Run() {
    Blanks();
    for (;;) {
      // A value starts here.
      const char c = s_[i_];
      if (c == '{' || c == '[') {
        stack_.push_back(Frame{c == '{', {}, {}, 0});
        ++i_;
        Blanks();
        // An empty container has no key or element to read, so it is closed at once and then
        // treated as a finished value.
        if (s_[i_] == '}' || s_[i_] == ']') {
          ++i_;
          stack_.pop_back();
        } else if (stack_.back().Object) {
          if (!Key()) return PathOf(stack_);
          continue;
        } else {
          continue;
        }
      } else if (c == '"') {
        // The decoded text is dropped; the call moves past the string, so that brackets and commas
        // inside it are not taken for structure.
        String();
      } else {
        while (i_ < s_.size() && !IsEnd(s_[i_])) ++i_;
      }
      // After a value: the next member or element, or the end of one or more containers.
      for (;;) {
        // The outermost value has ended, so no key was repeated.
        if (stack_.empty()) return std::nullopt;
        Blanks();
        if (s_[i_] == ',') {
          ++i_;
          Blanks();
          if (stack_.back().Object) {
            if (!Key()) return PathOf(stack_);
          } else {
            ++stack_.back().Index;
          }
          break;
        }
        // The closed container was itself a value of the one around it, so the loop goes round
        // again; "}]}" closes three levels this way.
        ++i_;  // '}' or ']'
        stack_.pop_back();
      }
    }
  }

 private:
  static bool IsEnd(char c) { return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }

  // Setting bit 0x20 turns 'A' into 'a', so both cases give 10 to 15. Holds for hexadecimal digits
  // only.
  static int Hex(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

  // The string at i_ (its opening quote), decoded.
  QString String() {
    ++i_;
    QString out;
    // Start of the run not yet decoded. Runs break only at a backslash or the closing quote, which
    // never occur inside a multi-byte UTF-8 character.
    qsizetype start = i_;
    while (s_[i_] != '"') {
      if (s_[i_] != '\\') {
        ++i_;
        continue;
      }
      out += QString::fromUtf8(s_.constData() + start, i_ - start);
      const char e = s_[i_ + 1];
      i_ += 2;
      switch (e) {
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'u': {
          const int unit = Hex(s_[i_]) << 12 | Hex(s_[i_ + 1]) << 8 | Hex(s_[i_ + 2]) << 4 | Hex(s_[i_ + 3]);
          // One UTF-16 unit for each escape, so a surrogate pair joins up in the string. An
          // escaped 0061 becomes "a" and repeats a plain "a".
          out += QChar(static_cast<char16_t>(unit));
          i_ += 4;
          break;
        }
        default: out += QLatin1Char(e); break;  // '"', '\\', '/'
      }
      start = i_;
    }
    out += QString::fromUtf8(s_.constData() + start, i_ - start);
    ++i_;
    return out;
  }

  // The key at i_ and its colon; false when the object gave it before.
  bool Key() {
    Frame& f = stack_.back();
    // Stored before the test, so that the path of a repeat ends in the repeated key.
    f.Key = String();
    if (f.Keys.contains(f.Key)) return false;
    f.Keys.insert(f.Key);
    Blanks();
    ++i_;  // ':'
    Blanks();
    return true;
  }

  // A reference, so the text must outlive the scanner.
  const QByteArray& s_;
  qsizetype i_ = 0;
  std::vector<Frame> stack_;
};

}  // namespace

std::optional<QString> FirstRepeatedKey(const QByteArray& text) { return Scanner(text).Run(); }

}  // namespace veltrana
