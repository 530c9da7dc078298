// The consistency checks against the demo municipality: V001 to the cent,
// an empty journal month, the reconciliation check, which checks a daily run
// and the skip flag run, and the check window in a run.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/VerificarConsistencia.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// The check window is created up front because the checks write their lines to its memo, which
// verifica returns.
class Verificacoes : public ::testing::Test {
protected:
    Verificacoes() { inst.modulo->_Create(u"VERIFICA"_s); }

    /// The checks of March 2019 for the town hall; the memo's lines.
    QStringList verifica(bool diario = false, bool pula = false, int mes = 3)
    {
        // The arguments are the month, the 28th of that month, the daily flag, entity 1 and the
        // skip flag. The returned bool is kept in resultado for the tests to check.
        resultado = VerificarConsistencia(*inst.modulo, {mes, QDate(2019, mes, 28), diario, u"1"_s, pula});
        return inst.tela->janela.linhasVerifica;
    }
    static QStringList comecando(const QStringList &linhas, const QString &codigo)
    {
        // The pattern is anchored at the start, so only lines that begin with the code count.
        return linhas.filter(QRegularExpression(u"^"_s + codigo));
    }
    /// A journal line of the town hall on the commitments ledger account.
    void lancamento52292(int sequencia, const QString &debito)
    {
        // Both values are bound as parameters. The debit is parsed from comma-decimal text such as
        // "0,01".
        inst.executa(u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI) VALUES (?, 1, '522920101', '15.03.2019', ?, 0)"_s,
                     {fb::Value(sequencia), fb::Value(*text::Decimal::parse(debito))});
    }
    /// Makes the ledger of March equal the commitments, to the cent.
    void igualaEmpenhos()
    {
        const fb::Value empenhado = inst.consulta(
            u"select cast(coalesce(sum(a.vadem),0) as numeric(14,2)) from despes a inner join desdis b on b.ficha = a.ficha "
            "where extract(month from a.datae) = 3 and b.extra = 'N' and b.empresa = 1"_s);
        const fb::Value diario = inst.consulta(
            u"select cast(coalesce(sum(debit - credi),0) as numeric(14,2)) from condia_tce where balco like '52292%' "
            "and extract(month from datae) = 3 and ug = 1"_s);
        lancamento52292(900001, FormataDecimal(empenhado.toDecimal() - diario.toDecimal(), 2));
    }
    /// A reconciliation of one account whose statement, less a pending
    /// cheque, is 900.00 away from an accounting balance it does not give.
    void conciliacaoSemContabil()
    {
        // The replacement CONCILIA returns a group 0 row with a statement balance of 1000 and a
        // group 2 row with a debit of 100, which is deducted. With no accounting balance given,
        // the expected difference is 1000 − 100 − 0 = 900.
        inst.executa(u"CREATE OR ALTER PROCEDURE CONCILIA (DATA DATE) RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, "
                     "DTLAN DATE, NOME VARCHAR(100), CHEQN VARCHAR(20), DEBIT NUMERIC(15,2), CREDI NUMERIC(15,2), "
                     "SALDO NUMERIC(15,2)) AS BEGIN CONTA = '12345-6'; GRUPO = 0; DTLAN = DATA; SALDO = 1000; DEBIT = 0; "
                     "CREDI = 0; SUSPEND; GRUPO = 2; DEBIT = 100; SALDO = 0; SUSPEND; END"_s);
    }

    InstalacaoGeracao inst;
    bool resultado = false;
};

} // namespace

TEST_F(Verificacoes, commitmentsEqualToTheCentReportNothingAndOneCentApartReportsBoth)
{
    igualaEmpenhos();
    EXPECT_TRUE(comecando(verifica(), u"V001"_s).isEmpty());
    // One cent over the equalised ledger yields exactly one V001 line.
    lancamento52292(900002, u"0,01"_s);
    const QStringList v001 = comecando(verifica(), u"V001"_s);
    ASSERT_EQ(v001.size(), 1);
    EXPECT_TRUE(v001.first().contains(u" diverge do total da Conta Contábil 52292xx R$ "_s));
    EXPECT_TRUE(v001.first().startsWith(u"V001: Total Empenhado R$ "_s));
    EXPECT_TRUE(resultado);
}

TEST_F(Verificacoes, aJournalMonthWithoutEntriesIsBalanced)
{
    // Month 11 has no journal entries, so V003 must stay silent.
    EXPECT_TRUE(comecando(verifica(false, false, 11), u"V003"_s).isEmpty());
}

TEST_F(Verificacoes, anAccountWithoutAccountingBalanceIsComparedWithZero)
{
    conciliacaoSemContabil();
    const QStringList linhas = verifica();
    const qsizetype inicio = linhas.indexOf(QRegularExpression(u"V006: .*"_s));
    ASSERT_GE(inicio, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.mid(inicio + 1, 6),
              (QStringList{u"Conta: 12345-6"_s, u"Vlr. Extrato Bancário: 1.000,00"_s,
                           u"Vlr. Compensação (Adicionar): 0,00"_s, u"Vlr. Compensação (Deduzir): 100,00"_s,
                           u"Vlr. Contabilidade: 0,00"_s, u"Diferença: 900,00"_s}));
    EXPECT_TRUE(resultado);
}

// The daily run drops V001 to V003 but keeps V006. The skip flag drops only V006, so with both set
// no line starting with V remains.
TEST_F(Verificacoes, aDailyRunChecksOnlyPaymentsAndReconciliationAndTheFlagSkipsThem)
{
    igualaEmpenhos();
    lancamento52292(900002, u"0,01"_s);
    conciliacaoSemContabil();
    // A realised-revenue ledger line no revenue accounts for.
    inst.executa(u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI) "
                 "VALUES (900003, 1, '621200000', '15.03.2019', 0, 777)"_s);
    const QStringList diario = verifica(true);
    for (const QString &mensal : {u"V001"_s, u"V002"_s, u"V003"_s})
        EXPECT_TRUE(comecando(diario, mensal).isEmpty()) << mensal.toStdString();
    EXPECT_FALSE(comecando(diario, u"V006"_s).isEmpty());

    const QStringList pulando = verifica(false, true);
    EXPECT_FALSE(comecando(pulando, u"V001"_s).isEmpty());
    EXPECT_FALSE(comecando(pulando, u"V002"_s).isEmpty());
    EXPECT_TRUE(comecando(pulando, u"V006"_s).isEmpty());
    EXPECT_TRUE(comecando(verifica(true, true), u"V"_s).isEmpty());
}

TEST_F(Verificacoes, aFailingCheckAddsItsErrorAndReportsTrue)
{
    // The division by zero makes the reconciliation query fail. That failure must be logged as the
    // memo's last line, must end the shown message with "Operação Cancelada!", and must still
    // report true.
    inst.executa(u"CREATE OR ALTER PROCEDURE CONCILIA (DATA DATE) RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, "
                 "DTLAN DATE, NOME VARCHAR(100), CHEQN VARCHAR(20), DEBIT NUMERIC(15,2), CREDI NUMERIC(15,2), "
                 "SALDO NUMERIC(15,2)) AS BEGIN CONTA = '12345-6'; GRUPO = 0; SALDO = 1 / 0; SUSPEND; END"_s);
    const QStringList linhas = verifica(true);
    EXPECT_TRUE(resultado);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().startsWith(u"Erro: "_s));
    ASSERT_FALSE(inst.interacao.messages.empty());
    EXPECT_TRUE(inst.interacao.messages.back().text.endsWith(u"\r\rOperação Cancelada!"_s));
}

// The reconciliation mismatch shows the check window exactly once, and the box 2 file is still
// written.
TEST_F(Verificacoes, aRunThatReportsShowsTheWindowAndGoesOnWriting)
{
    conciliacaoSemContabil();
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.tela->janela.verificaMostrada, 1);
    EXPECT_FALSE(comecando(inst.tela->janela.linhasVerifica, u"V006"_s).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019Acao.txt"_s));
}
