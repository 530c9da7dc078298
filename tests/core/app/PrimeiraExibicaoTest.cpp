/*
 * Starts the main window on an installation with its databases and checks what its first start
 * does. The entity read from CADCLI must land in status panel 1, and the client dataset must end
 * closed. The BALCO_TCE codes of DESDIS and RECDIS move into COD_TCE only while no row has a
 * COD_TCE. A failed move goes to the error handler without stopping the window's commands. The
 * fixture reads the tables on connections of its own, and inicia builds, starts and drops a fresh
 * window on each call, so a second call is a second start on the same databases.
 */
#include "core/errors/Aplicacao.h"
#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "core/db/Tdm.h"
#include "platform/fb/Statement.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

/// Court codes of one table as another connection reads them: rows with a
/// code in COD_TCE, rows with one left in BALCO_TCE.
struct Codigos {
    // Rows whose COD_TCE is neither NULL nor empty.
    int comCodTce;
    // Rows whose BALCO_TCE is neither NULL nor empty.
    int comBalcoTce;
    // Defaulted so that EXPECT_EQ compares both counts at once.
    bool operator==(const Codigos &) const = default;
};

// Lets gtest print a failed Codigos as its two counts.
void PrintTo(const Codigos &c, std::ostream *os)
{
    *os << "{COD_TCE " << c.comCodTce << ", BALCO_TCE " << c.comBalcoTce << "}";
}

class PrimeiraExibicaoTest : public testing::Test {
protected:
    // Clears any pending request to end the program before and after each test, so one test's
    // request cannot end the next one's run.
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    void executa(const QString &sql)
    {
        fb::Connection c = instalacao.conecta();
        fb::Statement::executeOnce(c, nullptr, sql);
    }
    Codigos codigos(const QString &tabela)
    {
        fb::Connection c = instalacao.conecta();
        const auto conta = [&](const QString &coluna) {
            // COALESCE turns NULL into '', so NULL and '' are both left out: rows holding 'C1',
            // NULL and '' count 1.
            return int(fb::Statement::queryScalar(c, nullptr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE "
                                                                             "COALESCE(%2, '') <> ''")
                                                              .arg(tabela, coluna))
                           ->toInt64());
        };
        return {conta(QStringLiteral("COD_TCE")), conta(QStringLiteral("BALCO_TCE"))};
    }
    /// Starts the main window on the installation and shows it once.
    void inicia()
    {
        DependenciasPrincipal d;
        d.fabrica = &fabrica;
        d.aoDestruir = [] {};
        // A local window, destroyed when inicia returns, so each call is a start of its own.
        TFrmPrincipalPB2019 janela(std::move(d));
        janela.show();
        janela.Inicia();
        // Read right after Inicia, before the command below runs.
        entidade = janela.painelStatus(1)->text();
        clienteAberto = dm->CdsCliente.isActive();
        // With the fixture's factory empty, this command has no screen and opens nothing; the
        // error test registers one to show that the window still answers.
        janela.Executa(QStringLiteral("SpeedButton3"));
    }

    testsupport::InstalacaoComBancos instalacao;
    testsupport::ScriptedInteraction interacao;
    FabricaTelas fabrica;
    QString entidade;
    bool clienteAberto = true;
};

TEST_F(PrimeiraExibicaoTest, mostraAEntidadeEFechaOCliente)
{
    inicia();
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    fb::Connection c = instalacao.conecta();
    EXPECT_EQ(entidade, fb::Statement::queryScalar(c, nullptr, QStringLiteral("SELECT CLNT1 FROM CADCLI"))->toString());
    EXPECT_FALSE(entidade.isEmpty());
    EXPECT_FALSE(clienteAberto);
}

TEST_F(PrimeiraExibicaoTest, movimentoDosCodigosDoTribunalPorEstadoDaBase)
{
    // Empties COD_TCE and builds a BALCO_TCE from each row's FICHA, the state a first start moves
    // from.
    for (const QString &t : {QStringLiteral("DESDIS"), QStringLiteral("RECDIS")})
        executa(QStringLiteral("UPDATE %1 SET COD_TCE = NULL, BALCO_TCE = 'C' || FICHA").arg(t));
    const int desdis = codigos(QStringLiteral("DESDIS")).comBalcoTce;
    const int recdis = codigos(QStringLiteral("RECDIS")).comBalcoTce;
    // Keeps the expectations below from passing on tables with no coded rows.
    ASSERT_GT(desdis, 0);
    ASSERT_GT(recdis, 0);

    inicia();
    // A table with 5 coded rows must read {5, 0}: every code moved to COD_TCE and BALCO_TCE
    // emptied.
    EXPECT_EQ(codigos(QStringLiteral("DESDIS")), (Codigos{desdis, 0})) << "moved and emptied on the first start";
    EXPECT_EQ(codigos(QStringLiteral("RECDIS")), (Codigos{recdis, 0}));

    // Puts a new BALCO_TCE in every row; with COD_TCE now filled, the next start must leave both
    // columns alone.
    executa(QStringLiteral("UPDATE DESDIS SET BALCO_TCE = 'NOVO'"));
    inicia();
    EXPECT_EQ(codigos(QStringLiteral("DESDIS")), (Codigos{desdis, desdis})) << "unchanged on the second start";
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
}

TEST_F(PrimeiraExibicaoTest, umCodigoJaPreenchidoDeixaATabelaComoEsta)
{
    executa(QStringLiteral("UPDATE DESDIS SET COD_TCE = NULL, BALCO_TCE = 'C' || FICHA"));
    // Fills COD_TCE in the single row with the lowest FICHA, so one code is already there before
    // the start.
    executa(QStringLiteral("UPDATE DESDIS SET COD_TCE = 'X' WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)"));
    const Codigos antes = codigos(QStringLiteral("DESDIS"));
    inicia();
    EXPECT_EQ(codigos(QStringLiteral("DESDIS")), antes);
    EXPECT_EQ(antes.comCodTce, 1);
}

TEST_F(PrimeiraExibicaoTest, erroDoMovimentoVaiAoTratadorEAJanelaContinuaUsavel)
{
    // Without this column the move on RECDIS fails during the start.
    executa(QStringLiteral("ALTER TABLE RECDIS DROP COD_TCE"));
    fabrica.Registra(QStringLiteral("TFrmTipoFolha"), [](QWidget *) {
        auto *d = new QDialog;
        d->setObjectName(QStringLiteral("TFrmTipoFolha"));
        return d;
    });
    // Answers 1 for the command's screen without running it; other dialogs run as usual.
    interacao.onDialog = [](QDialog &d) { return d.objectName() == QLatin1String("TFrmTipoFolha") ? 1 : d.exec(); };
    inicia();
    // Exactly one message: the structure error, with nothing after it.
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].title, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(interacao.lastText().startsWith(QStringLiteral(u"O Campo \"COD_TCE\" não foi encontrado na tabela")))
        << interacao.lastText().toStdString();
    EXPECT_NE(std::find(interacao.dialogsShown.begin(), interacao.dialogsShown.end(), QStringLiteral("TFrmTipoFolha")),
              interacao.dialogsShown.end())
        << "a command still opens its screen";
}

} // namespace
