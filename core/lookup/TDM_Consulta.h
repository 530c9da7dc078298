#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"

#include <QString>

class QObject;

/// The data module of the generic search: its dataset runs the caller's
/// SELECT (_FILTRO) with the code and description patterns the user typed,
/// each bound as a parameter after the caller's condition texts (_CODIGO,
/// _DESCRICAO, such as " where UPPER(PROJATIV) LIKE ").
class TDM_Consulta {
public:
    /// The form's controls as the data module reaches them.
    struct TTela {
        QObject *EdCodigo = nullptr;
        QObject *EdDescricao = nullptr;
        QObject *DbGrid1 = nullptr;
        QObject *BitProcurar = nullptr;
        QObject *btnok = nullptr;
        QObject *btnCancelar = nullptr;
    };

    /// The search reads on `conexao`, which must outlive the module.
    explicit TDM_Consulta(TConexao &conexao);

    TTela Tela;
    QString _FILTRO;
    QString _CODIGO;
    QString _DESCRICAO;

    /// "PEGA_TEXTO" with "EDIT": the text of the edit `controle`; any other
    /// command gives an empty text.
    QString Comando(const QString &comando, const QString &tipo, const QObject *controle) const;
    /// Lists every row of _FILTRO.
    void _Show();
    /// Lists the rows whose code and description contain the typed texts
    /// (case-insensitively); with both edits empty, every row.
    void _Procurar();

private:
    void abre(const QString &sql);

    ProvedorConexao m_provider; // before the dataset, which reads through it

public:
    data::DataSet cds;
};
