// The liquidation files against the demo municipality's March: golden
// records field by field, the checks with their texts, the reversal amount
// no longer repeated by a second join, units missing from the register, a
// liquidation of several invoices, and the payroll codes of the run's own
// entities.
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "sagres_files/writers/EscritoresLiquidacao.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Fixture for the liquidation writers; it inherits the run, record, error and file helpers it
// calls from ExecucaoDespesa.
class Liquidacoes : public ExecucaoDespesa {
protected:
    // Runs one month, March unless told otherwise, with all six liquidation writers registered
    // together. Every file and every logged error of a test then comes from this single
    // generation.
    void rodaMes(int mes = 3)
    {
        roda(mes, {EscritorLiquidacao, EscritorEstornoLiquidacao, EscritorCodigoAgrupamentoFolha,
                   EscritorLiquidacaoRestos, EscritorEstornoLiquidacaoRestos, EscritorRelacionamentoLiquidacaoFolha});
    }
    // Looks up a Liquidacao.txt record (166 characters wide) by its commitment number, the 7
    // characters at offset 15, after the 6-character managing unit, 4-character year and
    // 5-character unit. It returns a null QString when no record matches, so the EXPECT_EQ fails
    // instead of the lookup crashing.
    QString liquidacao(const QString &empenho)
    {
        for (const QString &r : registros(u"Liquidacao.txt"_s, 166))
            if (r.mid(15, 7) == empenho)
                return r;
        return QString();
    }
};

// 79 spaces (44 + 15 + 12 + 8): the width of the four fields that hold blank, 000000000000912, E
// and 25032019 in commitment 11's record, left empty when a liquidation has no invoice.
const QString semNota = QString(44 + 15 + 12 + 8, u' ');

TEST_F(Liquidacoes, marchWritesEveryFileAsItsLayoutSaysAndRejectsTheReversalWithoutInvoice)
{
    rodaMes();
    // Five liquidation records in March; commitment 851's invoice-less liquidation is not among
    // them but is logged as an error below.
    EXPECT_EQ(registros(u"Liquidacao.txt"_s, 166).size(), 5);
    EXPECT_EQ(liquidacao(u"0000011"_s),
              Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000011"_s, 7}, {u"0000001"_s, 7},
                        {u"25032019"_s, 8}, {u"02"_s, 2}, {QString(), 44}, {u"000000000000912"_s, 15},
                        {u"E"_s, 12}, {u"25032019"_s, 8}, {u"0000000015000,00"_s, 16},
                        {u"0000000015000,00"_s, 16}, {u"0000000000"_s, 10}, {u"000000"_s, 6}}));
    // Commitment 9 has no invoice, so its invoice fields are blank. Its first amount is zero and
    // its second is 40,000.00. Its ten-digit field holds 0000000001, the same grouping code its
    // row in the relation file carries.
    EXPECT_EQ(liquidacao(u"0000009"_s),
              u"201045201902010000000900000012903201900"_s + semNota + u"0000000000000,00"_s
                  + u"0000000040000,00"_s + u"0000000001"_s + u"000000"_s);
    // The carried-over file is 156 characters wide; its one record is commitment 851's 4,000.00
    // liquidation of 12 March with invoice 955.
    EXPECT_EQ(registros(u"LiquidacaoRestos.txt"_s, 156),
              QStringList{u"201045201902020000085100000011203201902"_s + QString(44, u' ')
                          + u"000000000000955"_s + u"E"_s.leftJustified(12) + u"12032019"_s
                          + u"0000000004000,00"_s + u"0000000004000,00"_s + u"000000"_s});
    // The reversal amount is written positive, 300,00, under the reason text padded to 120
    // characters.
    EXPECT_EQ(registros(u"EstornoLiquidacao.txt"_s, 186),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000851"_s, 7},
                                    {u"0000001"_s, 7}, {u"0000002"_s, 7}, {u"20032019"_s, 8},
                                    {u"ESTORNO PARCIAL  SERVICO NAO PRESTADO"_s, 120},
                                    {u"0000000000300,00"_s, 16}, {u"000000"_s, 6}})});
    EXPECT_EQ(registros(u"CodigoAgrupamentoFolhaPagamento.txt"_s, 102),
              QStringList{Registro({{u"201045"_s, 6}, {u"0000000004"_s, 10},
                                    {u"FOLHA DOS CONSELHEIROS TUTELARES"_s, 80}, {u"000000"_s, 6}})});
    // The relation query has no order, so the records are sorted before the comparison. Each
    // 41-character record is the managing unit, unit, commitment, liquidation, 10-digit grouping
    // code and six zeros. For example, commitment 9 with liquidation 1 maps to code 0000000001.
    QStringList relacoes = registros(u"RelacionamentoLiquidacaoCodigoAgrupamentoFolhaPagamento.txt"_s, 41);
    relacoes.sort();
    EXPECT_EQ(relacoes, (QStringList{u"20104502010000000900000010000000001000000"_s,
                                     u"20104502010000001400000010000000004000000"_s,
                                     u"20104502030000001000000010000000002000000"_s}));
    // The only error is the missing invoice number of commitment 851. The brackets hold
    // commitment/ficha/element.
    EXPECT_EQ(erros(), QStringList{u"LIQUIDACAO|851|INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [851/8100/39]"_s});
    // The base data has no carried-over reversal, so this file is not created. The next test
    // inserts the negative invoice that produces one.
    EXPECT_FALSE(existe(u"EstornoLiquidacaoRestos.txt"_s));
}

TEST_F(Liquidacoes, aCarriedOverReversalIsWrittenPositiveWithItsReasonInCapitals)
{
    // A -300 invoice on liquidation 2 of commitment 851 turns into a 300,00 carried-over reversal
    // record, 179 characters wide.
    inst.executa(u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB) VALUES (851, 2, '955', 'E', '20.03.2019', -300, '02')"_s);
    rodaMes();
    EXPECT_EQ(registros(u"EstornoLiquidacaoRestos.txt"_s, 179),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000851"_s, 7},
                                    {u"0000002"_s, 7}, {u"20032019"_s, 8},
                                    {u"ESTORNO PARCIAL  SERVICO NAO PRESTADO"_s, 120},
                                    {u"0000000000300,00"_s, 16}, {u"000000"_s, 6}})});
}

TEST_F(Liquidacoes, invoiceAndPayrollChecksNameTheCommitmentAndAllocation)
{
    // Three separate faults, each expected to produce its own check message: a missing series on
    // commitment 11, a missing payroll grouping on commitment 9, and an invoice number made only
    // of letters on commitment 851.
    inst.executa(u"UPDATE NOTA SET SERIE = NULL WHERE PKEMP = 14"_s);
    inst.executa(u"UPDATE DESSUB SET TCMCE_TIPOFOLHA = NULL WHERE PKEMP = 11"_s);
    inst.executa(u"UPDATE NOTA SET NOTA = 'SN' WHERE PKEMP = 851 AND NUMSUB = 1"_s);
    rodaMes();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"LIQUIDACAO|11|INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [11/7]"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"LIQUIDACAO|9|INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [9/1]"_s));
    EXPECT_TRUE(e.contains(u"LIQUIDACAO|851|INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [851/8100/39]"_s))
        << "an invoice number of letters only is no invoice";
    // Any rejected row causes Liquidacao.txt to be deleted.
    EXPECT_FALSE(existe(u"Liquidacao.txt"_s));
}

TEST_F(Liquidacoes, everyLiquidationFileRejectsAUnitMissingFromTheRegister)
{
    inst.executa(u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB) VALUES (851, 2, '955', 'E', '20.03.2019', -300, '02')"_s);
    // Every allocation points at unit 0209009, which is not in the unit register. Both the current
    // and the reversal writers must reject it.
    inst.executa(u"UPDATE DESDIS SET CODLO = '0209009'"_s);
    rodaMes();
    const QStringList e = erros();
    const QString erro = u"|UNIDADE ORÇAMENTÁRIA: 0209009|UNIDADE ORÇAMENTÁRIA DO EMPENHO INEXISTENTE NO CADASTRO DE UNIDADES"_s;
    EXPECT_TRUE(e.contains(u"LIQUIDACAO"_s + erro)) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"ESTORNO LIQUIDACAO"_s + erro));
    // None of the four files may be left behind, since their records would carry unit 00000.
    for (const QString &arquivo : {u"Liquidacao.txt"_s, u"LiquidacaoRestos.txt"_s, u"EstornoLiquidacao.txt"_s,
                                   u"EstornoLiquidacaoRestos.txt"_s})
        EXPECT_FALSE(existe(arquivo)) << arquivo.toStdString() << " is not sent with unit 00000";
}

TEST_F(Liquidacoes, aLiquidationOfTwoInvoicesIsOneRejectedRowWithItsAmountOnce)
{
    // A second invoice of the 15,000.00 liquidation 1 of commitment 11.
    inst.executa(u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB) VALUES (14, 1, '913', 'E', '25.03.2019', 5000, '02')"_s);
    // The extra 5,000.00 invoice gives liquidation 11/1 two invoices, which rejects the file.
    rodaMes();
    EXPECT_TRUE(erros().contains(u"LIQUIDACAO|LIQUIDAÇÃO: 11/1|LIQUIDAÇÃO COM MAIS DE UMA NOTA FISCAL"_s))
        << erros().join(u'\n').toStdString();
    EXPECT_FALSE(existe(u"Liquidacao.txt"_s)) << "a rejected file is deleted";
    // The rejected record (the file is gone) is one, with the amount once.
    const ConsultaSQL q = EscritorLiquidacao().consulta(*inst.modulo);
    // Wraps the writer's SQL as a subquery and binds its own parameters. "1 15000.00" shows one
    // row for commitment 11 whose amount is not summed over both invoices.
    const fb::Value soma = inst.consulta(u"SELECT COUNT(*) || ' ' || SUM(VADEM) FROM ("_s + q.sql() + u") WHERE NEMPG = 11"_s,
                                         q.valores());
    EXPECT_EQ(soma.toString(), u"1 15000.00"_s);
}

TEST_F(Liquidacoes, aReversalIsNotRepeatedByTheReversalsOfItself)
{
    // Adds two 50.00 reversals (sub-entries 3 and 4) whose NUMSUBA points at reversal 2.
    for (int numsub : {3, 4})
        inst.executa(u"INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, NUMLIQ, DATAE, VADEM) VALUES (851, ?, 2, 1, '05.04.2019', 50)"_s,
                     {fb::Value(std::int64_t(numsub))});
    rodaMes();
    // Offset 164 is 6+4+5+7+7+7+8+120, the start of the 16-character amount. It must still read
    // 300,00, not be raised or repeated by the reversals of reversal 2.
    EXPECT_EQ(registros(u"EstornoLiquidacao.txt"_s, 186).value(0).mid(164, 16), u"0000000000300,00"_s);
}

TEST_F(Liquidacoes, payrollCodesOfOtherEntitiesAreNotSentUnderThisManagingUnit)
{
    // February: the only new grouping code that month belongs to another entity, so the file has
    // no lines.
    rodaMes(2);
    EXPECT_TRUE(linhas(u"CodigoAgrupamentoFolhaPagamento.txt"_s).isEmpty())
        << "February's new code is the health fund's";
}

} // namespace
