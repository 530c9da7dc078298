/*
 * Holds the two register palettes and picks a cell's brush from its state.
 */
#include "registers/frame/PaletaCadastro.h"

#include "core/lookup/ModeloGradePesquisa.h"

PaletaCadastro PaletaCadastro::Padrao()
{
    return {CorTColor(12966618), CorTColor(16251385), CorTColor(7124735)};
}

PaletaCadastro PaletaCadastro::Entidade()
{
    return {CorTColor(15134703), CorTColor(15726583), CorTColor(10280695)};
}

QColor CorDaCelula(const PaletaCadastro &paleta, const EstadoCelula &estado)
{
    // This check comes first because a missing code outranks the selection, in any column.
    if (estado.codigoAusente && estado.selecionada)
        return CorSelecionadaCodigoAusente;
    if (estado.codigoAusente && estado.colunaCodigoTCE)
        return CorCodigoAusente;
    if (estado.selecionada)
        return paleta.selecionada;
    // A cell that is neither selected nor flagged takes its row's colour, impar for odd record
    // numbers.
    return estado.registroImpar ? paleta.impar : paleta.par;
}
