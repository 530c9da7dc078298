#pragma once

#include "platform/data/DataSet.h"
#include "sagres_query/http/ConfiguracaoServico.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/screens/TTelaListagem.h"

#include <QString>
#include <QStringList>

/// The data module of a listing screen, one class for every kind: it reads
/// the managing units, checks the inputs, asks the court's service for the
/// kind's records and loads the reply into `CDS` (nested members in its
/// detail tables). No widgets: the form hands it `Tela` and forwards events.
class TDM_SAGRES_Listagem {
public:
    /// Reads the service settings (the base address the requests go to).
    explicit TDM_SAGRES_Listagem(const TipoListagem &tipo);

    const TipoListagem &Tipo;
    TTela Tela;
    /// The listing's table: closed until the first search.
    data::DataSet CDS;
    /// Where requests go and with which token.
    ConfiguracaoServico Servico;
    int TempoLimiteMs = 60000;

    /// The unit list's items, CODAUDESP + " - " + NOME in the order read.
    QStringList ItensUnidades() const;

    /// Checks the inputs in order (unit, where the kind checks it; start;
    /// end). A failure shows its warning, focuses the control and throws
    /// data::Abort, which ends the calling operation silently.
    void _VerificaCampos(const QString &UnidGestora, const QString &DtIni, const QString &DtFim);

    /// GET the kind's resource for the unit and the period (dates already
    /// "yyyy-mm-dd"; `tipoEnvio` only in the deliveries kind) and load the
    /// reply. Errors are shown as " O seguinte erro ocorreu: " + message and
    /// leave the table as it was, except in the kind that lets them go on to
    /// the application-wide handler.
    void _Procurar(const QString &UnidGestora, const QString &dtMin, const QString &DtMax,
                   const QString &tipoEnvio = QString());

    /// Whether the table behind the main grid holds at least one row.
    bool TemLinhas() const;
    /// Switches on (or off) the kind's filter that shows no rows, for the
    /// layout manager.
    void FiltroVazio(bool ligado);

private:
    void procura(const QString &UnidGestora, const QString &dtMin, const QString &DtMax, const QString &tipoEnvio);
};
