#pragma once

#include <functional>

/// SIGTERM and SIGINT as a normal close. The embedded database engine takes
/// these signals for itself when it loads (and then only shuts its own
/// connections, leaving the program open and unusable), so the program puts
/// its own handler back once the engine is loaded: the signal sets a flag the
/// long loops test (a running generation stops as by "Cancelar", dropping its
/// partial file) and `aoTermino` runs in the event loop to close the program.
/// Installing again replaces `aoTermino`; an empty one only sets the flag.
void InstalaSinaisTermino(std::function<void()> aoTermino = {});

/// Whether a termination signal arrived since the handler was installed.
bool TerminoSinalizado();

/// The number of the signal that arrived (SIGTERM or SIGINT), 0 when none.
int SinalRecebido();

/// Forgets a signal that arrived; for tests.
void EsqueceTerminoSinalizado();
