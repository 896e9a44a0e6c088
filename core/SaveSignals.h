// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a signal ends a program in the middle of a save: the temporaries of the saves under way are
// removed first, so that an interrupted save leaves the old file and nothing beside it, and then
// the program ends as the signal asks (killed by it, as if it had no handler).
//
// SIGINT, SIGTERM and SIGHUP are handled so, and every other catchable signal whose default is to
// end the program (SIGPIPE, SIGXCPU, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF),
// unless the program was started with one ignored (as nohup does; an ignored SIGPIPE makes a write
// to a pipe without reader fail with "Broken pipe"); SIGXFSZ is ignored, so that a write beyond
// the file-size limit fails with "Disk full" instead of killing the program. A processor-time
// limit whose hard value would kill the program unwarned is preceded by a SIGXCPU of its own.
namespace veltrana {

// For a program without an event loop: the signals end it at once.
void EndSavesOnSignals();

// For the window: the first of the signals writes its number (one byte) to `fd`, for the
// event loop to end the program between events; a second one, should the window not get there,
// ends it at once.
void ForwardEndSignals(int fd);

// Removes the temporaries of the saves under way and ends the program as `signal` asks.
[[noreturn]] void EndBySignal(int signal);

// The saves under way, for the signal handlers. Async-signal-safe: no allocation, no lock.
// Hold returns a slot number, or -1 when every slot is taken (the save then goes on unguarded).
// A held path may also be an empty folder of temporaries: it is removed after the files.
int HoldTemporary(const char* path);
void ReleaseTemporary(int slot);
void RemoveLiveTemporaries();

}  // namespace veltrana
