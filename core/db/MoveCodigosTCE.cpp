/*
 * Moves court codes from BALCO_TCE into COD_TCE in two tables, only while no row of that table has
 * a COD_TCE yet.
 */
#include "core/db/MoveCodigosTCE.h"

#include "core/db/Tdm.h"

void MoveCodigosTCE(Tdm &modulo)
{
    for (const QString &tabela : {QStringLiteral("DESDIS"), QStringLiteral("RECDIS")}) {
        data::DataSet &contagem = modulo.cdsAux;
        contagem.close();
        contagem.setCommandText(QStringLiteral("SELECT COUNT(*) AS TOT FROM ") + tabela
                                + QStringLiteral(" WHERE COALESCE(COD_TCE, '') <> ''"));
        contagem.open();
        // The count is compared as text: any value but "0" means the table already holds codes and
        // is skipped.
        const QString total = contagem.fieldByName(QStringLiteral("TOT")).asString();
        contagem.close();
        if (total != QLatin1String("0"))
            continue;
        // The copy has to run before the clearing, or the codes would be lost; each ExecSQL joins
        // an open transaction or commits on its own.
        modulo.qrAux.SQL = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET COD_TCE = BALCO_TCE");
        modulo.qrAux.ExecSQL();
        modulo.qrAux.SQL = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET BALCO_TCE = NULL");
        modulo.qrAux.ExecSQL();
    }
}
