// Every file kind of the screen has its writer in the program's table: a kind
// without one would only be listed as not generated.
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/writers/EscritoresPrograma.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The extra-budget and budget-execution writers are built apart and not yet
// in this table; empty this list when they arrive.
const std::set<int> escritoresAindaAusentes = {7, 9, 10, 20, 21, 22};

TEST(EscritoresPrograma, everyFileKindHasItsWriter)
{
    const TDM_GeraArquivoTXT::TabelaEscritores escritores = EscritoresPrograma();
    ASSERT_EQ(TiposArquivo().size(), escritores.size());
    for (const TipoArquivo &tipo : TiposArquivo()) {
        SCOPED_TRACE(tipo.nomeBase.toStdString());
        const bool ausente = escritoresAindaAusentes.count(tipo.caixa) > 0;
        EXPECT_EQ(bool(escritores[tipo.caixa]), !ausente)
            << (ausente ? "the writer arrived: take its box off the list of missing writers" : "no writer");
    }
}

} // namespace
