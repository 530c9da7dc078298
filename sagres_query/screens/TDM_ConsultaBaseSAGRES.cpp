/*
 * Maps a dialog index to its listing kind and passes that kind to the form's callback, when one is
 * set.
 */
#include "sagres_query/screens/TDM_ConsultaBaseSAGRES.h"

void TDM_ConsultaBaseSAGRES::_Imprimir(int Op) const
{
    if (const TipoListagem *tipo = CriarListagem(Op); tipo && AbreListagem)
        AbreListagem(*tipo);
}

const TipoListagem *TDM_ConsultaBaseSAGRES::CriarListagem(int Op) const
{
    const std::vector<TipoListagem> &tipos = TiposListagem();
    // Any index outside the kind table gives null, so `_Imprimir` opens nothing.
    return Op >= 0 && Op < int(tipos.size()) ? &tipos[std::size_t(Op)] : nullptr;
}
