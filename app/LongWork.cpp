// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/LongWork.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace veltrana {

namespace {
// Below this the work is done before anyone would notice the cursor.
constexpr qint64 kBusyAfterMs = 100;
// The dialog's bar counts in thousandths, whatever the amount of work.
constexpr int kSteps = 1000;
// How long after work that showed its dialog a click on the picture is still held back: a click
// aimed at Cancel as the dialog went away lands on the picture behind it.
constexpr qint64 kHoldAfterMs = 400;
// How often the window looks at a job that runs aside.
constexpr auto kAsideLook = std::chrono::milliseconds(20);

int activeWork = 0;
QDeadlineTimer holdUntil;

std::vector<std::thread>& Abandoned() {
  static std::vector<std::thread> threads;
  return threads;
}

// What the window and a job that runs aside share; it outlives whichever ends last.
struct AsideState {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr error;
};
}  // namespace

bool LongToDraw(const std::string& fileName) {
  // A million records take some tens of milliseconds in the heavier views.
  std::error_code failed;
  const auto size = std::filesystem::file_size(fileName, failed);
  return !failed && size > 6'000'000;
}

LongWork::LongWork(QWidget* owner, ProgressTiming timing, QString label)
    : owner_(owner), timing_(timing), label_(std::move(label)), holding_(HoldsClicks()) {
  ++activeWork;
  clock_.start();
}

LongWork::~LongWork() {
  delete dialog_.data();
  if (busy_) QApplication::restoreOverrideCursor();
  --activeWork;
  if (shown_ || holding_) holdUntil = QDeadlineTimer(kHoldAfterMs);
}

bool LongWork::HoldsClicks() { return activeWork > 0 || !holdUntil.hasExpired(); }

void LongWork::JoinAbandoned() {
  for (std::thread& t : Abandoned()) t.join();
  Abandoned().clear();
}

void LongWork::Busy() {
  if (busy_) return;
  busy_ = true;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // Nothing else reaches the display while the work holds the thread.
  QGuiApplication::sync();
}

void LongWork::ShowDialog(bool measured) {
  Busy();
  shown_ = true;
  // Modal, so that nothing else of the window can start while the events are handled.
  dialog_ = new QProgressDialog(label_, QStringLiteral("Cancel"), 0, measured ? kSteps : 0, owner_);
  dialog_->setWindowTitle(QApplication::applicationName());
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setMinimumDuration(0);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setValue(0);
  dialog_->show();
}

bool LongWork::Advance(std::uint64_t done, std::uint64_t total) {
  const double seconds = static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
  if (!busy_ && clock_.elapsed() >= kBusyAfterMs) Busy();
  if (!dialog_ && !shown_ && seconds >= timing_.After) {
    // Work whose reports do not yet tell how far it is counts as long.
    const bool told = done > 0 && total > 0;
    const double remaining = told ? seconds * static_cast<double>(total - done) / static_cast<double>(done) : 0;
    if (!told || remaining >= timing_.Remaining) ShowDialog(true);
  }
  if (!dialog_) return true;
  dialog_->setValue(total ? static_cast<int>(kSteps * static_cast<double>(done) / static_cast<double>(total)) : 0);
  // setValue handles the events of a modal dialog only now and then; the picture and the bar
  // repaint, and Cancel is seen, at every report.
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

void LongWork::RunAside(std::function<void()> job) {
  auto state = std::make_shared<AsideState>();
  std::thread worker([state, job = std::move(job)] {
    std::exception_ptr error;
    try {
      job();
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard<std::mutex> hold(state->lock);
    state->error = error;
    state->done = true;
    state->ended.notify_all();
  });
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(state->lock);
      if (state->ended.wait_for(hold, kAsideLook, [&] { return state->done; })) break;
    }
    if (!busy_ && clock_.elapsed() >= kBusyAfterMs) Busy();
    if (!shown_ && static_cast<double>(clock_.elapsed()) * 1e-3 >= timing_.After) ShowDialog(false);
    if (!dialog_) continue;
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled()) {
      Abandoned().push_back(std::move(worker));
      throw WorkCancelled();
    }
  }
  worker.join();
  if (state->error) std::rethrow_exception(state->error);
}

}  // namespace veltrana
