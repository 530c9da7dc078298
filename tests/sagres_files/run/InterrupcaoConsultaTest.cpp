// SIGTERM while the engine runs one of the run's queries: the consistency
// checks of a large month, a writer's query whose first row is long in
// coming, or the journal's reads before its file (the numbering's and the
// descriptions'). The statement is cancelled, the run ends as interrupted
// within a second or so, nothing is marked and no file is left.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"
#include "tests/support/FuncaoLenta.h"

#include "core/errors/SinaisTermino.h"
#include "platform/fb/Connection.h"
#include "platform/fb/ConnectionOptions.h"
#include "platform/fb/Statement.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"

#include <QDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;
using Relogio = std::chrono::steady_clock;

namespace {

/// Sends SIGTERM to this process `atraso` after it is armed, from a thread of
/// its own, as `kill` would; remembers when.
class SinalAtrasado {
public:
    ~SinalAtrasado()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void arma(std::chrono::milliseconds atraso)
    {
        if (m_thread.joinable())
            return;
        m_thread = std::thread([this, atraso] {
            std::this_thread::sleep_for(atraso);
            m_enviado.store(Relogio::now().time_since_epoch().count());
            ::kill(::getpid(), SIGTERM);
        });
    }
    /// Milliseconds from the signal to now.
    long long desde() const
    {
        const Relogio::time_point enviado{Relogio::duration(m_enviado.load())};
        return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - enviado).count();
    }

private:
    std::thread m_thread;
    std::atomic<Relogio::rep> m_enviado{0};
};

/// The run's outcome after the signal: interrupted, silent, unmarked, no file.
void esperaInterrompida(InstalacaoGeracao &inst, const fb::Value &travaAntes)
{
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Interrompida);
    EXPECT_TRUE(inst.interacao.messages.empty()) << inst.interacao.lastText().toStdString();
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull(), travaAntes.isNull())
        << "an interrupted period is not locked";
}

/// Sends the signal once the engine is in the slow step itself, however long
/// the steps before it take: from comeca() on, a connection of the test's
/// own asks `pergunta` until it counts something.
class SinalNoPassoLento {
public:
    SinalNoPassoLento(InstalacaoGeracao &inst, SinalAtrasado &sinal, QString pergunta)
        : m_inst(inst), m_sinal(sinal), m_pergunta(std::move(pergunta))
    {
    }
    ~SinalNoPassoLento()
    {
        m_fim = true;
        if (m_vigia.joinable())
            m_vigia.join();
    }
    void comeca()
    {
        if (m_vigia.joinable())
            return;
        m_vigia = std::thread([this] {
            fb::Connection outra(fb::ConnectionOptions()
                                     .setDatabase(m_inst.pastaDados() + u"KOVA2019.FDB"_s)
                                     .setCharSet(u"NONE"_s));
            while (!m_fim) {
                if (fb::Statement::queryScalar(outra, nullptr, m_pergunta)->toInt64() > 0) {
                    m_sinal.arma(std::chrono::milliseconds(0));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }

private:
    InstalacaoGeracao &m_inst;
    SinalAtrasado &m_sinal;
    const QString m_pergunta;
    std::atomic<bool> m_fim{false};
    std::thread m_vigia;
};

/// A statement of the run (another attachment) running in the engine.
const QString consultaEmCurso = u"SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                                u"CURRENT_CONNECTION"_s;
/// The slow column of tornaLenta being read.
const QString leituraLenta = u"SELECT GEN_ID(G_DEVAGAR, 0) FROM RDB$DATABASE"_s;

/// The demo installation open, the program's handler taking the signals
/// from the engine (which took them at its first attach).
class InterrupcaoConsulta : public ::testing::Test {
protected:
    void SetUp() override { InstalaSinaisTermino(); }
    void TearDown() override { EsqueceTerminoSinalizado(); }

    InstalacaoGeracao inst;
};

// May of a municipality large enough for the checks to take seconds (each
// scans the month's journal); the signal comes while they run.
TEST_F(InterrupcaoConsulta, aSignalDuringTheChecksOfALargeMonthEndsTheRunWithinASecond)
{
    datagen::GenerationSettings ajustes;
    ajustes.month = 5;
    ajustes.rows = {{u"journal-lines"_s, 150000}, {u"commitments"_s, 30000}, {u"revenue-entries"_s, 15000}};
    datagen::DataGenerator(dm->Conexao.Conexao()).run(datagen::kovaGenerators(), ajustes);
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    inst.escolheMes(5);
    inst.preenche({0, 11, 30});
    SinalAtrasado sinal;
    // The checks run under the wait window.
    SinalNoPassoLento verificacao(inst, sinal, consultaEmCurso);
    inst.tela->janela.aoMostrarAguarde = [&verificacao](const QString &) { verificacao.comeca(); };

    inst.modulo->_Gerar();

    EXPECT_LT(sinal.desde(), 2000) << "the checks' query was not cancelled";
    EXPECT_EQ(inst.tela->lststatus.linhas(), 0) << "the signal came after the checks: make the month larger";
    esperaInterrompida(inst, travaAntes);
}

// A writer whose query needs minutes before its first row.
TEST_F(InterrupcaoConsulta, aSignalWhileAWritersQueryRunsEndsTheRunWithinASecond)
{
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    DescricaoEscritor d = testsupport::EscritorTeste(2);
    d.consulta = [](TDM_GeraArquivoTXT &) {
        return ConsultaSQL(u"WITH RECURSIVE R AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM R "
                           u"WHERE I < 1000) SELECT 'L' AS T, COUNT(*) AS N FROM R A CROSS JOIN R B CROSS JOIN R C"_s);
    };
    d.verificacoes.clear();
    d.campos = {{10, FormatoCampo::Texto, u"T"_s}, {12, FormatoCampo::Numero, u"N"_s}, {6, FormatoCampo::Terminador}};
    inst.escolheMes(3);
    inst.preenche({2});
    SinalAtrasado sinal;
    SinalNoPassoLento consulta(inst, sinal, consultaEmCurso);
    inst.modulo->Escritores[2] = [d, &consulta](TDM_GeraArquivoTXT &m) {
        consulta.comeca();
        ExecutaEscritor(m, d);
    };

    inst.modulo->_Gerar();

    EXPECT_LT(sinal.desde(), 2000) << "the writer's query was not cancelled";
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"interrompido"_s);
    esperaInterrompida(inst, travaAntes);
}

void tornaLenta(InstalacaoGeracao &inst, const QString &coluna)
{
    for (const QString &sql : testsupport::criacaoFuncaoLenta())
        inst.executa(sql);
    inst.executa(u"ALTER TABLE CONDIA_TCE ALTER %1 TO %1_GRAVADO"_s.arg(coluna));
    inst.executa(u"ALTER TABLE CONDIA_TCE ADD %1 COMPUTED BY (DEVAGAR(%1_GRAVADO))"_s.arg(coluna));
}

// The journal's descriptions are read after its numbering and before its
// file; here every description costs seconds of engine time to read, as the
// sorted journal of a large month does.
TEST_F(InterrupcaoConsulta, aSignalWhileTheJournalsDescriptionsAreReadEndsTheRunWithinASecond)
{
    tornaLenta(inst, u"DISCRI"_s);
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    inst.escolheMes(3);
    inst.preenche({30});
    SinalAtrasado sinal;
    {
        SinalNoPassoLento leitura(inst, sinal, leituraLenta);
        leitura.comeca();
        inst.modulo->_Gerar();
    }

    EXPECT_LT(sinal.desde(), 2000) << "the descriptions' read was not cancelled";
    EXPECT_GT(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL AND DATAE BETWEEN "
                            u"'2019-03-01' AND '2019-03-31'"_s)
                  .toInt64(),
              0)
        << "the signal came before the numbering ended";
    esperaInterrompida(inst, travaAntes);
}

// The journal's numbering first reads the period's whole journal, sorted by
// its entry key; here the key costs seconds of engine time to read.
TEST_F(InterrupcaoConsulta, aSignalWhileTheJournalsNumberingReadsThePeriodEndsTheRunWithinASecond)
{
    tornaLenta(inst, u"CHAVE"_s);
    const QString numeradasMarco = u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL AND DATAE BETWEEN "
                                   u"'2019-03-01' AND '2019-03-31'"_s;
    const fb::Value numeradasAntes = inst.consulta(numeradasMarco);
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    inst.escolheMes(3);
    inst.preenche({30});
    SinalAtrasado sinal;
    {
        SinalNoPassoLento leitura(inst, sinal, leituraLenta);
        leitura.comeca();
        inst.modulo->_Gerar();
    }

    EXPECT_LT(sinal.desde(), 2000) << "the numbering's read was not cancelled";
    EXPECT_EQ(inst.consulta(numeradasMarco).toInt64(), numeradasAntes.toInt64()) << "no line numbered";
    esperaInterrompida(inst, travaAntes);
}

} // namespace
