#pragma once

#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TelaMemoria.h"

#include <QString>
#include <vector>

namespace benchsupport {

/// Fills the generation screen as the accountant does for the demo town
/// hall's month (entity 1, managing unit 201045): the month chosen, the
/// output folder typed, the given boxes ticked. The run is the caller's.
inline void PreencheTela(TelaMemoria &tela, TDM_GeraArquivoTXT &modulo, int mes, const QString &saida,
                         const std::vector<int> &caixas)
{
    modulo._Show();
    tela.cboMesSAGRES.defineIndice(mes);
    modulo._CboMesChange(tela.cboMesSAGRES.texto());
    tela.edcaminho.defineTexto(saida);
    tela.edempresa.defineTexto(QStringLiteral("1"));
    tela.edunidade.defineTexto(QStringLiteral("201045"));
    tela.marca(caixas);
}

} // namespace benchsupport
