/*
 * Backs the entity register: it shows the entity dataset with only its court code editable, and it
 * saves while the entity's lock dates are cleared. The save reads TRAVA and TRAVADIARIO for the
 * current row's entity through an auxiliary dataset and blanks both columns with a direct update.
 * It then runs the shared GravacaoCadastro save and writes back each date that was set, whether
 * the save succeeded, failed or threw.
 */
#include "registers/entities/TDM_SagreEntidade.h"

#include "core/db/Tdm.h"
#include "platform/data/DataSet.h"

TDM_SagreEntidade::TDM_SagreEntidade() : m_gravacao(dm->cdsempresa, dm->Conexao, dm->TransacaoBanco)
{
    // Success messages are turned off for this register's saves.
    m_gravacao.mostraSucesso = false;
}

void TDM_SagreEntidade::_Show()
{
    data::DataSet &empresas = dm->cdsempresa;
    empresas.close();
    empresas.open();
    empresas.first();
    // Field names are compared case-insensitively, so the court code stays editable whatever its
    // case, and every other field becomes read-only.
    for (int i = 0; i < empresas.fieldCount(); ++i)
        empresas.field(i).setReadOnly(empresas.field(i).def().name.compare(QLatin1String("CODAUDESP"), Qt::CaseInsensitive)
                                      != 0);
}

bool TDM_SagreEntidade::_Trava_diario()
{
    data::DataSet &empresas = dm->cdsempresa;
    // With nothing open or no rows there is no entity whose locks need lifting, so the save runs
    // alone.
    if (!empresas.isActive() || empresas.isEmpty())
        return m_gravacao.Salvar();
    const QString empresa = empresas.fieldByName(QStringLiteral("EMPRESA")).asString();
    // The dates are read before the update below clears them. When no row matches, both stay
    // invalid and are not restored.
    const Travas travas = leTravas(empresa);
    dm->qrAux.SQL = QStringLiteral("update tabempresa set travadiario = Null, trava = Null where empresa = ?");
    dm->qrAux.ExecSQL({fb::Value(empresa)});
    bool gravou = false;
    try {
        gravou = m_gravacao.Salvar();
    } catch (...) {
        restauraTravas(empresa, travas);
        throw;
    }
    restauraTravas(empresa, travas);
    return gravou;
}

TDM_SagreEntidade::Travas TDM_SagreEntidade::leTravas(const QString &empresa) const
{
    data::DataSet &aux = dm->CdsAux2;
    aux.close();
    aux.setCommandText(QStringLiteral("select trava, travadiario from tabempresa where empresa = :EMPRESA"));
    aux.params().clear();
    aux.params().setValue(QStringLiteral("EMPRESA"), fb::Value(empresa));
    aux.open();
    Travas travas;
    if (!aux.isEmpty()) {
        travas.trava = aux.fieldByName(QStringLiteral("TRAVA")).asDate();
        travas.travaDiario = aux.fieldByName(QStringLiteral("TRAVADIARIO")).asDate();
    }
    aux.close();
    return travas;
}

void TDM_SagreEntidade::restauraTravas(const QString &empresa, const Travas &travas) const
{
    // travadiario is restored before trava. An invalid date is skipped, which leaves that column
    // NULL from the earlier update.
    const std::pair<const char *, QDate> colunas[] = {{"travadiario", travas.travaDiario}, {"trava", travas.trava}};
    for (const auto &[coluna, data] : colunas) {
        if (!data.isValid())
            continue;
        // The column name comes from the fixed list above and is formatted into the statement; the
        // values go as parameters.
        dm->qrAux.SQL = QStringLiteral("update tabempresa set %1 = ? where empresa = ?").arg(QLatin1String(coluna));
        dm->qrAux.ExecSQL({fb::Value(data), fb::Value(empresa)});
    }
}
