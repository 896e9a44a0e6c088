// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Long work of a main-window command, done on the window's thread without the window looking hung:
// the busy cursor while it runs, and for sampling that is estimated from its size to take longer
// than a second, a progress dialog with Cancel, during which the window keeps repainting. Cancel
// makes the work throw WorkCancelled, which ends the command without an error box.
#include <QElapsedTimer>
#include <QPointer>
#include <cstdint>
#include <string>

#include "core/WorkProgress.h"

class QProgressDialog;
class QWidget;

namespace veltrana {

// True for a sample file big enough that drawing it takes a noticeable time.
bool LongToDraw(const std::string& fileName);

class LongWork : public WorkProgress {
 public:
  // Sampling estimated above `dialogAfter` seconds shows the dialog over `owner`.
  explicit LongWork(QWidget* owner, double dialogAfter = 1.0);
  ~LongWork() override;
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // Shows the busy cursor now, for a step that reports no progress of its own.
  void Busy();
  bool Advance(std::uint64_t done, std::uint64_t total) override;

  // What a sample costs one thread, for the estimate: the slower functions of the catalogue.
  static constexpr double kSampleSeconds = 250e-9;

 private:
  QWidget* owner_;
  double dialogAfter_;
  QElapsedTimer clock_;
  bool busy_ = false;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace veltrana
