// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaTree.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Errors.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FormulaFunctions.h"
#include "functions/FormulaSteps.h"
#include "functions/ReducedTrig.h"

namespace veltrana {

namespace formula {

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// A value that is no longer finite: a not-a-number is a domain fault (or came from one), an
// infinity the overflow of the operation that made it, unless a domain fault came first.
[[gnu::cold, gnu::noinline]] Extended Unfinite(Extended r, Frame& f) {
  if (std::isnan(r)) {
    f.Domain = true;
    return r;
  }
  if (f.Domain) return r;
  throw FloatOverflow();
}

inline Extended Checked(Extended r, Frame& f) {
  if (!std::isfinite(r)) [[unlikely]]
    return Unfinite(r, f);
  return r;
}

[[gnu::cold, gnu::noinline]] Extended ZeroDivisor(Frame& f) {
  if (f.Domain) return kNaN;
  throw FloatZeroDivide();
}

template <Kind K>
inline Extended Fetch(const Operand& o, Frame& f) {
  if constexpr (K == Kind::Node) {
    return o.N->Evaluate(*o.N, f);
  } else if constexpr (K == Kind::Call) {
    const Node& call = *o.N;
    const Extended a = call.Args[0].N->Evaluate(*call.Args[0].N, f);
    if (f.Domain) [[unlikely]]
      return kNaN;
    return Checked(call.One(a), f);
  } else if constexpr (K == Kind::X)
    return f.X;
  else if constexpr (K == Kind::Y)
    return f.Y;
  else if constexpr (K == Kind::Coefficient)
    return (*f.C)[static_cast<std::size_t>(o.Index)];
  else
    return o.Value;
}

// Reading a leaf has no effect, so a leaf first operand is read after the second operand's call:
// the same values, and no 80-bit spill of it across the call.
template <Kind A, Kind B>
inline void FetchBoth(const Node& n, Frame& f, Extended& a, Extended& b) {
  if constexpr (A >= Kind::X && B < Kind::X) {
    b = Fetch<B>(n.Args[1], f);
    a = Fetch<A>(n.Args[0], f);
  } else {
    a = Fetch<A>(n.Args[0], f);
    b = Fetch<B>(n.Args[1], f);
  }
}

template <FormulaOp Op, Kind A, Kind B>
Extended Binary(const Node& n, Frame& f) {
  Extended a, b;
  FetchBoth<A, B>(n, f, a, b);
  if constexpr (Op == FormulaOp::Add) {
    return Checked(a + b, f);
  } else if constexpr (Op == FormulaOp::Subtract) {
    return Checked(a - b, f);
  } else if constexpr (Op == FormulaOp::Multiply) {
    return Checked(a * b, f);
  } else if constexpr (Op == FormulaOp::Divide) {
    if (b == 0) [[unlikely]]
      return ZeroDivisor(f);
    return Checked(a / b, f);
  } else {
    // A power or a function may raise a division by zero itself: not after a domain fault.
    if (f.Domain) [[unlikely]]
      return kNaN;

    if constexpr (Op == FormulaOp::Power) {
      return Checked(GeneralPower(a, b), f);
    } else {
      return Checked(n.Two(a, b), f);
    }
  }
}

template <FormulaOp Op, Kind A>
Extended Unary(const Node& n, Frame& f) {
  const Extended a = Fetch<A>(n.Args[0], f);
  if constexpr (Op == FormulaOp::Negate) {
    return -a;
  } else {
    if (f.Domain) [[unlikely]]
      return kNaN;
    if constexpr (Op == FormulaOp::IntegerPower)
      return Checked(RepeatedPower(a, n.Argument), f);
    else
      return Checked(n.One(a), f);
  }
}

// (a b) + c or (a b) - c with a and b read in place: the product's node is not called but
// evaluated here, in the same order and with the same check.
template <FormulaOp Op, Kind A, Kind B, Kind C>
Extended ProductThen(const Node& n, Frame& f) {
  const Node& product = *n.Args[0].N;
  const Extended a = Fetch<A>(product.Args[0], f);
  // Before a leaf c nothing can happen between the product and the sum, and an infinite product
  // stays infinite (or a not-a-number) in it, so the sum's check reports the product's overflow.
  const Extended ab = C < Kind::X ? Checked(a * Fetch<B>(product.Args[1], f), f) : a * Fetch<B>(product.Args[1], f);
  const Extended c = Fetch<C>(n.Args[1], f);
  if constexpr (Op == FormulaOp::Add)
    return Checked(ab + c, f);
  else
    return Checked(ab - c, f);
}

// Leaf kinds (X, Y, Coefficient, Number) of the product's operands.
constexpr int kLeaves = kKinds - kFirstLeaf;
using ProductTable = std::array<NodeEvaluation, kLeaves * kLeaves * kKinds>;

template <FormulaOp Op>
constexpr ProductTable ProductThenTable() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return ProductTable{&ProductThen<Op, static_cast<Kind>(kFirstLeaf + I / (kLeaves * kKinds)),
                                     static_cast<Kind>(kFirstLeaf + I / kKinds % kLeaves),
                                     static_cast<Kind>(I % kKinds)>...};
  }(std::make_index_sequence<kLeaves * kLeaves * kKinds>{});
}

constexpr ProductTable kProductPlus = ProductThenTable<FormulaOp::Add>();
constexpr ProductTable kProductMinus = ProductThenTable<FormulaOp::Subtract>();

// The fused form of an Add or Subtract node whose first operand is a product of two leaves.
NodeEvaluation FusedFor(const Node& n) {
  if (n.Op != FormulaOp::Add && n.Op != FormulaOp::Subtract) return nullptr;
  const Operand& first = n.Args[0];
  if (first.K != Kind::Node || first.N->Op != FormulaOp::Multiply) return nullptr;
  const auto a = static_cast<std::size_t>(first.N->Args[0].K), b = static_cast<std::size_t>(first.N->Args[1].K);
  if (a < kFirstLeaf || b < kFirstLeaf) return nullptr;
  const std::size_t i = (a - kFirstLeaf) * kLeaves * kKinds + (b - kFirstLeaf) * kKinds +
                        static_cast<std::size_t>(n.Args[1].K);
  return n.Op == FormulaOp::Add ? kProductPlus[i] : kProductMinus[i];
}

using Table = std::array<NodeEvaluation, kKinds * kKinds>;

template <FormulaOp Op>
constexpr Table BinaryTable() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return Table{&Binary<Op, static_cast<Kind>(I / kKinds), static_cast<Kind>(I % kKinds)>...};
  }(std::make_index_sequence<kKinds * kKinds>{});
}

template <FormulaOp Op>
constexpr std::array<NodeEvaluation, kKinds> UnaryTable() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<NodeEvaluation, kKinds>{&Unary<Op, static_cast<Kind>(I)>...};
  }(std::make_index_sequence<kKinds>{});
}

constexpr Table kAdd = BinaryTable<FormulaOp::Add>();
constexpr Table kSubtract = BinaryTable<FormulaOp::Subtract>();
constexpr Table kMultiply = BinaryTable<FormulaOp::Multiply>();
constexpr Table kDivide = BinaryTable<FormulaOp::Divide>();
constexpr Table kPower = BinaryTable<FormulaOp::Power>();
constexpr Table kFunction2 = BinaryTable<FormulaOp::Function>();
constexpr auto kNegate = UnaryTable<FormulaOp::Negate>();
constexpr auto kIntegerPower = UnaryTable<FormulaOp::IntegerPower>();
constexpr auto kFunction1 = UnaryTable<FormulaOp::Function>();

NodeEvaluation BinaryFor(FormulaOp op, Kind a, Kind b) {
  const std::size_t i = static_cast<std::size_t>(a) * kKinds + static_cast<std::size_t>(b);
  switch (op) {
    case FormulaOp::Add: return kAdd[i];
    case FormulaOp::Subtract: return kSubtract[i];
    case FormulaOp::Multiply: return kMultiply[i];
    case FormulaOp::Divide: return kDivide[i];
    case FormulaOp::Power: return kPower[i];
    default: return kFunction2[i];
  }
}

NodeEvaluation UnaryFor(FormulaOp op, Kind a) {
  const std::size_t i = static_cast<std::size_t>(a);
  switch (op) {
    case FormulaOp::Negate: return kNegate[i];
    case FormulaOp::IntegerPower: return kIntegerPower[i];
    default: return kFunction1[i];
  }
}

bool IsFunction(const Operand& o, int row) {
  return (o.K == Kind::Node || o.K == Kind::Call) && o.N->Op == FormulaOp::Function && o.N->Argument == row;
}

bool IsScale(const Operand& o) { return o.K == Kind::Coefficient || o.K == Kind::Number; }

// Whether the whole formula is k sin(u), sin(u) or cos(u), and then its parts.
void FindHeldTrig(Tree& tree) {
  static const int sine = FormulaFunctionRow("sin"), cosine = FormulaFunctionRow("cos");
  const Operand& root = tree.Root;
  if (IsFunction(root, sine) || IsFunction(root, cosine)) {
    tree.Held = IsFunction(root, sine) ? HeldTrig::ScaledSin : HeldTrig::Cos;
    tree.Scale = Operand{};
    tree.Scale.Value = 1;
    tree.Angle = root.N->Args[0];
    return;
  }
  if (root.K != Kind::Node || root.N->Op != FormulaOp::Multiply) return;
  const Operand* args = root.N->Args;
  for (int k = 0; k < 2; ++k) {
    if (IsScale(args[k]) && IsFunction(args[1 - k], sine)) {
      tree.Held = HeldTrig::ScaledSin;
      tree.Scale = args[k];
      tree.Angle = args[1 - k].N->Args[0];
      return;
    }
  }
}

}  // namespace

Extended Value(const Operand& o, Frame& f) {
  switch (o.K) {
    case Kind::Node:
    case Kind::Call: return o.N->Evaluate(*o.N, f);
    case Kind::X: return f.X;
    case Kind::Y: return f.Y;
    case Kind::Coefficient: return (*f.C)[static_cast<std::size_t>(o.Index)];
    case Kind::Number: break;
  }
  return o.Value;
}

Tree BuildTree(const FormulaProgram& program) {
  Tree tree;
  tree.Nodes.reserve(program.Code.size());
  std::vector<Operand> stack;
  const auto functions = FormulaFunctions();
  auto node = [&](FormulaOp op, int argument, int arity, bool binaryEvaluation) {
    Node& n = tree.Nodes.emplace_back();
    n.Op = op;
    n.Argument = argument;
    Operand result;
    result.K = Kind::Node;
    result.N = &n;
    for (int k = arity - 1; k >= 0; --k) {
      n.Args[k] = stack.back();
      stack.pop_back();
      result.Uses |= n.Args[k].Uses;
    }
    n.Evaluate = binaryEvaluation ? BinaryFor(op, n.Args[0].K, n.Args[1].K) : UnaryFor(op, n.Args[0].K);
    if (const NodeEvaluation fused = binaryEvaluation ? FusedFor(n) : nullptr) n.Evaluate = fused;
    stack.push_back(result);
    return &n;
  };
  for (const FormulaInstruction& in : program.Code) {
    Operand leaf;
    switch (in.Op) {
      case FormulaOp::Number:
        leaf.Value = program.Numbers[static_cast<std::size_t>(in.Argument)];
        stack.push_back(leaf);
        break;
      case FormulaOp::X:
        leaf.K = Kind::X;
        leaf.Uses = kUsesX;
        stack.push_back(leaf);
        break;
      case FormulaOp::Y:
        leaf.K = Kind::Y;
        leaf.Uses = kUsesY;
        stack.push_back(leaf);
        break;
      case FormulaOp::Coefficient:
        leaf.K = Kind::Coefficient;
        leaf.Index = in.Argument;
        stack.push_back(leaf);
        break;
      case FormulaOp::Add:
      case FormulaOp::Subtract:
      case FormulaOp::Multiply:
      case FormulaOp::Divide:
      case FormulaOp::Power:
        node(in.Op, 0, 2, true);
        break;
      case FormulaOp::Negate:
      case FormulaOp::IntegerPower:
        node(in.Op, in.Argument, 1, false);
        break;
      case FormulaOp::Function: {
        const FormulaFunction& f = functions[static_cast<std::size_t>(in.Argument)];
        Node* n = node(in.Op, in.Argument, f.Arity, f.Arity == 2);
        n->One = f.One;
        n->Two = f.Two;
        if (f.Arity == 1 && n->Args[0].N) stack.back().K = Kind::Call;
        break;
      }
    }
  }
  tree.Root = stack.back();
  FindHeldTrig(tree);
  return tree;
}

}  // namespace formula

Real6 EvaluateFormula(const FormulaProgram& program, const Coefficients& c, Real6 x, Real6 y) {
  if (!program.Tree) return EvaluateFormulaPlain(program, c, x, y);
  formula::Frame f{&c, x.Value(), y.Value()};
  const formula::Tree& tree = *program.Tree;
  if (tree.Held != formula::HeldTrig::None) {
    // The angle is evaluated and checked as the whole tree would; a sine or cosine of a finite
    // angle and its product with a finite k stay finite, so only the hold can fail, as it would.
    const Extended u = formula::Value(tree.Angle, f);
    if (f.Domain) return Real6();
    return tree.Held == formula::HeldTrig::Cos ? HeldCos(u) : HeldScaledSin(formula::Value(tree.Scale, f), u);
  }
  const formula::Operand& root = tree.Root;
  const Extended v = root.N ? root.N->Evaluate(*root.N, f) : formula::Value(root, f);
  if (f.Domain) return Real6();
  return Real6(v);
}

}  // namespace veltrana
