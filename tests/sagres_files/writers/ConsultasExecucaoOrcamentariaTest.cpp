// The queries of the budget update, decree, extra-budget expense and
// transfer files prepare against the fixture schema in each form the run's
// flags give them, with the period, entities and unit as bound values only.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "platform/fb/Statement.h"
#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"
#include "sagres_files/writers/EscritoresDespesaExtra.h"
#include "sagres_files/writers/EscritoresTransferencias.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

TEST(ConsultasExecucaoOrcamentaria, everyQueryPreparesInEachFormWithItsValuesBound)
{
    InstalacaoGeracao inst;
    ValoresExecucao &v = inst.modulo->Valores;
    v.exercicio = u"2019"_s;
    v.periodoInicial = u"'01.04.2019'"_s;
    v.periodoFinal = u"'30.04.2019'"_s;
    v.unidadeGestora = u"201045"_s;
    v.listaEmpresas = {1, 2};
    for (const bool consolidado : {false, true}) {
        v.consolidado = consolidado;
        v.empresaTipo1 = !consolidado;
        for (auto escritor : {EscritorAtualizacaoOrcamentaria, EscritorDecretoseOficios, EscritorDespesaExtra,
                              EscritorEstornoDespesaExtra, EscritorTransfRecebida, EscritorTransfConcedida}) {
            const DescricaoEscritor d = escritor();
            const ConsultaSQL c = d.consulta(*inst.modulo);
            SCOPED_TRACE(c.sql().toStdString());
            EXPECT_FALSE(c.sql().contains(u"2019"_s)) << "a date written into the text";
            EXPECT_FALSE(c.sql().contains(u"201045"_s)) << "the unit written into the text";
            EXPECT_GE(c.valores().size(), 2u) << "box " << d.caixa;
            EXPECT_NO_THROW(fb::Statement(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), c.sql()))
                << "box " << d.caixa;
        }
    }
}

} // namespace
