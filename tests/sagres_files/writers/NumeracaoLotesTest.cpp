// The entry numbering is all or nothing per entry: a batch never cuts
// through an entry, so whatever stops the numbering (a refused batch here, a
// killed program, whose open batch the database rolls back the same way),
// every entry keeps one number.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "core/errors/SinaisTermino.h"
#include "sagres_files/writers/NumeracaoSagres.h"

#include <csignal>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

class NumeracaoLotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.executa(u"DELETE FROM CONDIA_TCE"_s);
        // 1499 one-line entries on the 10th, one entry of three lines on the
        // 11th (lines 1500 to 1502), nine one-line entries on the 12th.
        inst.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1511) DO BEGIN "
                     "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
                     "VALUES (:I + 1, 1, 5, CASE WHEN :I < 1499 THEN '10.03.2019' WHEN :I < 1502 THEN '11.03.2019' "
                     "ELSE '12.03.2019' END, 'E', CASE WHEN :I BETWEEN 1499 AND 1501 THEN 'K' ELSE CAST(:I AS VARCHAR(20)) END, "
                     "'622920101', 0, 1); I = I + 1; END END"_s);
        inst.executa(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = -SEQUENCIA"_s);
        inst.modulo->Valores.periodoInicial = u"'01.03.2019'"_s;
        inst.modulo->Valores.periodoFinal = u"'31.03.2019'"_s;
    }
    std::int64_t numerosDaEntrada()
    {
        return inst.consulta(u"SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE WHERE DATAE = '11.03.2019'"_s)
            .toInt64();
    }

    InstalacaoGeracao inst;
};

TEST_F(NumeracaoLotes, aBatchStretchesToTheEndOfTheEntryItReaches)
{
    EXPECT_EQ(NumeracaoSagres(*inst.modulo).Numera(), (std::vector<int>{1502, 9}));
    EXPECT_EQ(numerosDaEntrada(), 1);
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES < 0"_s).toInt64(), 0);
}

TEST_F(NumeracaoLotes, aNumberingStoppedAfterABatchLeavesEveryEntryWithOneNumber)
{
    // The second batch is refused: the first stays committed, the rest keeps
    // its old numbers.
    inst.executa(u"CREATE EXCEPTION E_LOTE 'recusado'"_s);
    inst.executa(u"CREATE TRIGGER T_LOTE FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                 "IF (NEW.SEQUENCIA > 1502 AND NEW.SEQ_SAGRES > 0) THEN EXCEPTION E_LOTE; END"_s);
    EXPECT_THROW(NumeracaoSagres(*inst.modulo).Numera(), std::exception);
    EXPECT_EQ(numerosDaEntrada(), 1) << "the entry crossing 1500 lines is in one batch";
    EXPECT_GT(inst.consulta(u"SELECT MIN(SEQ_SAGRES) FROM CONDIA_TCE WHERE DATAE = '11.03.2019'"_s).toInt64(), 0);
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES < 0"_s).toInt64(), 9)
        << "lines not reached keep their old numbers";
}

// SIGTERM while the first batch is saved: that batch is committed whole, the
// run stops before the next, and the journal file is not written.
TEST_F(NumeracaoLotes, aTerminationSignalIsHonouredBetweenBatches)
{
    InstalaSinaisTermino();
    inst.escolheMes(3);
    inst.preenche({30});
    inst.tela->janela.aoMostrarAguarde = [](const QString &legenda) {
        if (legenda.contains(u"Salvando"_s))
            std::raise(SIGTERM);
    };
    inst.modulo->_Gerar();
    EsqueceTerminoSinalizado();

    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Interrompida);
    EXPECT_EQ(inst.tela->janela.aguardesMostrados.count(u"Aguarde\rSalvando Registros..."_s), 1);
    EXPECT_EQ(numerosDaEntrada(), 1);
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES > 0"_s).toInt64(), 1502)
        << "the first batch is committed whole";
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES < 0"_s).toInt64(), 9)
        << "the next batch was not started";
    EXPECT_TRUE(QDir(inst.saida()).entryList({u"*DiarioFinanceiro*"_s}, QDir::Files).isEmpty());
}

TEST_F(NumeracaoLotes, anEntryLongerThanOneBlockToTheServerKeepsOneNumber)
{
    // 2700 lines of one entry on the 10th, then one entry of two lines on the
    // 11th: the first batch goes to the server in two blocks.
    inst.executa(u"DELETE FROM CONDIA_TCE"_s);
    inst.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2702) DO BEGIN "
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
                 "VALUES (3000 - :I, 1, 5, CASE WHEN :I < 2700 THEN '10.03.2019' ELSE '11.03.2019' END, 'E', 'K', "
                 "'622920101', 0, 1); I = I + 1; END END"_s);
    EXPECT_EQ(NumeracaoSagres(*inst.modulo).Numera(), (std::vector<int>{2700, 2}));
    const auto valor = [this](const QString &sql) { return inst.consulta(sql).toInt64(); };
    EXPECT_EQ(valor(u"SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE WHERE DATAE = '10.03.2019'"_s), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NULL"_s), 0);
    EXPECT_EQ(numerosDaEntrada(), 1);
    EXPECT_EQ(valor(u"SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE DATAE = '11.03.2019'"_s),
              valor(u"SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE DATAE = '10.03.2019'"_s) + 1);
}

} // namespace
