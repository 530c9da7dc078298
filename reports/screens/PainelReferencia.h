#pragma once

#include "reports/annexes/LeituraRelatorio.h"
#include "reports/annexes/PeriodoAnexos.h"

#include <QWidget>

class QComboBox;
class TEvDateEdit;

/// The top panel of the two report screens: " Selecione a Referência "
/// (`CBMES`), " Por Período " (`evDataIni` "até" `evDataFim`) and
/// " Selecione a Entidade(Opcional) " (`cboEnt`). Each entity item keeps its
/// code as an integer, so that entity 100 is never read as "10".
class PainelReferencia : public QWidget {
    Q_OBJECT
public:
    /// `itemEmBranco`: the month list starts with a blank item (selected).
    PainelReferencia(bool itemEmBranco, QWidget *parent = nullptr);

    QComboBox *CBMES = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QComboBox *cboEnt = nullptr;

    /// Shows the calendar button at the right end of both dates, each edit
    /// wide enough for a whole date beside it.
    void MostraBotoesCalendario();
    /// Fills the entity list from the managing units (EMPRESA, NOME),
    /// "00 - CONSOLIDADO" first (selected).
    void PreencheEntidades(const TabelaLinhas &empresas);
    /// The month chosen (1..12), 0 for none.
    int Mes() const;
    /// The month's name as listed ("Março"); empty for none.
    QString NomeMes() const;
    /// The month, the two dates when both are typed, and the exercise year.
    ReferenciaTela Referencia(int exercicio) const;
    /// The chosen entity's code; 0 for "00 - CONSOLIDADO".
    int Empresa() const;
    /// The chosen entity's name (the text after the code and " - ").
    QString NomeEmpresa() const;
};
