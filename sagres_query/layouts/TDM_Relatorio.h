#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class ControleTransacao;
class TConexao;

/// One stored layout as the manager's list shows it.
struct ItemRelatorio {
    int codigo = 0;
    QString nome;
    QString dataHora; ///< "DD/MM/YYYY HH:MM"
    QString padrao;
    bool protegido = false; ///< carries the maker's key
};

/// The stored layouts of one report of one screen (folder 0 of
/// RB_RELATORIOS) and every write the manager makes on them. Rows are acted
/// on by their key (PASTA, CODIGO), so two layouts of one name stay apart.
/// Each write posts, applies in the shared transaction (started when none is
/// open) and commits, or rolls back and shows the database error through
/// TrataErroBanco; it returns whether it was committed. Rows that carry the
/// maker's key are refused here as well as on the screen (ErroLayout).
class TDM_Relatorio {
public:
    TDM_Relatorio(TConexao &conexao, ControleTransacao &transacao);

    /// Checks that the table fills the key of a new row (its before-insert
    /// trigger); throws ErroLayout saying what is missing.
    void VerificaGerador();

    /// Reads the rows of `formulario`'s report `componente` (both upper-cased).
    void PreencheRelatorios(const QString &formulario, const QString &componente);
    /// The rows in name order, then key order.
    std::vector<ItemRelatorio> Itens();
    /// The stored layout of a row; empty when there is none.
    QByteArray Layout(int codigo);
    bool Protegido(int codigo);

    /// The key the database gave the new row; 0 when nothing was stored.
    int Inclui(const QString &nome, const QByteArray &layout);
    bool Altera(int codigo, const QByteArray &layout);
    /// Reads the rows again; whether `codigo` is still among them (another
    /// workstation may have deleted it).
    bool AindaExiste(int codigo);
    bool Exclui(int codigo);
    bool Renomeia(int codigo, const QString &nome);
    /// A new unprotected row with the layout of `codigo`.
    bool Copia(int codigo, const QString &nome);
    /// Marks a row "S"; other rows keep their marks.
    bool MarcaPadrao(int codigo);
    /// Marks every row "N".
    bool RestauraOriginal();

    data::DataSet cdsItem;

private:
    void vaiPara(int codigo);
    QSet<int> codigos();
    void exigeLivre(int codigo, const QString &mensagem);
    bool cabeNome(const QString &nome);
    void muda(const QString &campo, const fb::Value &valor);
    bool aplica(const std::function<void()> &mudancas);
    void reabre();

    TConexao &m_conexao;
    ControleTransacao &m_transacao;
    ProvedorConexao m_provItem;
    QString m_formulario;
    QString m_componente;
    QString m_recusa;
};
