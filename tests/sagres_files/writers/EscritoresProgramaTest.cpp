// Every file kind of the screen has its writer in the program's table: a kind
// without one would only be listed as not generated.
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/writers/EscritoresPrograma.h"

#include <gtest/gtest.h>

namespace {

TEST(EscritoresPrograma, everyFileKindHasItsWriter)
{
    const TDM_GeraArquivoTXT::TabelaEscritores escritores = EscritoresPrograma();
    ASSERT_EQ(TiposArquivo().size(), escritores.size());
    for (const TipoArquivo &tipo : TiposArquivo()) {
        SCOPED_TRACE(tipo.nomeBase.toStdString());
        EXPECT_TRUE(bool(escritores[tipo.caixa])) << "no writer";
    }
}

} // namespace
