// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A compiled formula as a tree of nodes, each evaluated by a function made for its operation and
// the kinds of its operands: a variable, a coefficient or a literal operand is read in place, only
// a sub-expression is a call, and values pass in registers instead of through a stack in memory.
//
// The tree evaluates every operand where the postfix code does, in the same order and with the
// same extended-precision operations, so it gives the same values. A domain fault cannot end the
// walk early as the postfix loop does; instead it marks the frame, and from then on no fault is
// raised and the result is 0: the first fault met still decides, as in the postfix loop.
#include <cstdint>
#include <vector>

#include "core/NumberTypes.h"
#include "functions/FormulaProgram.h"

namespace veltrana::formula {

struct Frame {
  const Coefficients* C;
  double X = 0, Y = 0;  // the arguments, Real6 values and so exact doubles: loads cheaper than 80 bits
  bool Domain = false;  // a domain fault was met: the formula is 0
};

struct Node;
using NodeEvaluation = Extended (*)(const Node& n, Frame& f);

// Call is a node of a function of one argument whose argument is a node: its parent makes the call
// itself, one call fewer in a chain such as A*sin(B*X+C).
enum class Kind : std::uint8_t { Node, Call, X, Y, Coefficient, Number };
constexpr int kKinds = 6;
constexpr int kFirstLeaf = 2;

// Which variables an operand reads.
constexpr unsigned kUsesX = 1, kUsesY = 2;

struct Operand {
  Kind K = Kind::Number;
  const Node* N = nullptr;  // Kind::Node and Kind::Call
  int Index = 0;            // Kind::Coefficient
  Extended Value = 0;       // Kind::Number
  unsigned Uses = 0;
};

struct Node {
  NodeEvaluation Evaluate = nullptr;
  FormulaOp Op = FormulaOp::Add;
  int Argument = 0;  // the power of IntegerPower
  Extended (*One)(Extended) = nullptr;             // a function of one argument
  Extended (*Two)(Extended, Extended) = nullptr;   // a function of two
  Operand Args[2];
};

// A formula that is, as a whole, k sin(u) (k a coefficient or a literal, on either side of the
// product), sin(u) or cos(u): its held value is the reduced sine's or cosine's, which give the
// library's Real6 byte for byte, as the catalogue's sine does.
enum class HeldTrig : std::uint8_t { None, ScaledSin, Cos };

struct Tree {
  std::vector<Node> Nodes;  // never resized once built: operands point into it
  Operand Root;
  HeldTrig Held = HeldTrig::None;
  Operand Scale;  // k, a literal 1 for sin(u) alone
  Operand Angle;  // u
};

Tree BuildTree(const FormulaProgram& program);

// The operand's value in the frame (a sub-expression is evaluated).
Extended Value(const Operand& o, Frame& f);

}  // namespace veltrana::formula
