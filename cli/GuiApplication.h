// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The toolkit's application object, which drawing text and rendering pictures need, always on the
// offscreen platform, whatever QT_QPA_PLATFORM says. Only the toolkit's fatal messages reach
// stderr, so that an error stays the one line there.
#include <QGuiApplication>
#include <memory>

namespace veltrana::cli {

// A new application object, or null when one exists already.
std::unique_ptr<QGuiApplication> EnsureApplication();

}  // namespace veltrana::cli
