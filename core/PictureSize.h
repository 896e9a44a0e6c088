// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The size of the diagram picture in pixels: the main window's picture, the pictures of render, and
// the size a metafile without one of its own is drawn at.
namespace veltrana {

constexpr int kPictureWidth = 585;
constexpr int kPictureHeight = 321;

}  // namespace veltrana
