// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A rectangle of the picture in pixels; a pane's content is drawn relative to Left and Top.
#include <array>
#include <cstdint>

namespace veltrana {

struct Pane {
  std::uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const Pane&, const Pane&) = default;
};

// The five panes of the diagram picture, numbered 1 to 5: 1 the whole picture, 2 the surface of the
// all-sections view, 3 the Z(X) section, 4 the Z(Y) section, 5 the level section.
struct Panes {
  std::array<Pane, 5> Items{};
  Pane& operator[](int n) { return Items.at(static_cast<std::size_t>(n - 1)); }
  const Pane& operator[](int n) const { return Items.at(static_cast<std::size_t>(n - 1)); }
};

}  // namespace veltrana
