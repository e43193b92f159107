#pragma once
// The signals by which a user or a system asks a program to end: TERM (a `kill`, a scheduler's
// cancel), INT (Ctrl+C) and HUP (a closed terminal, a logout). A handler may do almost nothing:
// it writes the signal's number into a pipe, and the program reads the other end where it
// can act (its event loop, a thread of its own).

namespace signal_pipe {

// Opens the pipe and installs the handlers. Returns the end to read, one byte per signal
// caught, or -1 when no pipe could be made: the signals then keep their default action.
int install();
// Puts the default actions back and closes the pipe.
void remove();

} // namespace signal_pipe
