#pragma once

#include "sagres_query/kinds/TipoListagem.h"

#include <functional>

/// The entry dialog's data module: the index-to-listing table. `_Imprimir`
/// opens the listing of an index through `AbreListagem`, which the form sets
/// to create the listing form, show it modally and free it.
class TDM_ConsultaBaseSAGRES {
public:
    std::function<void(const TipoListagem &tipo)> AbreListagem;

    /// The listing of `Op` (0 to 16); any other value does nothing.
    void _Imprimir(int Op) const;

private:
    const TipoListagem *CriarListagem(int Op) const;
};
