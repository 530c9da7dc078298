// The payment and retention files against the demo municipality's March:
// golden records field by field, the account join, the amount of each
// payment record, NULL cheques and rejected sources, details and units.
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRetencao.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// 33 zeros: runs of 11, 3, 6 and 13 digits that are all zero in every expected payment record.
const QString zeros = u"00000000000"_s u"000"_s u"000000"_s u"0000000000000"_s;

// Fixture for the payment and retention writers, with the same run helpers as the liquidation
// tests.
class Pagamentos : public ExecucaoDespesa {
protected:
    // Runs the eight payment, reversal and retention writers (current and carried-over) in one
    // generation.
    void rodaMes(int mes = 3)
    {
        roda(mes, {EscritorPagamentos, EscritorEstornoPagamento, EscritorPagamentosRestos,
                   EscritorEstornoPagamentoRestos, EscritorRetencao, EscritorRetencaoRestos, EscritorEstornoRetencao,
                   EscritorEstornoRetencaoRestos});
    }
    /// The payment records in order of managing unit, year, unit, commitment,
    /// liquidation and date (the query has no order).
    QStringList pagamentos()
    {
        // Payment records are 125 characters wide.
        QStringList p = registros(u"Pagamentos.txt"_s, 125);
        p.sort();
        return p;
    }
};

TEST_F(Pagamentos, marchWritesEveryFileAsItsLayoutSays)
{
    rodaMes();
    // In each record the amount is at offset 37 (6+4+5+7+7+8) with width 16, and the cheque is the
    // 6 characters at offset 75. Commitment 11's 15,000.00 goes on cheque 000109.
    EXPECT_EQ(pagamentos(),
              (QStringList{u"201045201902020000001100000012903201900000000150"_s u"00,00"_s u"0000000123456012345001000109"_s
                               + zeros + u"10011000000"_s,
                           u"201045201902030000000400000010803201900000000600"_s u"00,00"_s u"0000000123456012345001000108"_s
                               + zeros + u"11011000000"_s}));
    EXPECT_EQ(registros(u"EstornoPagamento.txt"_s, 180),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000005"_s, 7},
                                    {u"0000001"_s, 7}, {u"12032019"_s, 8},
                                    {u"ESTORNO PARCIAL DO PAGAMENTO DO RPA 001"_s, 120}, {u"S"_s, 1},
                                    {u"0000000000200,00"_s, 16}, {u"000000"_s, 6}})});
    // The 3,000.00 carried-over payment includes the share withheld from it.
    EXPECT_EQ(registros(u"PagamentosRestos.txt"_s, 125),
              QStringList{u"201045201802020000085200000131803201900000000030"_s u"00,00"_s
                          u"0000000123456012345001000110"_s + zeros + u"10011000000"_s})
        << "the share withheld is part of the carried-over payment";
    EXPECT_EQ(registros(u"EstornoPagamentoRestos.txt"_s, 187),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000852"_s, 7},
                                    {u"0000022"_s, 7}, {u"0000014"_s, 7}, {u"26032019"_s, 8},
                                    {u"ESTORNO PARCIAL DO PAGAMENTO DE RESTOS  NOTA 000790"_s, 120}, {u"S"_s, 1},
                                    {u"0000000000500,00"_s, 16}, {u"000000"_s, 6}})});
    EXPECT_EQ(registros(u"Retencao.txt"_s, 52),
              QStringList{u"201045"_s u"2019"_s u"02010"_s u"0000014"_s u"0000001"_s u"0000000000990,00"_s u"2"_s u"000000"_s});
    EXPECT_EQ(registros(u"EstornoRetencao.txt"_s, 59),
              QStringList{u"201045"_s u"2019"_s u"02010"_s u"0000014"_s u"0000001"_s u"2"_s u"0000026"_s
                          u"0000000000090,00"_s u"000000"_s});
    // Order sequence 0000013 is taken from the discount split that matches this commitment and
    // amount.
    EXPECT_EQ(registros(u"RetencaoRestos.txt"_s, 52),
              QStringList{u"201045"_s u"2018"_s u"02020"_s u"0000852"_s u"0000013"_s u"0000000000300,00"_s u"2"_s u"000000"_s})
        << "the discount split of the same commitment and amount gives the order sequence";
    // The reason LIMPEZA is right-justified in its 120-character field.
    EXPECT_EQ(registros(u"EstornoRetencaoRestos.txt"_s, 187),
              QStringList{u"201045"_s u"2018"_s u"02020"_s u"0000852"_s u"0000002"_s u"5"_s u"0000028"_s u"26032019"_s
                          + u"LIMPEZA"_s.rightJustified(120) + u"0000000000100,00"_s u"000000"_s});
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(Pagamentos, eachRecordCarriesItsOwnDateAccountAndChequeOnceWithTheShareWithheld)
{
    // A second split for commitment 11 on 30 March, cheque 000111, 5,000.00. It must become a
    // separate record rather than be merged into the first.
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 "CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (30, 14, 12, 2, 14, 11, 1, 1, '12345-6', 1, '000111', "
                 "'30.03.2019', 5000, 0, 'N')"_s);
    rodaMes();
    const QStringList p = pagamentos();
    ASSERT_EQ(p.size(), 3) << p.join(u'\n').toStdString();
    // The first record keeps 15,000.00 on cheque 000109 and the second has 5,000.00 on cheque
    // 000111, each counted once.
    EXPECT_EQ(p[0].mid(37, 16) + p[0].mid(75, 6), u"0000000015000,00000109"_s);
    EXPECT_EQ(p[1].mid(37, 16) + p[1].mid(75, 6), u"0000000005000,00000111"_s);

    // A fresh module for the January run.
    inst.criaModulo();
    rodaMes(1);
    // 35,600.00 by cheque plus 4,400.00 withheld give a single 40,000.00 record.
    EXPECT_EQ(pagamentos().value(0).left(53), u"201045201902010000000100000013101201900000000400"_s u"00,00"_s)
        << "January's gabinete payroll: 35,600.00 by cheque and 4,400.00 withheld, one record";
}

TEST_F(Pagamentos, aPaymentWithoutChequeIsKeptAndOneWithoutCourtSourceIsRejected)
{
    // A NULL cheque still produces a record, with cheque field 000000.
    inst.executa(u"UPDATE RATEIO_PAGAMENTO SET CHEQN = NULL WHERE ID = 19"_s);
    rodaMes();
    EXPECT_EQ(pagamentos().value(0).mid(75, 6), u"000000"_s);

    // Source 099 is expected to have no court relationship, so commitment 11's payment is rejected
    // and the file is deleted.
    inst.executa(u"UPDATE DESPES SET VINCODIGO = '099' WHERE PKEMP = 14"_s);
    inst.criaModulo();
    rodaMes();
    EXPECT_EQ(erros(), QStringList{u"PAGAMENTOS|EMPENHO: 11|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s});
    EXPECT_FALSE(existe(u"Pagamentos.txt"_s));
}

TEST_F(Pagamentos, aChequeWithoutAccountDetailIsRejectedWithTheShareWithheld)
{
    // 29 March: a first cheque (000100) on a detail the account does not
    // have, 500.00 withheld, and the demo's 15,000.00 on cheque 000109.
    for (const char *rateio : {"31, 14, 12, 2, 14, 11, 1, 1, '12345-6', 9, '000100', '29.03.2019', 1000",
                               "32, 14, 12, 3, 14, 11, 1, 1, '12345-6', 1, 'DESCONTO', '29.03.2019', 500"})
        inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, "
                     u"CONTAD, CHEQN, DTLAN, VALOR) VALUES ("_s
                     + QString::fromLatin1(rateio) + u')');
    rodaMes();
    EXPECT_TRUE(erros().contains(
        u"PAGAMENTOS|CONTA: 12345-6|DETALHE DA CONTA BANCÁRIA DO PAGAMENTO INEXISTENTE NO CADASTRO DE CONTAS"_s))
        << erros().join(u'\n').toStdString();
    EXPECT_FALSE(existe(u"Pagamentos.txt"_s)) << "a rejected file is deleted";
    // The rejected record (the file is gone) carries the cheque and the share.
    const ConsultaSQL q = EscritorPagamentos().consulta(*inst.modulo);
    // Appends the cheque as the last parameter, after the query's own parameters, and sums the
    // rejected query's amounts for commitment 11 on that cheque.
    const auto valor = [&](const char *cheque) {
        std::vector<fb::Value> v = q.valores();
        v.emplace_back(QString::fromLatin1(cheque));
        return inst.consulta(u"SELECT SUM(VALOR) FROM ("_s + q.sql() + u") WHERE NEMPG = 11 AND CHEQN = ?"_s, v)
            .toDecimal()
            .toString();
    };
    // 1,500.00 is the 1,000.00 cheque plus the 500.00 withheld, attached to the first cheque of
    // that day.
    EXPECT_EQ(valor("000100"), u"1500.00"_s);
    EXPECT_EQ(valor("000109"), u"15000.00"_s);
}

TEST_F(Pagamentos, everyPaymentAndRetentionFileRejectsAUnitMissingFromTheRegister)
{
    // Both the current unit and the previous unit are moved to the unknown unit, so the
    // carried-over files also fail the unit check.
    inst.executa(u"UPDATE DESDIS SET CODLO = '0209009'"_s);
    inst.executa(u"UPDATE DESPES SET CODLO_ANT = '0209009' WHERE CODLO_ANT IS NOT NULL"_s);
    rodaMes();
    const QStringList e = erros();
    const std::vector<std::pair<QString, QString>> arquivos = {
        {u"Pagamentos.txt"_s, u"PAGAMENTOS"_s},
        {u"EstornoPagamento.txt"_s, u"ESTORNO PAGAMENTO"_s},
        {u"PagamentosRestos.txt"_s, u"PAGAMENTOS RESTOS"_s},
        {u"EstornoPagamentoRestos.txt"_s, u"ESTORNO PAGAMENTO RESTOS"_s},
        {u"Retencao.txt"_s, u"RETENCAO"_s},
        {u"EstornoRetencao.txt"_s, u"ESTORNO RETENCAO"_s},
        {u"RetencaoRestos.txt"_s, u"RETENCAO RESTOS"_s},
        {u"EstornoRetencaoRestos.txt"_s, u"ESTORNO RETENCAO RESTOS"_s}};
    // Each file must log the unit error under its own kind and must be deleted.
    for (const auto &[arquivo, tipo] : arquivos) {
        EXPECT_TRUE(e.contains(tipo + u"|UNIDADE ORÇAMENTÁRIA: 0209009|UNIDADE ORÇAMENTÁRIA DO EMPENHO INEXISTENTE NO CADASTRO DE UNIDADES"_s))
            << tipo.toStdString() << "\n" << e.join(u'\n').toStdString();
        EXPECT_FALSE(existe(arquivo)) << arquivo.toStdString() << " is not sent with unit 00000";
    }
}

TEST_F(Pagamentos, aCarriedOverRetentionWithoutDiscountSplitHasNoOrderSequence)
{
    // Split 21 now holds 301, so it no longer matches the carried-over retention's 300. With no
    // matching discount split, the order sequence (7 characters at offset 22) is expected to be
    // 0000000.
    inst.executa(u"UPDATE RATEIO_PAGAMENTO SET VALOR = 301 WHERE ID = 21"_s);
    rodaMes();
    EXPECT_EQ(registros(u"RetencaoRestos.txt"_s, 52).value(0).mid(22, 7), u"0000000"_s);
}

} // namespace
