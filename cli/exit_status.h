#pragma once

// The exit statuses every command uses.
namespace cli {

inline constexpr int kExitOk = 0;
// Something asked for could not be done (a RIN out of range, a report that
// could not be written, nobody found); the rest was done.
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;  // bad arguments or an unreadable database
// Stopped by a signal n (SIGINT, SIGTERM, SIGHUP, SIGPIPE): 128 + n, what a
// shell shows for a process the signal ended; the program itself then ends
// by the signal (host/interrupt.h).
inline constexpr int kExitInterrupted = 128;

}  // namespace cli
