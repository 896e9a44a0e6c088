// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "core/SaveSignals.h"

namespace veltrana {

void EndOnSignalsBetweenEvents(QObject* owner) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without a pipe the signals still end the program, at once.
    EndSavesOnSignals();
    return;
  }
  auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, owner);
  const int readEnd = ends[0];
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [readEnd] {
    unsigned char signal = 0;
    if (::read(readEnd, &signal, 1) == 1) EndBySignal(signal);
  });
  ForwardEndSignals(ends[1]);
}

}  // namespace veltrana
