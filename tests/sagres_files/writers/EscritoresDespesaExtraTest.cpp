// The extra-budget expense and reversal files against the demo's March INSS
// payment: golden records, the court account rules, the gate, the situation
// date of the run's exercise, payments written once per bank account and
// reversals once.
#include "tests/sagres_files/writers/Conservacao.h"

#include "core/helpers/Formatadores.h"
#include "platform/fb/Statement.h"
#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"
#include "sagres_files/writers/EscritoresDespesaExtra.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// March is the only month the tests in this file run; it is the month of the payment and reversal
// records below.
constexpr int marco = 3;

// The 41 bank-account characters shared by the golden records. They occupy offsets 30 to 70 of a
// record: 14 characters, then 4, then a 23-character run at offsets 48 to 70 (13 + 6 + 3 + 1).
// That run is the part the split-payment test compares for the second account.
const QString conta = u"29000034000168"_s u"1001"_s u"0000000123456"_s u"012345"_s u"001"_s u"1"_s;

// Builds a whole 601-character payment record so the expected lines are written as fields, not as
// one opaque string.
QString despesaExtra(const QString &numero, const QString &balco, const QString &data, const QString &valor,
                     const QString &historico)
{
    // The widths add up as 6 + 7 (number) + 9 (account) + 8 (date) + 41 + 16 (value) + 500 + 14 =
    // 601. So the number sits at offset 6, the court account at 13, the date at 22 and the value
    // at 71. The history is cleaned with LimpaTexto before padding, so the expected text must
    // survive that cleaning unchanged.
    return u"201045"_s + numero + balco + data + conta + valor + EspacosEsquerda(500, LimpaTexto(historico))
           + u"20000017000000"_s;
}
// The golden payment: commitment 19001, liquidation 1, gives number 0190011. That is "190011"
// padded to seven digits, the form the error log uses.
const QString pagamento = despesaExtra(u"0190011"_s, u"218810102"_s, u"08032019"_s, u"0000000000800,00"_s,
                                       u"RECOLHIMENTO DO INSS RETIDO DAS FOLHAS DE FEVEREIRO/2019"_s);
// The golden reversal, number 0190021 (commitment 19002, liquidation 1). Its value keeps a leading
// minus inside the 16-character field.
const QString estornado = despesaExtra(u"0190021"_s, u"218810102"_s, u"22032019"_s, u"-000000000800,00"_s,
                                       u"ESTORNO DO RECOLHIMENTO EM DUPLICIDADE"_s);

// Fixture for the two extra-budget writers. It adds the court's extra-expense table before each
// test and reads their files back with the record widths built above.
class DespesaExtra : public ExecucaoDespesa {
protected:
    void SetUp() override
    {
        ExecucaoDespesa::SetUp();
        // The copy must succeed before any run, because the writers read the court table from the
        // instance's table folder.
        ASSERT_TRUE(QFile::copy(fixturePath(u"court/TCEPB_DESPESAEXT_2014.XML"_s),
                                inst.pastaTabdef() + u"TCEPB_DESPESAEXT_2014.XML"_s));
    }
    // 601 is the width produced by despesaExtra.
    QStringList despesas() { return registros(u"DespesaExtra.txt"_s, 601); }
    // 305 is the reversal record's width: 6 + 7 + 7 + 8 + 16 + 255 + 6.
    QStringList estornos() { return registros(u"EstornoDespesaExtra.txt"_s, 305); }
    // Joins every interaction message, so a test can search for a multi-line text the run showed.
    QString mensagens() const
    {
        QStringList textos;
        for (const auto &m : inst.interacao.messages)
            textos << m.text;
        return textos.join(u'\n');
    }
};

TEST_F(DespesaExtra, theDemoMonthWritesThePaymentAndItsReversalWithTheCourtCode)
{
    // Only the payment writer runs, so the file holds the demo month's payment and its reversal
    // and nothing else.
    roda(marco, {EscritorDespesaExtra});
    const QStringList r = despesas();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.contains(pagamento));
    EXPECT_TRUE(r.contains(estornado)) << "the negative payment keeps its minus sign";
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(DespesaExtra, aPaymentSplitAmongAccountsIsWrittenOncePerAccountWithItsChequesAmounts)
{
    // A second cheque of the same account on the first order, and a second
    // order paying from account 45678-9.
    inst.executa(u"INSERT INTO CHEQORD (ORDPG, CHEQN, CONTA) VALUES (19001, '019002', '12345-6')"_s);
    // Order 19002 pays the same liquidation (19001/1) on the same day through account 45678-9, via
    // sub-order row 1.
    inst.executa(u"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, COMP, PRODU) VALUES (19002, 19002, '08.03.2019', 'S', 'X')"_s);
    inst.executa(u"INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (19002, 19001, 1)"_s);
    inst.executa(u"INSERT INTO CHEQORD (ORDPG, CHEQN, CONTA) VALUES (19002, '019003', '45678-9')"_s);
    // The 800,00 paid the same day: 400,00 and 100,00 by the two cheques of
    // 12345-6, 300,00 from 45678-9.
    inst.executa(u"UPDATE RATEIO_PAGAMENTO SET VALOR = 400 WHERE ID = 19001"_s);
    // The order number fills both ORDPG and ORDPGSEQ, so each split belongs to the order it names.
    const QString split = u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, "
                          "CONTA, CONTAD, CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (?, ?, ?, 1, 19001, 19001, 1, 1, ?, "
                          "1, ?, '08.03.2019', ?, 0, 'N')"_s;
    // The value is parsed into a Decimal, so the column gets an exact amount rather than a float.
    const auto insere = [&](int id, int ordem, const QString &conta, const QString &cheque, const QString &valor) {
        inst.executa(split, {fb::Value(std::int64_t(id)), fb::Value(std::int64_t(ordem)), fb::Value(std::int64_t(ordem)),
                             fb::Value(conta), fb::Value(cheque), fb::Value(*text::Decimal::parse(valor))});
    };
    // With the 400 already on cheque 019001, account 12345-6 totals 400 + 100 = 500 across its two
    // cheques.
    insere(19008, 19001, u"12345-6"_s, u"019002"_s, u"100"_s);
    // This leaves 300 for account 45678-9. The 500 and the 300 still add up to the 800 of the
    // golden payment.
    insere(19009, 19002, u"45678-9"_s, u"019003"_s, u"300"_s);
    // Three records are expected: 500 on 12345-6, 300 on 45678-9, and the unchanged reversal.
    roda(marco, {EscritorDespesaExtra});
    const QStringList r = despesas();
    ASSERT_EQ(r.size(), 3) << "one record per liquidation, day and account, not one per cheque";
    EXPECT_TRUE(r.contains(despesaExtra(u"0190011"_s, u"218810102"_s, u"08032019"_s, u"0000000000500,00"_s,
                                        u"RECOLHIMENTO DO INSS RETIDO DAS FOLHAS DE FEVEREIRO/2019"_s)))
        << "12345-6 pays its two cheques' 500,00";
    // The 23-character account run expected at offsets 48 to 70 of the record for account 45678-9.
    const QString outraConta = u"0000000456789"_s u"000567"_s u"104"_s u"2"_s;
    // The second account's record is matched by its parts: the first 30 characters (prefix,
    // number, court account, date) equal the golden payment's, the account run is the second
    // account's, and the value at offset 71 is 300,00.
    EXPECT_TRUE(std::any_of(r.cbegin(), r.cend(), [&](const QString &l) {
        return l.left(30) == pagamento.left(30) && l.mid(48, 23) == outraConta && l.mid(71, 16) == u"0000000000300,00"_s;
    })) << r.join(u'\n').toStdString();
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The golden payment is re-split into 700 by cheque and a 100 discount, plus a 50 discount on
// another order and day.
TEST_F(DespesaExtra, aShareWithoutChequeIsRejectedAndAWithheldShareGoesWithTheDaysCheque)
{
    // 100,00 of the 800,00 withheld on the payment's day, and 50,00 withheld
    // on the 12th, a day without cheque.
    inst.executa(u"UPDATE RATEIO_PAGAMENTO SET VALOR = 700 WHERE ID = 19001"_s);
    // A DESCONTO share on the same day as cheque 019001. It must ride with that cheque, so the
    // record stays 700 + 100 = 800.
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 "CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (19008, 19001, 19001, 3, 19001, 19001, 1, 1, '12345-6', 1, "
                 "'DESCONTO', '08.03.2019', 100.00, 100.00, 'N')"_s);
    // Order 19003 on 12 March has no cheque that day. This share has no bank account to be written
    // under.
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 "CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (19009, 19003, 19003, 1, 19001, 19001, 1, 1, '12345-6', 1, "
                 "'DESCONTO', '12.03.2019', 50.00, 50.00, 'N')"_s);
    roda(marco, {EscritorDespesaExtra});
    // The rejection names the payment number and the day that lacks a cheque.
    EXPECT_EQ(erros(), QStringList{u"RELACIONAMENTO DESPESA EXTRA|PAGAMENTO 190011 DE 12/03/2019|"
                                   "PARTE DO PAGAMENTO SEM CHEQUE NEM CONTA BANCARIA NO DIA"_s});
    // A single rejected share keeps the whole file from being left on disk.
    EXPECT_FALSE(existe(u"DespesaExtra.txt"_s));
    // With the chequeless share gone, the same data must yield exactly the golden record.
    inst.executa(u"DELETE FROM RATEIO_PAGAMENTO WHERE ID = 19009"_s);
    roda(marco, {EscritorDespesaExtra});
    EXPECT_TRUE(despesas().contains(pagamento)) << "the 100,00 withheld goes with the day's cheque";
}

TEST_F(DespesaExtra, theSituationIsTakenAtTheEndOfTheRunsExercise)
{
    // A 2020 payment of the same liquidation, the only row inside the period set below.
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 "CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (19009, 19001, 19001, 3, 19001, 19001, 1, 1, '12345-6', 1, "
                 "'019001', '10.04.2020', 100.00, 0, 'N')"_s);
    // The run's values are switched to April 2020 without running a writer, so the query can be
    // checked alone.
    ValoresExecucao &v = inst.modulo->Valores;
    v.exercicio = u"2020"_s;
    // The period values are SQL date literals, quotes included.
    v.periodoInicial = u"'01.04.2020'"_s;
    v.periodoFinal = u"'30.04.2020'"_s;
    v.listaEmpresas = {1};
    // The query is built for the module's current values. Its text must not keep the demo's 2019
    // exercise.
    const ConsultaSQL c = EscritorDespesaExtra().consulta(*inst.modulo);
    EXPECT_FALSE(c.sql().contains(u"2019"_s));
    // The built SQL is executed with its own bound values in the module's open transaction, and
    // the rows are counted.
    fb::Statement consulta(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), c.sql());
    consulta.setParameters(c.valores());
    consulta.execute();
    int linhas = 0;
    while (consulta.fetch())
        ++linhas;
    EXPECT_EQ(linhas, 1) << "a payment of 2020 is seen by the 2020 run";
}

// Two pairs whose digits concatenate to the same number are both rejected. Every other pair's
// money must still land in the records of its own number.
TEST_F(DespesaExtra, twoPairsOfTheExerciseSharingOneNumberAreRejectedNamingBothAndKeepTheirMoney)
{
    // Commitment 1900's liquidation 11 would be sent as 190011, the number of
    // the demo's commitment 19001's liquidation 1 (800,00 on 8 March).
    inst.executa(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
                 "VALUES (1900, 1900, 19001, 5, '10.01.2018', 250.00, 'EX')"_s);
    // Each expected error is built from its parts: the writer's tag, the rejected pair, and the
    // shared tail naming both pairs.
    const QString tipo = u"RELACIONAMENTO DESPESA EXTRA|"_s;
    const QString par19001 = u"EMPENHO (PKEMP): 19001, LIQUIDAÇÃO: 1"_s;
    const QString par1900 = u"EMPENHO (PKEMP): 1900, LIQUIDAÇÃO: 11"_s;
    // The pairs are listed 1900 before 19001 in the tail. The comparison below sorts the log, so
    // only the tail's own order matters.
    const QString erro = u"|NÚMERO DA DESPESA EXTRA 190011 DADO A MAIS DE UM EMPENHO E LIQUIDAÇÃO: "_s + par1900
                         + u"; "_s + par19001;
    // Each case moves only the date of 1900's 250,00 payment and gives the errors the March run
    // must log.
    const struct {
        QDate dia; ///< when 1900's liquidation 11 is paid
        QStringList erros;
    } casos[] = {
        // Both paid in March: each row rejected, naming both pairs.
        {QDate(2019, 3, 15), {tipo + par1900 + erro, tipo + par19001 + erro}},
        // Paid in January: the court reads the exercise's months as one.
        {QDate(2019, 1, 15), {tipo + par19001 + erro}},
        // Paid in 2018: a number of another exercise.
        {QDate(2018, 3, 15), {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.dia.toString(Qt::ISODate).toStdString());
        // The row from the previous case is removed first, so only one 1900 payment exists at a
        // time.
        inst.executa(u"DELETE FROM RATEIO_PAGAMENTO WHERE ID = 19010"_s);
        inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, "
                     "CONTAD, CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (19010, 19001, 19001, 4, 1900, 1900, 11, 1, "
                     "'12345-6', 1, '019001', ?, 250.00, 0, 'N')"_s,
                     {fb::Value(caso.dia)});
        // A new module is made before each run. That way errors and values of the previous case do
        // not carry over into the next.
        inst.criaModulo();
        // guarda keeps the file content after the run. That matters because a run that logs errors
        // leaves no file on disk.
        ArquivosGerados guarda(*inst.modulo);
        roda(marco, {EscritorDespesaExtra});
        QStringList e = erros();
        // The log's order is not part of the contract, so it is sorted before comparing.
        e.sort();
        EXPECT_EQ(e.join(u'\n').toStdString(), caso.erros.join(u'\n').toStdString());
        EXPECT_EQ(existe(u"DespesaExtra.txt"_s), caso.erros.isEmpty());

        // Per pair, the March splits of the town hall's exported extra-budget
        // allocations: a pair the log rejects is in a record without number
        // (no record names it as the other pair's payment); every other pair
        // is in the records of its number.
        const QStringList registros = comLargura(u"DespesaExtra.txt"_s,
                                                 guarda.arquivos().value(inst.modulo->Valores.prefixoNome
                                                                         + u"DespesaExtra.txt"_s),
                                                 601);
        // Sums per number: escrito is what the file holds, fonte is what the database says.
        // Rejected pairs fall under the empty number.
        std::map<QString, text::Decimal> escrito, fonte;
        for (const QString &r : registros)
            escrito[r.mid(6, 7).trimmed()] += *text::Decimal::parse(r.mid(71, 16));
        // Sums March splits per commitment and liquidation. It covers only allocations of entity 1
        // marked extra and exported, the same rows the writer considers.
        fb::Statement pares(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(),
                            u"SELECT R.PKEMP, R.NUMSUB, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                            "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS C ON C.FICHA = D.FICHA "
                            "WHERE R.DTLAN BETWEEN '01.03.2019' AND '31.03.2019' AND C.EMPRESA = 1 "
                            "AND C.EXTRA = 'S' AND C.EXP_TCE = 'S' GROUP BY 1, 2"_s);
        pares.execute();
        while (pares.fetch()) {
            const QString empenho = pares.value(0).toString(), liquidacao = pares.value(1).toString();
            const QString id = tipo + u"EMPENHO (PKEMP): "_s + empenho + u", LIQUIDAÇÃO: "_s + liquidacao;
            const bool rejeitado = std::any_of(e.cbegin(), e.cend(), [&](const QString &x) { return x.startsWith(id + u'|'); });
            // A pair is counted as rejected when some error line starts with its own identifier
            // followed by '|'. Otherwise its key is the concatenation padded to 7, so 19001 and 1
            // gives 0190011.
            fonte[rejeitado ? QString() : NumeroTamanhoFixo(empenho + liquidacao, 7)] += pares.value(2).toDecimal();
        }
        // Renders a sum map as sorted "number = sum" lines, so a mismatch shows every number on
        // failure.
        const auto linhas = [](const std::map<QString, text::Decimal> &somas) {
            QStringList r;
            for (const auto &[numero, soma] : somas)
                r << numero + u" = "_s + soma.toString();
            return r.join(u'\n').toStdString();
        };
        EXPECT_EQ(linhas(escrito), linhas(fonte));
    }
}

// 88 + 811, 888 + 11 and 8881 + 1 all concatenate to 88811.
TEST_F(DespesaExtra, threePairsSharingOneNumberAreEachRejectedNamingAllThree)
{
    // 88/811, 888/11 and 8881/1 all read as 88811; the middle pair's row
    // names the lowest and the highest beside its own.
    const struct {
        // The commitment number is used for both PKEMP and NEMPG of the inserted commitment.
        int empenho, liquidacao;
    } pares[] = {{88, 811}, {888, 11}, {8881, 1}};
    QStringList nomes;
    for (const auto &p : pares) {
        inst.executa(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
                     "VALUES (?, ?, 19001, 5, '01.03.2019', 100.00, 'EX')"_s,
                     {fb::Value(p.empenho), fb::Value(p.empenho)});
        // Split IDs 90088, 90888 and 98881 come from 90000 + commitment, so they never clash with
        // one another.
        inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, "
                     "CONTAD, CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (?, 19001, 19001, 5, ?, ?, ?, 1, "
                     "'12345-6', 1, '019001', '20.03.2019', 100.00, 0, 'N')"_s,
                     {fb::Value(90000 + p.empenho), fb::Value(p.empenho), fb::Value(p.empenho), fb::Value(p.liquidacao)});
        // The names are built in the array's order. After sorting, the log matches that order too:
        // "88," sorts before "888," because ',' is below '8', and "888," before "8881" because ','
        // is below '1'.
        nomes << u"EMPENHO (PKEMP): "_s + QString::number(p.empenho) + u", LIQUIDAÇÃO: "_s
                     + QString::number(p.liquidacao);
    }
    inst.criaModulo();
    roda(marco, {EscritorDespesaExtra});
    QStringList esperados;
    for (const QString &nome : nomes)
        esperados << u"RELACIONAMENTO DESPESA EXTRA|"_s + nome
                         + u"|NÚMERO DA DESPESA EXTRA 88811 DADO A MAIS DE UM EMPENHO E LIQUIDAÇÃO: "_s
                         + nomes.join(u"; "_s);
    QStringList e = erros();
    e.sort();
    EXPECT_EQ(e.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
}

TEST_F(DespesaExtra, anAllocationOfAccount3211TakesTheCourtAccountFromTheCommitmentsCredit)
{
    // An allocation of account 321101. Its court account must then come from the commitments'
    // credit account.
    inst.executa(u"UPDATE DESDIS SET BALCO = '321101' WHERE FICHA = 19001"_s);
    inst.executa(u"UPDATE DESPES SET BALCO_CREDITO = '211110102' WHERE PKEMP IN (19001, 19002)"_s);
    roda(marco, {EscritorDespesaExtra});
    const QStringList r = despesas();
    ASSERT_EQ(r.size(), 2);
    // Both records, payment and reversal, carry the same court account at offset 13. That value,
    // 211110101, equals neither value set above.
    EXPECT_EQ(r[0].mid(13, 9), u"211110101"_s);
    EXPECT_EQ(r[1].mid(13, 9), u"211110101"_s);
}

TEST_F(DespesaExtra, rowsOfAllocationsNotExportedAreSkippedAndDiscountOnlyPaymentsStayOut)
{
    // With export off for the only allocation, the run writes nothing and logs nothing.
    inst.executa(u"UPDATE DESDIS SET EXP_TCE = 'N' WHERE FICHA = 19001"_s);
    roda(marco, {EscritorDespesaExtra});
    EXPECT_TRUE(despesas().isEmpty());
    EXPECT_TRUE(erros().isEmpty());

    inst.executa(u"UPDATE DESDIS SET EXP_TCE = 'S' WHERE FICHA = 19001"_s);
    // With every cheque of the order renamed to DESCON, the payment is discount-only and stays out
    // without an error.
    inst.executa(u"UPDATE CHEQORD SET CHEQN = 'DESCON' WHERE ORDPG = 19001"_s);
    // A new module is made before the second run so the first run's state does not count.
    inst.criaModulo();
    roda(marco, {EscritorDespesaExtra});
    EXPECT_TRUE(despesas().isEmpty());
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(DespesaExtra, expensesMissingCreditorBankAccountOrCourtCodeAreRejectedNotDropped)
{
    // Three faults are set at once: an unknown creditor, an unknown bank account and an unknown
    // court code. Each must appear in the log.
    inst.executa(u"UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 19001"_s);
    inst.executa(u"UPDATE CHEQORD SET CONTA = 'NAOEXISTE' WHERE ORDPG = 19001"_s);
    inst.executa(u"UPDATE DESDIS SET COD_TCE = '20000099' WHERE FICHA = 19001"_s);
    roda(marco, {EscritorDespesaExtra});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"RELACIONAMENTO DESPESA EXTRA|190011|CPF/CNPJ DO CREDOR INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"RELACIONAMENTO DESPESA EXTRA|190021|CONTA BANCARIA INVALIDA"_s));
    EXPECT_TRUE(e.contains(u"RELACIONAMENTO DESPESA EXTRA|321801|CODIGO RELACIONADO DA DESPESA INVALIDO"_s));
    // Any of these rejections keeps the payment file off the disk.
    EXPECT_FALSE(existe(u"DespesaExtra.txt"_s));
}

TEST_F(DespesaExtra, anExpenseWithoutCourtAccountIsRejectedNamingItsAllocation)
{
    // Clearing both columns leaves the allocation with no way to a court account. The error names
    // the allocation, not a payment number.
    inst.executa(u"UPDATE DESDIS SET BALCO_TCE = NULL, FICHA_EXTRA = NULL WHERE FICHA = 19001"_s);
    roda(marco, {EscritorDespesaExtra});
    EXPECT_TRUE(erros().contains(u"RELACIONAMENTO DESPESA EXTRA|FICHA: 19001|CODIGO DA CONTA CONTABIL INVALIDO"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(DespesaExtra, aRegisteredCreditorWithoutDocumentIsWrittenWithZeros)
{
    // An empty document on a registered creditor is not an error. The 14-character segment carried
    // by the golden records must simply be absent from both.
    inst.executa(u"UPDATE DESFOR SET INSMF = '' WHERE CODIF = 5"_s);
    roda(marco, {EscritorDespesaExtra});
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    const QStringList d = despesas();
    ASSERT_EQ(d.size(), 2);
    for (const QString &r : d)
        EXPECT_FALSE(r.contains(u"29000034000168"_s)) << r.toStdString();
}

TEST_F(DespesaExtra, theGateListsItsFileAsNotGeneratedAndKeepsTheFilesWrittenBefore)
{
    // A missing court code on the allocation trips the gate, which stops this writer before it
    // writes.
    inst.executa(u"UPDATE DESDIS SET COD_TCE = NULL WHERE FICHA = 19001"_s);
    // The budget-update writer runs first. Its file must survive the gate of the writer that
    // follows.
    roda(marco, {EscritorAtualizacaoOrcamentaria, EscritorDespesaExtra});
    // The message uses '\r' as its line break. It is compared verbatim, trailing blanks included.
    EXPECT_TRUE(mensagens().contains(u"Existem Registro Sem Relacionamento de Despesa Extra \r\r"_s
                                     u"Caso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"_s
                                     u"Relacionamento SAGRES >>\r"_s
                                     u"        Relacionamento Despesa Extra\r"_s
                                     u"então Será Exibido a Mensagem: \r"_s
                                     u"        Informações Salvas Com Sucesso!\r\r"_s
                                     u"Caso não tenha Relacionado Ainda Será Necessário Relacionar..."_s));
    EXPECT_TRUE(existe(u"AtualizacaoOrcamentaria.txt"_s)) << "the file written before the gate stays";
    EXPECT_FALSE(existe(u"DespesaExtra.txt"_s)) << "no empty file is left behind";
    EXPECT_TRUE(erros().contains(
        u"RELACIONAMENTO DESPESA EXTRA||ARQUIVO NAO GERADO: EXISTEM DESPESAS EXTRAS SEM RELACIONAMENTO"_s));
    // The run still counts as having found rows, so it is not reported as having nothing to
    // export.
    EXPECT_TRUE(inst.modulo->Valores.encontrouLinhas);
    EXPECT_NE(inst.interacao.lastText(), u"Nenhum Arquivo para Ser Exportado!"_s);
}

TEST_F(DespesaExtra, aReversalKeepsItsMinusSign)
{
    // Only the reversal writer runs; the golden reversal is its one record.
    roda(marco, {EscritorEstornoDespesaExtra});
    const QStringList r = estornos();
    ASSERT_EQ(r.size(), 1);
    // The fields are the prefix, commitment 0019001, reversed commitment 0019002, date, the signed
    // value, a 255-character history and 6 zeros, 305 characters in all.
    EXPECT_EQ(r[0], u"201045"_s u"0019001"_s u"0019002"_s u"22032019"_s u"-000000000800,00"_s
                        + EspacosEsquerda(255, u"ESTORNO DO RECOLHIMENTO EM DUPLICIDADE"_s) + u"000000"_s);
}

TEST_F(DespesaExtra, aReversalIsWrittenOnceWhateverTheSplitsAndCommitmentsPointingAtIt)
{
    // A second split on reversed commitment 19002, annulled on 23 March.
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 "CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (19009, 19001, 19005, 3, 19002, 19002, 1, 1, '12345-6', 1, "
                 "'019001', '23.03.2019', -10.00, 0, 'S')"_s);
    // Commitment 19003 also points at 19002 through PKEMPA. Together with the split above, a join
    // on both would repeat the reversal.
    inst.executa(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA) "
                 "VALUES (19003, 19003, 19001, 5, '11.03.2019', 100.00, 'EX', 19002)"_s);
    roda(marco, {EscritorEstornoDespesaExtra});
    const QStringList r = estornos();
    ASSERT_EQ(r.size(), 1) << "two splits and two commitments would have written it four times";
    // The first 20 characters identify the reversal: 6 of prefix, then 0019001 and 0019002.
    EXPECT_EQ(r[0].left(20), u"20104500190010019002"_s);
}

TEST_F(DespesaExtra, aReversalWithoutPaymentOrExtraAccountIsRejectedNotDropped)
{
    // Each case breaks one link the reversal needs. desfaz restores it, or is empty when no later
    // case depends on it.
    const struct {
        const char *sql;
        const char *desfaz;
        QString erro;
    } casos[] = {
        {"UPDATE DESDIS SET FICHA_EXTRA = 99 WHERE FICHA = 19001", "UPDATE DESDIS SET FICHA_EXTRA = 19001 WHERE FICHA = 19001",
         u"RELACIONAMENTO DESPESA EXTRA|19002|CONTA EXTRA ORCAMENTARIA DA FICHA NAO ENCONTRADA"_s},
        {"UPDATE RATEIO_PAGAMENTO SET PKEMP = 19001 WHERE PKEMP = 19002", "",
         u"RELACIONAMENTO DESPESA EXTRA|19002|PAGAMENTO DA DESPESA EXTRA ESTORNADA NAO ENCONTRADO"_s},
    };
    for (const auto &caso : casos) {
        // The SQL is plain ASCII, so Latin-1 conversion keeps it intact.
        inst.executa(QString::fromLatin1(caso.sql));
        inst.criaModulo();
        roda(marco, {EscritorEstornoDespesaExtra});
        EXPECT_TRUE(erros().contains(caso.erro)) << caso.sql;
        EXPECT_FALSE(existe(u"EstornoDespesaExtra.txt"_s));
        // desfaz runs only when it is not empty, that is, when its first character is not the
        // terminator.
        if (*caso.desfaz)
            inst.executa(QString::fromLatin1(caso.desfaz));
    }
}

} // namespace
