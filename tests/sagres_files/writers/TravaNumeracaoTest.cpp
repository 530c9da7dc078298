// Two runs never number the journal at once: the second waits for the first
// to end and, when it does not end in time, is refused with a message saying
// why; nothing of the lock stays in the database.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/SinaisTermino.h"
#include "sagres_files/writers/TravaNumeracao.h"

#include <QElapsedTimer>
#include <csignal>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

TEST(TravaNumeracao, aSecondRunIsRefusedWhileTheFirstHoldsTheNumberingAndGoesOnOnceItEnds)
{
    InstalacaoGeracao inst;
    TelaMemoria outraTela;
    TDM_GeraArquivoTXT outraEstacao(outraTela.tela(), EscritoresPrograma());
    outraTela.liga(outraEstacao);

    TravaNumeracao::Obtem(*inst.modulo);
    TravaNumeracao::Obtem(*inst.modulo); // the run holds it already: no wait on itself
    try {
        TravaNumeracao::Obtem(outraEstacao, std::chrono::seconds(1));
        FAIL() << "two runs held the numbering";
    } catch (const NumeracaoEmUso &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"outra estação de trabalho"_s)) << e.what();
    }
    EXPECT_TRUE(outraTela.lblstatus.texto().startsWith(u"AGUARDANDO"_s)) << "the waiting run says what it waits for";

    inst.modulo->ReservasExecucao.clear(); // the first run ends
    EXPECT_NO_THROW(TravaNumeracao::Obtem(outraEstacao, std::chrono::seconds(1)));
    outraEstacao.ReservasExecucao.clear();
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONFIG_KOVA WHERE MODULO = 'TCEPB'"_s).toInt64(), 0);
}

// A run waiting for another workstation honours SIGTERM within a second, not
// after the whole wait: it stops as interrupted, nothing numbered.
TEST(TravaNumeracao, aTerminationSignalEndsTheWaitForAnotherWorkstation)
{
    InstalacaoGeracao inst;
    TelaMemoria outraTela;
    TDM_GeraArquivoTXT outraEstacao(outraTela.tela(), EscritoresPrograma());
    outraTela.liga(outraEstacao);
    TravaNumeracao::Obtem(outraEstacao);
    const std::int64_t numeradas =
        inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL"_s).toInt64();

    InstalaSinaisTermino();
    inst.escolheMes(3);
    inst.preenche({30});
    // The signal comes before the files; the run reaches the wait all the same.
    inst.tela->janela.aoProcessarMensagens = [] { std::raise(SIGTERM); };
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NO_THROW(inst.modulo->_Gerar());
    EsqueceTerminoSinalizado();

    EXPECT_LT(relogio.elapsed(), 30000) << "the run waited for the other workstation";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Interrompida);
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL"_s).toInt64(), numeradas);
    outraEstacao.ReservasExecucao.clear();
}

} // namespace
