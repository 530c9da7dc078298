#pragma once

#include <QString>

class ControleTransacao;
class TConexao;

namespace data {
class DataSet;
}

/// What becomes of a change the database refused during a save.
enum class Reconciliacao {
    /// Skipped: it stays pending in the change log.
    Pula,
    /// A refused delete is undone (the row comes back); any other refused
    /// change stays pending as it was, to be corrected by the user (the
    /// table relations, expense-authoriser and payroll-group registers).
    CancelaExclusao
};

/// The save and cancel every register screen shares, on the client dataset
/// of its grid and the transaction handle its data module drives.
///
/// Save: post a pending edit, `Transacao`("BEGIN"), apply every pending
/// change (no error limit) on that transaction, then `Transacao`("COMMIT")
/// and "Informações Salvas Com Sucesso!" when none was refused, or
/// `Transacao`("ROLLBACK") when any was: the refused changes stay pending,
/// nothing is committed, and the first refusal is shown through
/// `TrataErroBanco`, so a refused save is never silent. An error that is not
/// a refusal rolls back and goes on to the caller.
///
/// The dataset, connection and handle must outlive the object; it installs
/// the dataset's reconcile handler.
class GravacaoCadastro {
public:
    GravacaoCadastro(data::DataSet &cds, TConexao &conexao, ControleTransacao &transacao,
                     Reconciliacao modo = Reconciliacao::Pula);
    GravacaoCadastro(const GravacaoCadastro &) = delete;
    GravacaoCadastro &operator=(const GravacaoCadastro &) = delete;

    /// True when the save committed.
    bool Salvar();
    /// Cancels a pending edit, discards every pending change and
    /// `Transacao`("ROLLBACK"). Closing the dataset or the form is the caller's.
    void Cancelar();

    /// Whether a committed save says "Informações Salvas Com Sucesso!" (the
    /// entity register saves without a word).
    bool mostraSucesso = true;

    /// The refusals of the last save, and the database's text of the first.
    int Recusas() const { return m_recusas; }
    const QString &PrimeiraRecusa() const { return m_primeiraRecusa; }

private:
    data::DataSet &m_cds;
    TConexao &m_conexao;
    ControleTransacao &m_transacao;
    Reconciliacao m_modo;
    int m_recusas = 0;
    QString m_primeiraRecusa;
};

/// Passes the dataset's post errors to `TrataErroBanco` with the error's
/// text; the post is then abandoned silently (the edit stays in the grid).
void PostErroParaTrataErroBanco(data::DataSet &cds);

/// Makes the dataset refuse every new row silently (grids that only edit
/// the rows they list).
void RecusaInsercao(data::DataSet &cds);
