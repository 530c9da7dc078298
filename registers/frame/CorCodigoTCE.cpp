/*
 * Wires a grid delegate to mark the court-code cell of rows whose code the court table reports
 * missing.
 */
#include "registers/frame/CorCodigoTCE.h"

#include "platform/data/DataSet.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "registers/frame/DelegadoGradeCadastro.h"

void LigaCorCodigoTCE(DelegadoGradeCadastro &delegado, const data::DataSet &dados, const QString &campo, int coluna,
                      const ConsultaTabelaTCE &tabela)
{
    delegado.colunaCodigoTCE = coluna;
    // The lambda holds references to the dataset and table and looks the field up on every call.
    // An unknown field or an out-of-range row gives false, so the cell is left unmarked.
    delegado.codigoAusente = [&dados, campo, &tabela](int row) {
        const int indice = dados.fieldIndex(campo);
        if (indice < 0 || row < 0 || row >= dados.recordCount())
            return false;
        return tabela.CodigoAusente(dados.rowValue(row, indice).toString());
    };
}
