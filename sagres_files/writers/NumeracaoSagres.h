#pragma once

#include <QString>
#include <vector>

class TDM_GeraArquivoTXT;

/// The court entry numbers of the period's journal lines (`SEQ_SAGRES` of
/// `CONDIA_TCE`): the old numbers of lines without an account are cleared,
/// then every line with an account gets a number drawn from `GEN_CONPLA_SAGRES_ID`, one per run of
/// lines with the same kind, date, event, key and reversal mark in the order
/// entity, kind, date, event, reversal, key. The numbers are written in
/// batches of `tamanhoLote` lines, stretched to the end of the entry they
/// reach, each sent to the server as one block of updates and committed on
/// the shared transaction: whatever stops the numbering (a refused batch, a
/// killed program, a termination signal, honoured between batches), every
/// entry keeps one number, old or new. Only one run numbers at a time
/// (TravaNumeracao).
///
/// A batch the database refuses is rolled back and ends the run with its
/// error: going on would leave lines without a number, and the journal and
/// entry files would silently lack them.
class NumeracaoSagres {
public:
    static constexpr int tamanhoLote = 1500;

    explicit NumeracaoSagres(TDM_GeraArquivoTXT &modulo) : m_modulo(modulo) {}

    /// Numbers the run's period; returns the size of each batch applied, the
    /// last one (after the last line) possibly empty.
    std::vector<int> Numera();

private:
    struct Linha {
        long long sequencia;
        int numero;
    };

    /// The period's lines in numbering order, with their numbers, and the
    /// lines without an account that still carry an old number.
    struct Periodo {
        std::vector<Linha> numeradas;
        std::vector<Linha> semConta;
    };

    Periodo lePeriodo();
    static QString listaBloco(const std::vector<Linha> &linhas, std::size_t inicio, std::size_t fim);
    static std::size_t fimLote(const std::vector<Linha> &linhas, std::size_t inicio);
    /// Commits the numbers of lines [inicio, fim), or with `limpa` clears them.
    void aplicaLote(const std::vector<Linha> &linhas, std::size_t inicio, std::size_t fim, bool limpa = false);

    TDM_GeraArquivoTXT &m_modulo;
};
