/*
 * Resets the sent mark ENVIOU_TCE to 'N' on commitments, sub-commitments and liquidations of one
 * day. DiaDestravado turns the chosen radio index into that day. _Destravar runs the three updates
 * with that date inside one explicit transaction.
 */
#include "registers/maintenance/TDM_Destravar.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"

namespace {

// The commitments of the day that the commitment file would send (the same joins).
const QString sqlEmpenhos = QStringLiteral(
    "UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP IN (  SELECT A.PKEMP FROM   DESPES A"
    "   INNER JOIN DESDIS B    ON B.FICHA      = A.FICHA"
    "   INNER JOIN DESFOR C    ON C.CODIF      = A.CODIF"
    "   INNER JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO"
    "   INNER JOIN TABCATEC Y  ON Y.CATEC      = A.CATEC"
    "   LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA"
    "   LEFT JOIN TABUNIDADE T ON T.CODLO      = B.CODLO"
    "   LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC"
    " WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   AND (A.DATAE = ?) ORDER BY   A.NEMPG   )");

} // namespace

QDate TDM_Destravar::DiaDestravado(int indice, const QDate &hoje)
{
    // The index is clamped to 0..2, so a radio id of -1 (nothing checked) means today. For
    // example, index 5 on the 10th gives the 8th.
    return hoje.addDays(-qBound(0, indice, 2));
}

void TDM_Destravar::_Destravar(int indice, const QDate &hoje)
{
    const fb::Value dia(DiaDestravado(indice, hoje));
    const QString comandos[] = {sqlEmpenhos,
                                QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE (DATAE = ?) "),
                                QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = ?) ")};
    // BEGIN, COMMIT and ROLLBACK wrap all three updates, so a failure in the second leaves the
    // first undone. The exception is then rethrown to the caller.
    dm->Transacao(QStringLiteral("BEGIN"));
    try {
        for (const QString &comando : comandos) {
            dm->qrAux.SQL = comando;
            dm->qrAux.ExecSQL({dia});
        }
    } catch (...) {
        dm->Transacao(QStringLiteral("ROLLBACK"));
        throw;
    }
    dm->Transacao(QStringLiteral("COMMIT"));
    Mensagem(QStringLiteral("Arquivos Destravados Com Sucesso!"), ui::MessageKind::Information);
}
