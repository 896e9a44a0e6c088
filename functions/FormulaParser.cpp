// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <numbers>

#include "functions/FormulaFunctions.h"
#include "functions/FormulaTree.h"

namespace veltrana {

// Compiles a formula in one left-to-right pass by recursive descent. Expression, Term, Factor and
// Primary each consume their part of the text and append an instruction once the code of its
// operands is in place, so the postfix order arises without building a tree. They share one
// cursor, which rests on a token or on the end of the text because whatever consumes a token also
// skips the blanks after it. The pending value count is tracked alongside, giving the stack size
// the program needs. An error leaves as a FormulaError, and the unfinished program is discarded
// with the parser.
FormulaError::FormulaError(int column, const std::string& expected)
    : RefusedError("Column " + std::to_string(column) + " of the formula: " + expected), column_(column) {}

FormulaError::FormulaError(const std::string& message, int column) : RefusedError(message), column_(column) {}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A literal the normal range cannot hold, read by the C library in the C locale: its subnormal
// value, rounded to nearest, or 0.
Extended BelowNormalRange(std::string_view digits) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(digits);
  return ::strtold_l(text.c_str(), nullptr, c);
}

class Parser {
 public:
  Parser(std::string_view text, FormulaVariables variables) : text_(text), variables_(variables) {}

  FormulaProgram Compile() {
    // Too long is told with the count typed; the caret goes to the first character beyond.
    if (const std::size_t typed = Characters(); typed > kFormulaMaxLength)
      throw FormulaError("The formula has " + std::to_string(typed) + " characters; at most " +
                             std::to_string(kFormulaMaxLength) + " are accepted",
                         static_cast<int>(kFormulaMaxLength) + 1);
    Skip();
    Expression();
    if (pos_ < text_.size()) Fail("an operator or the end of the formula");
    return std::move(program_);
  }

 private:
  std::size_t Characters() const {
    return static_cast<std::size_t>(
        std::count_if(text_.begin(), text_.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }

  // Columns count characters, so a multi-byte character counts once.
  int ColumnAt(std::size_t pos) const {
    int column = 1;
    for (std::size_t i = 0; i < pos && i < text_.size(); ++i)
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    return column;
  }

  [[noreturn]] void FailAt(std::size_t pos, const std::string& expected) const {
    std::string found;
    if (pos >= text_.size()) {
      found = "the end of the formula";
    } else {
      // Quotes a whole run of letters, digits and points, or else a single character with its
      // UTF-8 continuation bytes, so the message never cuts a character in half.
      std::size_t end = pos + 1;
      if (IsLetter(text_[pos]) || IsDigit(text_[pos]) || text_[pos] == '.')
        while (end < text_.size() && (IsLetter(text_[end]) || IsDigit(text_[end]) || text_[end] == '.')) ++end;
      else
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;
      found = "\"" + std::string(text_.substr(pos, end - pos)) + "\"";
    }
    throw FormulaError(ColumnAt(pos), "expected " + expected + ", found " + found);
  }
  [[noreturn]] void Fail(const std::string& expected) const { FailAt(pos_, expected); }

  std::string Operand() const {
    return variables_ == FormulaVariables::XY ? "a number, X, Y, a coefficient A to J, pi, e, a function or \"(\""
                                              : "a number, X, a coefficient A to J, pi, e, a function or \"(\"";
  }

  void Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Moves the cursor only on a match, so callers can try one character after another at the same
  // place.
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      Skip();
      return true;
    }
    return false;
  }

  // Nesting is bounded so that neither the parser's recursion nor the program's stack can grow
  // without limit. The formula itself is the first factor, not a level: X inside 60 brackets is
  // at level 60.
  struct Nested {
    explicit Nested(Parser& p) : parser(p) {
      if (++parser.nesting_ > kFormulaMaxNesting + 1)
        parser.Fail("at most " + std::to_string(kFormulaMaxNesting) + " levels of brackets, signs and powers");
    }
    ~Nested() { --parser.nesting_; }
    Parser& parser;
  };

  void Emit(FormulaOp op, int argument = 0) {
    program_.Code.push_back({op, static_cast<std::int16_t>(argument)});
    switch (op) {
      case FormulaOp::Number:
      case FormulaOp::X:
      case FormulaOp::Y:
      case FormulaOp::Coefficient:
        if (++depth_ > kFormulaMaxStack)
          Fail("a formula that keeps at most " + std::to_string(kFormulaMaxStack) + " values pending");
        program_.StackDepth = std::max(program_.StackDepth, depth_);
        break;
      case FormulaOp::Add:
      case FormulaOp::Subtract:
      case FormulaOp::Multiply:
      case FormulaOp::Divide:
      case FormulaOp::Power:
        --depth_;
        break;
      case FormulaOp::Function:
        depth_ -= FormulaFunctions()[static_cast<std::size_t>(argument)].Arity - 1;
        break;
      default:
        break;
    }
  }

  void Expression() {
    Term();
    // Looping rather than recursing makes equal operators group from the left: 8-3-2 becomes 8 3 -
    // 2 -, which is 3.
    for (;;) {
      if (Take('+')) {
        Term();
        Emit(FormulaOp::Add);
      } else if (Take('-')) {
        Term();
        Emit(FormulaOp::Subtract);
      } else {
        return;
      }
    }
  }

  void Term() {
    Factor();
    for (;;) {
      if (Take('*')) {
        Factor();
        Emit(FormulaOp::Multiply);
      } else if (Take('/')) {
        Factor();
        Emit(FormulaOp::Divide);
      } else {
        return;
      }
    }
  }

  // Signs bind more loosely than ^, so -X^2 is -(X^2); the exponent may carry its own sign.
  void Factor() {
    // Brackets, function arguments, signs and exponents all recurse through Factor, so this one
    // guard bounds them all. X alone takes one level, (X) two and --X three; the levels are given
    // back on return.
    Nested guard(*this);
    if (Take('-')) {
      Factor();
      Emit(FormulaOp::Negate);
      return;
    }
    if (Take('+')) {
      Factor();
      return;
    }
    Primary();
    if (Take('^')) {
      // Marks where the exponent's code begins, so that EmitPower can inspect it and take it back.
      const std::size_t start = program_.Code.size();
      // Reading the exponent as a Factor makes ^ group from the right: 2^3^2 is 2^(3^2), where the
      // inner power is an IntegerPower and the outer one a general Power.
      Factor();
      EmitPower(start);
    }
  }

  // An exponent that is an integer literal (with its sign) is multiplied out; any other one is a
  // general power.
  void EmitPower(std::size_t start) {
    // Looks at emitted code, not text, so X^(2) counts as a literal exponent just like X^2,
    // brackets emitting nothing. X^-2 leaves Number and Negate after the X, and both are replaced
    // by IntegerPower with -2.
    const auto& code = program_.Code;
    const std::size_t length = code.size() - start;
    const bool literal =
        (length == 1 && code[start].Op == FormulaOp::Number) ||
        (length == 2 && code[start].Op == FormulaOp::Number && code[start + 1].Op == FormulaOp::Negate);
    if (literal) {
      Extended n = program_.Numbers[static_cast<std::size_t>(code[start].Argument)];
      if (length == 2) n = -n;
      // The magnitude test also makes the narrowing to int and then to the 16-bit Argument exact.
      // X^0.5 and X^1001 fail the condition and stay general powers.
      if (n == std::nearbyint(n) && std::fabs(n) <= kFormulaMaxRepeatedPower) {
        // Undoes the exponent completely: its instructions, its number (the last one stored, being
        // the only one in the exponent) and its pending value. StackDepth keeps the peak already
        // reached, so it may be one more than needed but never too small.
        program_.Code.resize(start);
        program_.Numbers.pop_back();
        --depth_;
        Emit(FormulaOp::IntegerPower, static_cast<int>(n));
        return;
      }
    }
    Emit(FormulaOp::Power);
  }

  void Primary() {
    if (pos_ >= text_.size()) Fail(Operand());
    const char c = text_[pos_];
    if (IsDigit(c) || c == '.') return NumberLiteral();
    if (IsLetter(c)) return Name();
    if (c == '(') {
      Take('(');
      Expression();
      if (!Take(')')) Fail("\")\" or an operator");
      return;
    }
    Fail(Operand());
  }

  // Digits with an optional point and an optional exponent; a lone point is no number.
  void NumberLiteral() {
    const std::size_t start = pos_;
    std::size_t end = pos_;
    std::size_t digits = 0;
    while (end < text_.size() && IsDigit(text_[end])) ++end, ++digits;
    if (end < text_.size() && text_[end] == '.') {
      ++end;
      while (end < text_.size() && IsDigit(text_[end])) ++end, ++digits;
    }
    if (digits == 0) Fail(Operand());
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      std::size_t e = end + 1;
      if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
      // "2e" or "2E" without digits leaves the letter to be read as a name (and refused there).
      if (e < text_.size() && IsDigit(text_[e])) {
        end = e;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
      }
    }
    Extended value = 0;
    const auto [ptr, ec] = std::from_chars(text_.data() + start, text_.data() + end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
      // Only an exponent leaves the extended range: a positive one gives a number too large to
      // hold, a negative one a number below the normal range, read as its value (subnormal, or 0
      // below the smallest of those).
      if (text_.substr(start, end - start).find('-') == std::string_view::npos)
        Fail("a number within the extended range");
      value = BelowNormalRange(text_.substr(start, end - start));
    } else if (ec != std::errc() || ptr != text_.data() + end) {
      Fail(Operand());
    }
    pos_ = end;
    Skip();
    PushNumber(value);
  }

  void PushNumber(Extended value) {
    // Equal numbers are stored again rather than shared; EmitPower relies on this when it drops
    // the last one.
    program_.Numbers.push_back(value);
    Emit(FormulaOp::Number, static_cast<int>(program_.Numbers.size() - 1));
  }

  void Name() {
    const std::size_t start = pos_;
    std::size_t end = pos_;
    while (end < text_.size() && (IsLetter(text_[end]) || IsDigit(text_[end]))) ++end;
    const std::string_view name = text_.substr(start, end - start);
    // A lower-case e alone is Euler's number; a capital E is the coefficient of element 4.
    if (name == "e") {
      pos_ = end;
      Skip();
      return PushNumber(std::numbers::e_v<Extended>);
    }
    if (name.size() == 1) {
      const char letter = LowerLetter(name[0]);
      if (letter >= 'a' && letter <= 'j') {
        pos_ = end;
        Skip();
        return Emit(FormulaOp::Coefficient, letter - 'a');
      }
      if (letter == 'x' || (letter == 'y' && variables_ == FormulaVariables::XY)) {
        pos_ = end;
        Skip();
        return Emit(letter == 'x' ? FormulaOp::X : FormulaOp::Y);
      }
      if (letter == 'y') Fail("X, the one variable of a curve formula");
    }
    if (SameLetters(name, "pi")) {
      pos_ = end;
      Skip();
      return PushNumber(std::numbers::pi_v<Extended>);
    }
    if (const int row = FormulaFunctionRow(name); row >= 0) {
      const FormulaFunction& f = FormulaFunctions()[static_cast<std::size_t>(row)];
      pos_ = end;
      Skip();
      if (!Take('(')) Fail("\"(\" after " + std::string(f.Name));
      Expression();
      for (int argument = 2; argument <= f.Arity; ++argument) {
        if (!Take(',')) Fail("\",\" and argument " + std::to_string(argument) + " of " + f.Name);
        Expression();
      }
      if (!Take(')')) Fail(f.Arity > 1 ? "\")\" after the " + std::to_string(f.Arity) + " arguments of " + f.Name
                                       : std::string("\")\" or an operator"));
      return Emit(FormulaOp::Function, row);
    }
    Fail(Operand());
  }

  std::string_view text_;
  FormulaVariables variables_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  int depth_ = 0;
  FormulaProgram program_;
};

}  // namespace

FormulaProgram CompileFormulaText(std::string_view text, FormulaVariables variables) {
  FormulaProgram program = Parser(text, variables).Compile();
  program.Tree = std::make_shared<const formula::Tree>(formula::BuildTree(program));
  return program;
}

}  // namespace veltrana
