#pragma once

#include <chrono>
#include <stdexcept>

class TDM_GeraArquivoTXT;

/// Another workstation held the journal's numbering for longer than this one
/// would wait: the run ends with a message saying so, nothing numbered.
class NumeracaoEmUso : public std::runtime_error {
public:
    NumeracaoEmUso();
};

/// Keeps two workstations from numbering the journal at once. The numbering
/// renumbers every entity's lines of the period and the entry file is written
/// from those numbers, so a run that numbers or reads them holds this lock
/// until it ends; a second run waits for it, and after `espera` is refused
/// with `NumeracaoEmUso`. A termination signal ends the wait within a second
/// (the run's silent abort).
///
/// The lock is a row of CONFIG_KOVA written by a transaction of its own that
/// is always rolled back: nothing stays in the database, a crashed
/// workstation's lock goes with its connection, and nobody else's rows are
/// touched.
namespace TravaNumeracao {

constexpr std::chrono::seconds esperaPadrao{300};

/// Takes the lock for the rest of the module's run (a no-op when the run
/// holds it already), showing in the status label that it waits.
void Obtem(TDM_GeraArquivoTXT &modulo, std::chrono::seconds espera = esperaPadrao);

} // namespace TravaNumeracao
