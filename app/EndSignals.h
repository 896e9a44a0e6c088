// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU and the others SaveSignals.h
// lists) end the window like a close request that nobody can answer: between events, without the
// editor's save question, after removing the temporaries of saves under way.
#include <QObject>

namespace veltrana {

// Sets this up for the application's event loop; the notifier lives as long as `owner`.
void EndOnSignalsBetweenEvents(QObject* owner);

}  // namespace veltrana
