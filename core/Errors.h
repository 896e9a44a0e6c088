// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Error types of the program. Every failure is an exception whose what() is the message the user
// sees in the error box, word for word.
#include <stdexcept>
#include <string>
#include <utility>

#include "core/MessageText.h"

namespace veltrana {

// Base of every error the program raises on purpose.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message), text_(message) {}
  const char* what() const noexcept override { return text_.c_str(); }

  // Puts what the error concerns before its message ("diagram[2]: "); its kind stays.
  void Prefix(const std::string& where) { text_ = where + text_; }
  // The curve (0-based) of a sample file of several curves whose value raised it; -1 when it
  // concerns no one curve. The writer sets it on the way out, for a caller to name the curve.
  int Curve() const { return curve_; }
  void SetCurve(int curve) { curve_ = curve; }

 private:
  std::string text_;
  int curve_ = -1;
};

// Arithmetic faults of the floating-point unit.
class MathError : public Error {
 public:
  using Error::Error;
};
// A result beyond the largest Real6 or beyond the extended range.
class FloatOverflow : public MathError {
 public:
  FloatOverflow() : MathError("Floating point overflow") {}
};
// A finite non-zero number divided by zero.
class FloatZeroDivide : public MathError {
 public:
  FloatZeroDivide() : MathError("Floating point division by zero") {}
};
// 0/0, a not-a-number, or a conversion to an integer out of range.
class FloatInvalid : public MathError {
 public:
  FloatInvalid() : MathError("Invalid floating point operation") {}
};

// An arithmetic fault of one of the kinds above, told with the place it happened: the same kind
// for a handler, words that say where for the user.
template <class Fault>
class FaultWhere : public Fault {
 public:
  explicit FaultWhere(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Input/output errors carry the operating system's error number besides the message.
class InOutError : public Error {
 public:
  InOutError(int code, const std::string& message) : Error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};
class FileNotFound : public InOutError {  // ENOENT, ENOTDIR
 public:
  explicit FileNotFound(int code = 2) : InOutError(code, "File not found") {}
};
class FileAccessDenied : public InOutError {  // EACCES, EPERM, EROFS, EISDIR
 public:
  explicit FileAccessDenied(int code = 5) : InOutError(code, "File access denied") {}
};
class DiskFull : public InOutError {  // ENOSPC, EDQUOT, EFBIG
 public:
  explicit DiskFull(int code = 28) : InOutError(code, "Disk full") {}
};
class BrokenPipe : public InOutError {  // EPIPE: the reader of a pipe went away
 public:
  BrokenPipe() : InOutError(32, "Broken pipe") {}
};
class ReadBeyondEnd : public InOutError {  // a record asked for past the end of the file
 public:
  ReadBeyondEnd() : InOutError(0, "Read beyond end of file") {}
};
// Any other operating-system error: "I/O error %d" with its number.
class OtherIoError : public InOutError {
 public:
  explicit OtherIoError(int code) : InOutError(code, "I/O error " + std::to_string(code)) {}
};

// Text that is not a number; the text is quoted escaped, so that the message stays one line.
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text)
      : Error(QuotedForMessage(text) + " is not a valid floating point value") {}
};

// A request or a file the program refuses to serve (too many samples, a header that cannot be read).
class RefusedError : public Error {
 public:
  using Error::Error;
};

// Throws the InOutError that matches an errno value.
[[noreturn]] void ThrowOsError(int err);

}  // namespace veltrana
