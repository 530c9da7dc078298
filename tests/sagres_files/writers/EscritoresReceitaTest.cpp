// The revenue writers against the demo municipality: golden records built
// field by field from the layouts, the January deductions, the sign and kind
// codes, the extra-budget checks and gate (an allocation without account
// included), and reversals written once.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/writers/EscritoresReceita.h"
#include "tests/support/TempDatabase.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

/// A run of the demo's town hall (entity 1, managing unit 201045).
class Receita : public ::testing::Test {
protected:
    void roda(int mes, const std::vector<int> &caixas)
    {
        // All four revenue writers are registered on every run, but only the boxes in `caixas` are
        // ticked, so a test gets files for just those kinds.
        for (auto escritor : {EscritorReceitaPrevista, EscritorReceitaOrcamentaria, EscritorReceitaExtra,
                              EscritorEstornoReceitaExtra})
            Registra(inst, escritor);
        // Month 0 is what the forecast test passes for the budget opening; months 1 to 12 are
        // ordinary months.
        inst.escolheMes(mes);
        inst.preenche(caixas);
        // Generation runs to its end here, so files, the error log and message boxes can be read
        // right after.
        inst.modulo->_Gerar();
    }
    // Each line is checked against the layout's record length with a non-fatal EXPECT. A wrong
    // width is reported, but the lines are still returned for the content checks.
    QStringList linhas(const QString &nome, int largura) const
    {
        // The path is the output folder, then the run's name prefix, then the file name. `existe`
        // below builds the same path.
        const QStringList registros = LinhasArquivo(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
        for (const QString &r : registros)
            EXPECT_EQ(r.size(), largura) << r.toStdString();
        return registros;
    }
    bool existe(const QString &nome) const
    {
        return QFileInfo::exists(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
    }
    /// The court's extra-budget revenue table in the table-definition folder.
    void instalaTabelaReceitaExtra()
    {
        // QFile::copy does not overwrite an existing file, so the ASSERT stops the test if the
        // folder already holds this table.
        ASSERT_TRUE(QFile::copy(fixturePath(u"court/TCEPB_RECEITAEXT_2014.XML"_s),
                                inst.pastaTabdef() + u"TCEPB_RECEITAEXT_2014.XML"_s));
    }
    /// A receipt of the INSS withholding allocation (entity 1) in January.
    void receitaExtra(int nlanc, const QString &data, const QString &valor, int pkemp, const QString &historico)
    {
        // Every entry goes to allocation 9101 with account '12345-6', contributor 5 and TIPOLANC
        // 1. `data` must be dd.MM.yyyy and `valor` a decimal text such as "-400.00", because the
        // parse result is dereferenced.
        inst.executa(u"INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CODIF, PKEMP, TIPOLANC) "
                     "VALUES (?, 9101, ?, ?, ?, '12345-6', 5, ?, 1)"_s,
                     {fb::Value(std::int64_t(nlanc)), fb::Value(QDate::fromString(data, u"dd.MM.yyyy"_s)),
                      fb::Value(*text::Decimal::parse(valor)), fb::Value(historico), fb::Value(std::int64_t(pkemp))});
    }

    /// Every message box text of the run, one a line.
    QString mensagens() const
    {
        QStringList textos;
        for (const auto &m : inst.interacao.messages)
            textos << m.text;
        // The joined text lets a test look for one phrase with contains() across every box shown
        // during the run.
        return textos.join(u'\n');
    }

    // gtest builds a new fixture for each test, so every test starts with its own installation.
    InstalacaoGeracao inst;
};


TEST_F(Receita, theForecastOfTheBudgetOpeningCarriesTheDeductionsNegatedWithKind3)
{
    // Box 8 is the forecast file; its records are 45 characters wide.
    roda(0, {8});
    const QStringList r = linhas(u"ReceitaPrevista.txt"_s, 45);
    EXPECT_EQ(r.size(), 6) << "five analytic natures of the town hall and the FPM deduction";
    EXPECT_TRUE(r.contains(u"201045201911180111100110000000150000,00000000"_s));
    EXPECT_TRUE(r.contains(u"201045201917580111111310000003300000,00000000"_s));
    // This is the deduction record. Offset 22 holds its kind: the characters from 0 are 201045,
    // 2019, 1718012110, and then offset 22 is '3', followed by the '-' sign.
    EXPECT_TRUE(r.contains(u"20104520191718012110013-000001920000,00000000"_s));
}

TEST_F(Receita, laterMonthsSendTheForecastWithoutDeductionsAndANegativeForecastAsKind5)
{
    // A negative budget on allocation 106 makes that allocation's forecast negative. Its record
    // below shows '5' at offset 22, then '-'.
    inst.executa(u"UPDATE RECDIS SET ORCADA = -40000 WHERE FICHA = 106"_s);
    roda(3, {8});
    const QStringList r = linhas(u"ReceitaPrevista.txt"_s, 45);
    EXPECT_EQ(r.size(), 5);
    EXPECT_TRUE(r.contains(u"20104520191113031110015-000000040000,00000000"_s));
    // Outside the opening month no record may carry kind 3, which together with the count of five
    // shows the deduction record is gone.
    for (const QString &registro : r)
        EXPECT_NE(registro.mid(22, 1), u"3"_s) << registro.toStdString();
}

TEST_F(Receita, collectedRevenueGetsItsSignCodeFromTheCodeAndTheAmount)
{
    // An ordinary revenue whose month ends negative gets sign code "2".
    inst.executa(u"INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, TIPOLANC) "
                 "VALUES (100, 106, '31.01.2019', -5000, 'DEVOLUCAO', '12345-6', 1)"_s);
    // The -5000 entry inserted above lands on 31 January, so the allocation's January total ends
    // negative. Box 18 writes records 48 wide.
    roda(1, {18});
    const QStringList r = linhas(u"ReceitaOrcamentaria.txt"_s, 48);
    EXPECT_EQ(r.size(), 6) << "five revenues of the town hall and the FPM deduction";
    EXPECT_TRUE(r.contains(u"201045111801111100110000000012500,00012019000000"_s));
    EXPECT_TRUE(r.contains(u"201045171801211100110000000850000,00012019000000"_s));
    EXPECT_TRUE(r.contains(u"201045171801211100130000000170000,00012019000000"_s)) << "a negative deduction: sign 1";
    EXPECT_TRUE(r.contains(u"201045111303112100110000000001800,00012019000000"_s)) << "a negative revenue: sign 2";
}

TEST_F(Receita, aDeductionEntryIsSentOnceUnderTheOnlyDeductionOfItsAllocationOrRejected)
{
    // In March the FPM allocation has exactly one deduction, so the deduction entry is written
    // once under it.
    roda(3, {18});
    EXPECT_TRUE(linhas(u"ReceitaOrcamentaria.txt"_s, 48).contains(u"201045171801211100130000000156000,00032019000000"_s))
        << "the FPM's one deduction takes March's entry once";

    // A second deduction of the FPM allocation: its entry no longer says which
    // is its own. Then no deduction at all. Neither is doubled nor dropped.
    const QString tipo = u"RECEITA ORCAMENTARIA|FICHA: 103|"_s;
    // The cases run in order on the same data. The DELETE also removes the second deduction that
    // the first case inserted, which leaves allocation 103 with none.
    const struct {
        const char *sql;
        QString erro;
    } casos[] = {
        {"INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) "
         "VALUES (103, '9510.1718.01.22', '1718.01.21', '95171802', 100.00)",
         tipo + u"LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA COM MAIS DE UMA DEDUCAO: NAO SE SABE A QUAL PERTENCE"_s},
        {"DELETE FROM RECORC_DEDUCOES WHERE FICHA = 103",
         tipo + u"LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA SEM DEDUCAO VALIDA CADASTRADA"_s},
    };
    for (const auto &caso : casos) {
        inst.executa(QString::fromLatin1(caso.sql));
        // The run is repeated on the same module. The exact-equality check below requires that
        // this run's error list holds only this case's message.
        roda(3, {18});
        const QStringList erros = ErrosRegistrados(*inst.modulo);
        EXPECT_EQ(erros, QStringList{caso.erro}) << caso.sql;
        // A rejected file must not be left on disk, not even in part.
        EXPECT_FALSE(existe(u"ReceitaOrcamentaria.txt"_s)) << caso.sql;
    }
}

TEST_F(Receita, extraBudgetRevenueWritesItsRecordWithTheCourtCode)
{
    instalaTabelaReceitaExtra();
    // Box 19 is extra-budget revenue, checked against the court table installed just above; its
    // records are 601 wide.
    roda(1, {19});
    const QStringList r = linhas(u"ReceitaExtra.txt"_s, 601);
    ASSERT_EQ(r.size(), 2);
    // The expected history field is not typed out. It is built through LimpaTexto and
    // EspacosEsquerda at width 500.
    const QString historico = EspacosEsquerda(500, LimpaTexto(u"INSS RETIDO DA FOLHA DO GABINETE - JANEIRO/2019"_s));
    EXPECT_TRUE(r.contains(u"201045000000821881010231012019290000340001681001000000012345601234500110000000004400,00"_s
                           + historico + u"10000014000000"_s));
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty());
}

TEST_F(Receita, aRegisteredContributorWithoutDocumentIsWrittenWithZeros)
{
    instalaTabelaReceitaExtra();
    // Contributor 5 keeps its registration but loses its document. This must not raise a document
    // error.
    inst.executa(u"UPDATE DESFOR SET INSMF = '' WHERE CODIF = 5"_s);
    roda(1, {19});
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty()) << ErrosRegistrados(*inst.modulo).join(u'\n').toStdString();
    const QStringList r = linhas(u"ReceitaExtra.txt"_s, 601);
    ASSERT_EQ(r.size(), 2);
    for (const QString &l : r)
        EXPECT_FALSE(l.contains(u"29000034000168"_s)) << l.toStdString();
}

TEST_F(Receita, extraBudgetRowsAreCheckedAgainstTheCourtTableAndReceiptsWithoutPartnersRejected)
{
    instalaTabelaReceitaExtra();
    // A court code that the installed table rejects. The error is keyed by a code of the
    // allocation rather than "FICHA: 9101", because the allocation still has an account (compare
    // the next test).
    inst.executa(u"UPDATE RECDIS SET COD_TCE = '218810102' WHERE FICHA = 9101"_s);
    // Entry 101 has no contributor (CODIF NULL) and entry 184 has an account that is not
    // registered. Each is rejected by its own number, not skipped.
    inst.executa(u"INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CODIF, PKEMP, TIPOLANC) "
                 "VALUES (101, 9101, '20.01.2019', 10, 'SEM CONTRIBUINTE', '12345-6', NULL, 40, 1)"_s);
    inst.executa(u"INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CODIF, PKEMP, TIPOLANC) "
                 "VALUES (102, 9101, '20.01.2019', 10, 'SEM CONTA', 'NAOEXISTE', 5, 41, 1)"_s);
    roda(1, {19});
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|321801|CODIGO RELACIONADO DA RECEITA INVALIDO"_s));
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|101|CPF/CNPJ DO CONTRIBUINTE INVALIDO"_s));
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|102|CONTA BANCARIA INVALIDA"_s));
    // Any rejection removes the whole file, including the valid January receipt.
    EXPECT_FALSE(existe(u"ReceitaExtra.txt"_s));
}

TEST_F(Receita, aCourtCodeCheckOfAnAllocationWithoutAccountNamesTheAllocation)
{
    instalaTabelaReceitaExtra();
    // With BALCO NULL the same code check cannot name the allocation by its account, so the error
    // falls back to "FICHA: 9101".
    inst.executa(u"UPDATE RECDIS SET COD_TCE = '218810102', BALCO = NULL WHERE FICHA = 9101"_s);
    roda(1, {19});
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|FICHA: 9101|CODIGO RELACIONADO DA RECEITA INVALIDO"_s))
        << erros.join(u'\n').toStdString();
}

TEST_F(Receita, extraBudgetEntriesOfAnAllocationWithoutAccountAreRejectedNotDropped)
{
    instalaTabelaReceitaExtra();
    inst.executa(u"UPDATE RECDIS SET BALCO = NULL WHERE FICHA = 9101"_s);
    // A reversal of the allocation is added so that box 6 (the reversal file) meets the missing
    // account too.
    receitaExtra(930, u"31.01.2019"_s, u"-400.00"_s, 1, u"ESTORNO DE RETENCAO"_s);
    roda(1, {6, 19});
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|FICHA: 9101|CONTA CONTABIL DA FICHA DA RECEITA EXTRA NAO INFORMADA"_s))
        << erros.join(u'\n').toStdString();
    // The allocation and the reversal entry 930 are both reported, so neither the receipts nor the
    // reversal vanish from the files silently.
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|930|CONTA CONTABIL DA FICHA DA RECEITA EXTRA NAO INFORMADA"_s));
    EXPECT_FALSE(existe(u"ReceitaExtra.txt"_s));
    EXPECT_FALSE(existe(u"EstornoReceitaExtra.txt"_s));
}

TEST_F(Receita, extraBudgetRowsOfAllocationsNotExportedAreSkippedWithoutChecks)
{
    instalaTabelaReceitaExtra();
    // With EXP_TCE 'N' the allocation is skipped before any check, so the code and account checks
    // raise nothing.
    inst.executa(u"UPDATE RECDIS SET EXP_TCE = 'N' WHERE FICHA = 9101"_s);
    roda(1, {19});
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty());
    EXPECT_TRUE(linhas(u"ReceitaExtra.txt"_s, 601).isEmpty());
}

TEST_F(Receita, theExtraBudgetGateListsItsFileAsNotGeneratedAndKeepsTheFilesWrittenBefore)
{
    // The court table is not installed and the allocation has no court code, which trips the gate
    // on box 19 and not a per-row check.
    inst.executa(u"UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 9101"_s);
    roda(1, {8, 19});
    EXPECT_TRUE(mensagens().contains(u"Existem Registro Sem Relacionamento de Receita Extra"_s));
    // Box 8 runs before the gate and its file stays on disk.
    EXPECT_TRUE(existe(u"ReceitaPrevista.txt"_s)) << "the file written before the gate stays";
    EXPECT_FALSE(existe(u"ReceitaExtra.txt"_s)) << "no empty file is left behind";
    // The error's middle key is empty because the gate rejects the whole file, not one row.
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo)
                    .contains(u"RELACIONAMENTO RECEITA EXTRA||ARQUIVO NAO GERADO: EXISTEM RECEITAS EXTRAS SEM RELACIONAMENTO"_s));
    // Both flags are set: a file was listed as not generated, yet lines were found. Because of
    // this the run does not end with the "nothing to export" message checked below.
    EXPECT_TRUE(inst.modulo->Valores.arquivoNaoGerado);
    EXPECT_TRUE(inst.modulo->Valores.encontrouLinhas);
    EXPECT_NE(inst.interacao.lastText(), u"Nenhum Arquivo para Ser Exportado!"_s);
}

TEST_F(Receita, aReversalIsWrittenOnceForTheLastEntryItReverses)
{
    // All four entries go to allocation 9101. 925, 930 and 935 share commitment key 1, while 936
    // has key 2.
    receitaExtra(925, u"20.01.2019"_s, u"100.00"_s, 1, u"INSS RETIDO COMPLEMENTAR"_s);
    receitaExtra(930, u"31.01.2019"_s, u"-400.00"_s, 1, u"ESTORNO DE RETENCAO"_s);
    receitaExtra(935, u"31.01.2019"_s, u"70.00"_s, 1, u"INSS RETIDO DEPOIS DO ESTORNO"_s);
    receitaExtra(936, u"31.01.2019"_s, u"80.00"_s, 2, u"INSS DE OUTRO EMPENHO"_s);
    roda(1, {6});
    const QStringList r = linhas(u"EstornoReceitaExtra.txt"_s, 305);
    // Entry 935 falls on the reversal's day but has a higher number than 930, and 936 is another
    // commitment's, so only 925 is paired with 930.
    ASSERT_EQ(r.size(), 1) << "entries 8 and 925 both precede the reversal: one record, not two";
    // The record reads unit 201045, reversed entry 0000925, reversal 0000930, date 31012019, and
    // then the amount unsigned as 400,00.
    EXPECT_EQ(r[0], u"2010450000925000093031012019"_s u"0000000000400,00"_s
                        + EspacosEsquerda(255, u"ESTORNO DE RETENCAO"_s) + u"000000"_s);
}

TEST_F(Receita, aReversalWithoutTheEntryItReversesIsRejectedNotDropped)
{
    // Commitment key 99 has no entry at all, so reversal 931 has nothing to reverse.
    receitaExtra(931, u"31.01.2019"_s, u"-50.00"_s, 99, u"ESTORNO SEM ORIGEM"_s);
    // Entries without a commitment key are no one's partner, not each other's.
    for (const char *linha : {"932, 10", "933, -10"})
        inst.executa(u"INSERT INTO RECEIT (NLANC, VAREC, FICHA, DTLAN, HISTO, CONTA, CODIF, PKEMP, TIPOLANC) "
                     "VALUES (%1, 9101, '31.01.2019', 'SEM EMPENHO', '12345-6', 5, NULL, 1)"_s.arg(QLatin1String(linha)));
    // The two inserts above fill NLANC and VAREC from each pair. The positive 932 is not a
    // reversal, but 933 cannot pair with it, because entries with a NULL key match nothing.
    roda(1, {6});
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|931|RECEITA EXTRA ESTORNADA NAO ENCONTRADA"_s));
    EXPECT_TRUE(erros.contains(u"RELACIONAMENTO RECEITA EXTRA|933|RECEITA EXTRA ESTORNADA NAO ENCONTRADA"_s));
    // Unmatched reversals reject the whole file rather than being left out of it.
    EXPECT_FALSE(existe(u"EstornoReceitaExtra.txt"_s));
}

} // namespace
