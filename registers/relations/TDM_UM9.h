#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "registers/frame/GravacaoCadastro.h"
#include "registers/relations/ConsultasRelacoes.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

/// The data module of the table relations screen: the extra-budget and
/// budget revenue records (`QRRECDIS`), the extra-budget expense records
/// (`QRDESDIS`) and the budget revenue deductions (`QRDEDUS`), each saved
/// on its own through the shared transaction, and the court tables of their
/// codes. Only the tab the screen shows (`aba`) is opened and saved. Rows
/// are never added nor deleted here: a delete is refused before it reaches
/// the change log.
class TDM_UM9 {
public:
    TDM_UM9();
    TDM_UM9(const TDM_UM9 &) = delete;
    TDM_UM9 &operator=(const TDM_UM9 &) = delete;

    AbaRelacao aba = AbaRelacao::Receita;
    data::DataSet QRRECDIS;
    data::DataSet QRDESDIS;
    data::DataSet QRDEDUS;
    ConsultaTabelaTCE cdsXML_RECDIS_EXT;
    ConsultaTabelaTCE cdsXML_DESDIS;
    ConsultaTabelaTCE cdsXML_RECDIS;

    /// The entity list: "00 - CONSOLIDADO", then "NN - NOME" per entity.
    QStringList ListaEntidades();
    /// Opens the tab's records for every entity; the budget revenue tab first
    /// puts each record's own code where the court code is missing or
    /// dotted and saves that silently. True when it corrected a code.
    bool _Show();
    /// "Filtrar" with the selected entity item ("NN - NOME"): its number,
    /// bound, restricts every branch; 0 lists all entities. An item that does
    /// not start with a number is refused with "Selecione uma Entidade ...".
    bool _Aplicar(const QString &itemEntidade);
    /// Saves the tab's changes; the message only when asked. True when committed.
    bool _Gravar(bool mostraMensagem);
    /// Drops what was not saved and rolls back the shared transaction.
    void _Cancelar();
    /// F2 (court codes) or F3 (retention type, revenue tabs only) in the tab's
    /// grid: the list is shown and the chosen code goes into the current row.
    void _GridKeyDown(int tecla, QWidget *pai);
    /// Marks ("S") or unmarks ("N") every record of the tab for export.
    void _Marcar();
    void _Desmarcar();
    /// A click on a record: its export mark flips ("N" to "S", anything else to "N").
    void AlternaExportacao();
    /// Budget revenue: each record without a court code takes the court's
    /// entered code its own code starts with.
    void _Classificar();

    /// The tab's dataset and the caption the screen takes for it.
    data::DataSet &Dados();
    static QString Legenda(AbaRelacao aba);

private:
    void abre(bool filtrado, std::optional<int> empresa);
    bool corrigeCodigos();
    void marcaTodos(const QString &marca);
    GravacaoCadastro &gravacao();
    ConsultaTabelaTCE &tabela();

    ProvedorConexao m_provRecdis;
    ProvedorConexao m_provDesdis;
    ProvedorConexao m_provDedus;
    GravacaoCadastro m_gravaRecdis;
    GravacaoCadastro m_gravaDesdis;
    GravacaoCadastro m_gravaDedus;
};
