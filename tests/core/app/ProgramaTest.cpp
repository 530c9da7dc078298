/*
 * Runs the whole program through ExecutaPrograma on test installations. A missing database ends
 * the run with CodigoSaida::InicioFalhou after one error message naming the file. A complete
 * installation shows the main window maximized, then the entity, and returns 0 once the end is
 * asked for. Each executa builds its InstanciaUnica on a name inside the fixture's temporary
 * folder and passes a factory with no screens. The last tests check TrazParaFrente and
 * InstanciaUnica's naming on their own.
 */
#include "core/errors/Aplicacao.h"
#include "core/errors/CodigosSaida.h"
#include "core/app/FabricaTelas.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/Programa.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The instance name is a path in a temporary folder, so a test never meets the default name of a
// copy running on the machine.
QString nomeDeTeste(const QTemporaryDir &pasta)
{
    return pasta.filePath(QStringLiteral("instancia"));
}

class ProgramaTest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    int executa()
    {
        // Built per run and dropped when executa returns, so each run takes and gives back its own
        // instance.
        InstanciaUnica instancia(nomeDeTeste(pasta));
        DependenciasPrincipal d;
        d.fabrica = &fabrica;
        d.aoDestruir = [] {};
        return ExecutaPrograma(instancia, std::move(d));
    }
    // Used after a run to check that it left no window on screen.
    bool algumaJanelaVisivel() const
    {
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                return true;
        }
        return false;
    }

    QTemporaryDir pasta;
    FabricaTelas fabrica;
    testsupport::ScriptedInteraction interacao;
};

// Each failed start-up check ends the run: the event loop returns and no
// window is left.
TEST_F(ProgramaTest, basesAusentesEncerramOPrograma)
{
    struct Caso {
        testsupport::InstalacaoComBancos::Opcoes opcoes;
        QString texto;
    };
    const Caso casos[] = {
        {{.base = false}, QStringLiteral(u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")},
        {{.pcasp = false},
         QStringLiteral(u"Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.")},
    };
    // Each case gets its own installation, an empty message list and no pending end, so one case's
    // leftovers cannot satisfy the next.
    for (const Caso &caso : casos) {
        testsupport::InstalacaoComBancos instalacao(caso.opcoes);
        interacao.messages.clear();
        EsqueceTerminoPedido();
        EXPECT_EQ(executa(), CodigoSaida::InicioFalhou);
        ASSERT_EQ(interacao.messages.size(), 1u) << "one message, no follow-up";
        EXPECT_EQ(interacao.messages[0].title, QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Error);
        // The system's text first, then the file the program looked for.
        const QString arquivo = caso.opcoes.base ? instalacao.arquivoPCASP() : instalacao.arquivoBase();
        // For a base at P the text is the system's line, two \r, then "Arquivo: P" and the reason,
        // each on its own line.
        EXPECT_EQ(interacao.messages[0].text.toStdString(),
                  (caso.texto + QStringLiteral(u"\r\rArquivo: %1\rMotivo: Arquivo ou diretório inexistente").arg(arquivo))
                      .toStdString());
        EXPECT_FALSE(algumaJanelaVisivel());
    }
}

TEST_F(ProgramaTest, instalacaoCompletaMostraAJanelaMaximizadaEDepoisAEntidade)
{
    testsupport::InstalacaoComBancos instalacao;
    bool maximizada = false;
    QString entidade;
    QTimer relogio;
    QElapsedTimer decorrido;
    decorrido.start();
    // Polls every 20 ms, since the window only exists inside the event loop that executa runs.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *janela = qobject_cast<TFrmPrincipalPB2019 *>(w)) {
                maximizada = janela->isVisible() && janela->isMaximized();
                entidade = janela->painelStatus(1)->text();
            }
        }
        // Asks for the end once the entity shows, or after 30 seconds, so a window that never
        // shows it cannot hang the test; the expectations below then fail.
        if (!entidade.isEmpty() || decorrido.elapsed() > 30000)
            PedeTerminoAplicacao();
    });
    relogio.start(20);
    EXPECT_EQ(executa(), 0);
    EXPECT_TRUE(maximizada);
    EXPECT_FALSE(entidade.isEmpty());
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    EXPECT_FALSE(algumaJanelaVisivel());
}

TEST(TrazParaFrente, restauraAJanelaMinimizadaOuEscondida)
{
    QWidget janela;
    janela.showMinimized();
    // A minimized window comes back unminimized, and a hidden one comes back visible.
    TrazParaFrente(janela);
    EXPECT_FALSE(janela.isMinimized());
    EXPECT_TRUE(janela.isVisible());
    janela.hide();
    TrazParaFrente(janela);
    EXPECT_TRUE(janela.isVisible());
}

TEST(InstanciaUnica, semOutraEmExecucaoNinguemResponde)
{
    QTemporaryDir pasta;
    EXPECT_FALSE(InstanciaUnica(nomeDeTeste(pasta)).AtivaOutra());
}

TEST(InstanciaUnica, nomeDeixadoPorUmProgramaQueCaiuEhRetomado)
{
    QTemporaryDir pasta;
    // An empty file left at the name, as a program that fell would leave, must not stop a new copy
    // from listening.
    QFile sobra(nomeDeTeste(pasta));
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.close();
    InstanciaUnica instancia(nomeDeTeste(pasta));
    EXPECT_TRUE(instancia.Escuta([] {}));
}

TEST(InstanciaUnica, nomePorUsuario)
{
    // The default name is the prefix followed by something more, never the bare prefix.
    EXPECT_TRUE(InstanciaUnica::NomePadrao().startsWith(QStringLiteral("pravolt2019-")));
    EXPECT_NE(InstanciaUnica::NomePadrao(), QStringLiteral("pravolt2019-"));
}

} // namespace
