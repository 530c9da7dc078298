#pragma once

#include <functional>

/// Holds SIGTERM and SIGINT back until InstalaSinaisTermino takes them. The
/// embedded database engine takes these signals for itself at its first
/// attachment and then shuts its connections, so the installation's opening
/// would fail blaming the database. Called first thing in main, before any
/// thread starts: every thread started later (Qt's, the engine's) keeps them
/// blocked for good. A watcher thread takes a signal that arrives meanwhile
/// and ends the process at once with CodigoSaida::Interrompida: nothing is
/// written before the handler is installed, and a server that never answers
/// or a start-up message nobody reads would otherwise keep the program.
/// `avisoTermino`, when given, is written on the standard output as the
/// process ends so (a text that lives as long as the program): a program
/// without a screen says why it stopped.
void RetemSinaisTermino(const char *avisoTermino = nullptr);

/// SIGTERM and SIGINT as a normal close, taken back from the embedded engine
/// once it is loaded (see RetemSinaisTermino): the signal sets a flag the
/// long loops test (a running generation stops as by "Cancelar", dropping its
/// partial file), the statement the engine is running is cancelled from the
/// watcher thread (it fails with isc_cancelled, so a long query does not hold
/// the close back), and `aoTermino` runs in the event loop to close the
/// program. The watcher keeps cancelling while the signal stands; a second
/// later it abandons every connection to a server, which a server that stopped
/// answering needs (see fb::cancellation::abandonServerOf), so the program
/// leaves within two seconds whatever its server does. An attach that does
/// not return within a moment cannot be cancelled, nor a call that does not
/// come back from an abandoned connection: the watcher then ends the process
/// as above. Installing again replaces `aoTermino`; an empty one only sets
/// the flag.
void InstalaSinaisTermino(std::function<void()> aoTermino = {});

/// Whether a termination signal arrived since the handler was installed.
bool TerminoSinalizado();

/// The number of the signal that arrived (SIGTERM or SIGINT), 0 when none.
int SinalRecebido();

/// Forgets a signal that arrived; for tests.
void EsqueceTerminoSinalizado();

/// Ends the watcher thread and waits for it, within a moment whatever it is
/// doing: from then on no statement is cancelled for a signal, until
/// RetemSinaisTermino or InstalaSinaisTermino starts it again. Done by
/// itself when the process's statics go, before the engine's cancel list.
void EncerraVigiaSinais();
