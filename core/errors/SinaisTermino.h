#pragma once

#include <functional>

/// Holds SIGTERM and SIGINT back until InstalaSinaisTermino takes them. The
/// embedded database engine takes these signals for itself at its first
/// attachment and then shuts its connections, so the installation's opening
/// would fail blaming the database. Called first thing in main, before any
/// thread starts: every thread started later (Qt's, the engine's) keeps them
/// blocked for good, and a signal that arrives meanwhile waits for the
/// program's own handler.
void RetemSinaisTermino();

/// SIGTERM and SIGINT as a normal close, taken back from the embedded engine
/// once it is loaded (see RetemSinaisTermino; a signal held back until now
/// arrives here): the signal sets a flag the long loops test (a running
/// generation stops as by "Cancelar", dropping its partial file) and
/// `aoTermino` runs in the event loop to close the program. Installing
/// again replaces `aoTermino`; an empty one only sets the flag.
void InstalaSinaisTermino(std::function<void()> aoTermino = {});

/// Whether a termination signal arrived since the handler was installed.
bool TerminoSinalizado();

/// The number of the signal that arrived (SIGTERM or SIGINT), 0 when none.
int SinalRecebido();

/// Forgets a signal that arrived; for tests.
void EsqueceTerminoSinalizado();
