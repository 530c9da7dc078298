// Every query of the commitment, liquidation, payment and retention files and
// of the carry-over files, in each form the run's flags give it, prepares against the fixture schema
// and carries the period and the entities as bound values only.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "platform/fb/Statement.h"
#include "sagres_files/writers/EscritoresDespesa.h"
#include "sagres_files/writers/EscritoresRestos.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {



TEST(ConsultasDespesa, everyQueryPreparesInEachFormWithItsValuesBound)
{
    InstalacaoGeracao inst;
    ValoresExecucao &v = inst.modulo->Valores;
    v.exercicio = u"2019"_s;
    v.periodoInicial = u"'01.03.2019'"_s;
    v.periodoFinal = u"'31.03.2019'"_s;
    v.listaEmpresas = {1, 2};
    for (const bool consolidado : {false, true}) {
        v.consolidado = consolidado;
        v.somenteValidos = !consolidado;
        std::vector<DescricaoEscritor (*)()> escritores = EscritoresDespesa();
        escritores.insert(escritores.end(), {EscritorCancelamentoRestos, EscritorRestosInscritos});
        for (auto escritor : escritores) {
            const DescricaoEscritor d = escritor();
            const ConsultaSQL c = d.consulta(*inst.modulo);
            SCOPED_TRACE(c.sql().toStdString());
            EXPECT_FALSE(c.sql().contains(u".2019'"_s)) << "a period date written into the text";
            EXPECT_GE(c.valores().size(), consolidado ? 2u : 3u) << "box " << d.caixa;
            EXPECT_NO_THROW(fb::Statement(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), c.sql()))
                << "box " << d.caixa;
        }
    }
}

} // namespace
