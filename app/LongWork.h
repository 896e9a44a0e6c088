// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Long work of a main-window command, done without the window looking hung: the busy cursor while
// it runs and, once it has run half a second and would still run a while, a progress dialog with
// Cancel, during which the window keeps repainting. Cancel makes the work throw WorkCancelled,
// which ends the command without an error box. A click on the picture while long work runs, or
// just after work that showed its dialog, was meant for the dialog or made while waiting, and is
// held back so that it does not start a new diagram.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/WorkProgress.h"

class QProgressDialog;
class QWidget;

namespace veltrana {

// True for a sample file big enough that drawing it takes a noticeable time.
bool LongToDraw(const std::string& fileName);

// When the progress dialog shows: once the work has run After seconds and, where its reports tell
// how far it is, would still run at least Remaining seconds more; so short work never flashes it.
struct ProgressTiming {
  double After = 0.5;
  double Remaining = 0.5;
};

class LongWork : public WorkProgress {
 public:
  // The dialog, should it show, says what is being done.
  explicit LongWork(QWidget* owner, ProgressTiming timing = {},
                    QString label = QStringLiteral("Sampling the function..."));
  ~LongWork() override;
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // Shows the busy cursor now, for a step that reports no progress of its own.
  void Busy();
  bool Advance(std::uint64_t done, std::uint64_t total) override;

  // Runs job on a thread of its own and waits for its result, with the busy cursor and, after
  // timing's After, a dialog without a measure whose Cancel throws WorkCancelled at once. A
  // cancelled job runs on unseen and its result is dropped, so job must own everything it uses
  // (capture by value). Its exception is thrown here.
  template <class Result>
  Result Aside(std::function<Result()> job) {
    auto result = std::make_shared<std::optional<Result>>();
    RunAside([job = std::move(job), result] { result->emplace(job()); });
    return std::move(**result);
  }

  // True while long work runs and for a moment after work that showed its dialog.
  static bool HoldsClicks();
  // Waits for the jobs that were cancelled while they ran aside; before the program ends.
  static void JoinAbandoned();

 private:
  void ShowDialog(bool measured);
  void RunAside(std::function<void()> job);

  QWidget* owner_;
  ProgressTiming timing_;
  QString label_;
  QElapsedTimer clock_;
  bool busy_ = false;
  bool shown_ = false;
  // Started while clicks were held: the hold lasts until a moment after this work too.
  bool holding_ = false;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace veltrana
