#pragma once

#include "platform/report/Definition.h"
#include "sagres_query/kinds/TipoListagem.h"

#include <memory>

namespace data {
class DataSet;
}
namespace report {
class Report;
}

/// The printed listing of a kind (`RELATORIO`): A4 portrait with 6.35 mm
/// margins; a header with two dotted lines, the entity's name, address and
/// CNPJ, the exercise year, the kind's title, the page number and the column
/// captions; one right-aligned value per column in the detail, with the
/// nested rows below each row where the kind prints them; the printing date
/// and time and the kind's running sum in the footer.
namespace RelatorioListagem {

/// The kind's original layout.
report::Definition Definicao(const TipoListagem &tipo);

/// A report of `definicao` over the listing's table `tabela`, with the
/// header filled from the entity row `cliente` (opened when closed) before
/// it prints. Both datasets must outlive the report.
std::unique_ptr<report::Report> Prepara(const report::Definition &definicao, const TipoListagem &tipo,
                                        data::DataSet &tabela, data::DataSet &cliente);

} // namespace RelatorioListagem
