// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/LongWork.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>
#include <filesystem>

#include "samplefile/SampleFileWriter.h"

namespace veltrana {

namespace {
// Below this the work is done before anyone would notice the cursor.
constexpr qint64 kBusyAfterMs = 100;
// The dialog's bar counts in thousandths, whatever the number of samples.
constexpr int kSteps = 1000;
}  // namespace

bool LongToDraw(const std::string& fileName) {
  // A million records take some tens of milliseconds in the heavier views.
  std::error_code failed;
  const auto size = std::filesystem::file_size(fileName, failed);
  return !failed && size > 6'000'000;
}

LongWork::LongWork(QWidget* owner, double dialogAfter) : owner_(owner), dialogAfter_(dialogAfter) { clock_.start(); }

LongWork::~LongWork() {
  delete dialog_.data();
  if (busy_) QApplication::restoreOverrideCursor();
}

void LongWork::Busy() {
  if (busy_) return;
  busy_ = true;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // Nothing else reaches the display while the work holds the thread.
  QGuiApplication::sync();
}

bool LongWork::Advance(std::uint64_t done, std::uint64_t total) {
  if (done == 0 && !dialog_) {
    const double seconds = static_cast<double>(total) * kSampleSeconds / SamplingThreads();
    if (seconds > dialogAfter_) {
      Busy();
      // Modal, so that nothing else of the window can start while the events are handled.
      dialog_ = new QProgressDialog(QStringLiteral("Sampling the function..."), QStringLiteral("Cancel"), 0, kSteps,
                                    owner_);
      dialog_->setWindowTitle(QApplication::applicationName());
      dialog_->setWindowModality(Qt::ApplicationModal);
      dialog_->setMinimumDuration(0);
      dialog_->setAutoReset(false);
      dialog_->setAutoClose(false);
      dialog_->setValue(0);
      dialog_->show();
    }
  }
  if (!busy_ && clock_.elapsed() >= kBusyAfterMs) Busy();
  if (!dialog_) return true;
  dialog_->setValue(total ? static_cast<int>(kSteps * static_cast<double>(done) / static_cast<double>(total)) : 0);
  // setValue handles the events of a modal dialog only now and then; the picture and the bar
  // repaint, and Cancel is seen, at every report.
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

}  // namespace veltrana
