// The bank-account writers against the demo municipality: golden records,
// record lengths, one row per account, the same account filters in every
// balance file, the statement balance in the reconciliation and each
// entity's cash in the month end.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/EscritoresContasBancarias.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// The constructor registers the five bank-account writers. Every roda runs them together for boxes
// 4, 5, 27, 28 and 29, with the entity and unit typed into the screen fields.
class ContasBancarias : public ::testing::Test {
protected:
    ContasBancarias()
    {
        for (auto escritor : {EscritorCadastroContaBancaria, EscritorRelacionamentoCCorrenteFontePagadora,
                              EscritorConciliacaoBancaria, EscritorSaldoInicial, EscritorSaldoMensal})
            Registra(inst, escritor);
    }
    /// A run of the month (index 0 = January) for the given entity.
    void roda(int mes, const QString &empresa = u"1"_s, const QString &unidade = u"201045"_s)
    {
        // The default entity 1 with unit 201045 matches the unit every expected record starts
        // with.
        inst.escolheMes(mes);
        inst.preenche({4, 5, 27, 28, 29});
        inst.tela->edempresa.defineTexto(empresa);
        inst.tela->edunidade.defineTexto(unidade);
        inst.modulo->_Gerar();
    }
    QStringList linhas(const QString &nome) const
    {
        return LinhasArquivo(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
    }
    /// The records of the file whose account field (characters 7 to 19) holds the number.
    QStringList daConta(const QString &nome, const QString &conta) const
    {
        // mid(6, 13) skips the six-character unit, so the account is given as written in the file,
        // zero-padded to 13: '12345-6' appears as '0000000123456'.
        QStringList achados;
        for (const QString &l : linhas(nome))
            if (l.mid(6, 13) == conta)
                achados << l;
        return achados;
    }
    static void larguras(const QStringList &registros, int largura)
    {
        // Checks every record and reports each wrong one with its text, instead of stopping at the
        // first.
        for (const QString &r : registros)
            EXPECT_EQ(r.size(), largura) << r.toStdString();
    }
    /// How many rows the writer's query gives the account in the last run's period.
    int linhasDaConta(const DescricaoEscritor &d, const QString &conta)
    {
        // Runs the writer's own SQL with its bound values in the module's active transaction, so
        // the count is what the writer reads, even when a later rejection deletes the file.
        const ConsultaSQL sql = d.consulta(*inst.modulo);
        fb::Statement consulta(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), sql.sql());
        consulta.setParameters(sql.valores());
        consulta.execute();
        fb::ReadAhead leitura(consulta);
        const LinhaConsulta linha(leitura);
        int n = 0;
        // The raw CONTA column is compared, so the account is given in its database form such as
        // '12345-6'.
        while (leitura.fetch())
            n += linha.texto(u"CONTA"_s) == conta ? 1 : 0;
        return n;
    }
    /// A second detail of a bank account whose court code gives another type.
    void segundoTipo(const QString &conta)
    {
        // Detail 9 uses BALCO_TCE 111115001 with an opening balance of 10.00, and the account's
        // existing detail keeps its own type, so the account ends up with two.
        inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE, SALDOINICIAL) "
                     "VALUES (?, 9, '009', '009', '111115001', 10.00)"_s,
                     {fb::Value(conta)});
    }

    InstalacaoGeracao inst;
};

} // namespace

TEST_F(ContasBancarias, theJanuaryRegisterAndRelationListTheEntitysAccounts)
{
    roda(0);
    const QStringList cadastro = linhas(u"CadastroContaBancaria.txt"_s);
    // 96 = 6 + 13 account + 1 + 3 bank + 6 agency + 60 name + 1 type + 6.
    larguras(cadastro, 96);
    ASSERT_EQ(cadastro.size(), 4) << "entity 1: three bank accounts and its cash";
    EXPECT_TRUE(cadastro.contains(Registro({{u"201045"_s, 6}, {u"0000000123456"_s, 13}, {u"1"_s, 1}, {u"001"_s, 3},
                                            {u"012345"_s, 6}, {LimpaTexto(u"PMAN - MOVIMENTO"_s), 60}, {u"1"_s, 1},
                                            {u"000000"_s, 6}})));
    // Offset 89 is the type character after 6+13+1+3+6+60 characters.
    EXPECT_EQ(daConta(u"CadastroContaBancaria.txt"_s, u"0000000456789"_s).value(0).mid(89, 1), u"2"_s)
        << "the investment account's detail gives type 2";
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty()) << "a cash account with bank 000 is no error";

    const QStringList relacao = linhas(u"RelacionamentoCCorrenteFontePagadora.txt"_s);
    ASSERT_FALSE(relacao.isEmpty());
    // The leading record is 37 characters (6 + 13 + 2 + 6 + 3 + 1 + 6): zeros everywhere but a 1.
    // Each detail after it is 39.
    EXPECT_EQ(relacao.first(), u"201045"_s + u"0000000000000"_s + u"00"_s + u"000000"_s + u"000"_s + u"1"_s + u"000000"_s);
    EXPECT_EQ(relacao.first().size(), 37);
    larguras(relacao.mid(1), 39);
    EXPECT_EQ(relacao.size(), 1 + 5) << "the five details of entity 1, the health fund's left out";
}

TEST_F(ContasBancarias, aMonthWithoutNewAccountsWritesNoLeadingRecord)
{
    // No account was inserted in this run's period, so both files stay empty, with no leading
    // record either.
    roda(3);
    EXPECT_TRUE(linhas(u"RelacionamentoCCorrenteFontePagadora.txt"_s).isEmpty());
    EXPECT_TRUE(linhas(u"CadastroContaBancaria.txt"_s).isEmpty());
}

TEST_F(ContasBancarias, anAccountWithTwoTypesIsListedOnceAndRejected)
{
    segundoTipo(u"12345-6"_s);
    roda(3);
    // Each query still returns one row per account despite the two details; the reconciliation has
    // two rows only because the account has two items. The month-end file is then deleted and its
    // error names the conflict.
    EXPECT_EQ(linhasDaConta(EscritorCadastroContaBancaria(), u"12345-6"_s), 0) << "not inserted in March";
    EXPECT_EQ(linhasDaConta(EscritorSaldoMensal(), u"12345-6"_s), 1);
    EXPECT_EQ(linhasDaConta(EscritorSaldoInicial(), u"12345-6"_s), 1);
    EXPECT_EQ(linhasDaConta(EscritorConciliacaoBancaria(), u"12345-6"_s), 2)
        << "its statement balance and the demo's pending cheque, once each";
    EXPECT_TRUE(linhas(u"SaldoMensal.txt"_s).isEmpty()) << "the rejected file is deleted";
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo)
                    .contains(u"SALDO MENSAL|12345-6|TIPO DA CONTA BANCARIA DIVERGENTE ENTRE OS DETALHES DA CONTA"_s));
}

TEST_F(ContasBancarias, aDetailClosedBeforeThePeriodGivesTheRegisterNoSecondType)
{
    // Moving DT_INSERIR to 05.03.2019 brings 12345-6 into the register, and closing detail 9 on
    // 28.02.2019, before the period, leaves only the open detail's type 1.
    inst.executa(u"UPDATE DESCON SET DT_INSERIR = '05.03.2019' WHERE CONTA = '12345-6'"_s);
    segundoTipo(u"12345-6"_s);
    inst.executa(u"UPDATE DESCON_DETALHE SET DATA_ENCERRA = '28.02.2019' WHERE CONTA = '12345-6' AND CONTAD = 9"_s);
    roda(3);
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty()) << ErrosRegistrados(*inst.modulo).join(u'\n').toStdString();
    const QStringList cadastro = daConta(u"CadastroContaBancaria.txt"_s, u"0000000123456"_s);
    ASSERT_EQ(cadastro.size(), 1);
    EXPECT_EQ(cadastro.first().mid(89, 1), u"1"_s) << "the open detail's type";

    // With detail 9 reopened, the rerun on a new module must report the divergence in the
    // register.
    inst.executa(u"UPDATE DESCON_DETALHE SET DATA_ENCERRA = NULL WHERE CONTA = '12345-6' AND CONTAD = 9"_s);
    inst.criaModulo();
    roda(3);
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo)
                    .contains(u"CADASTRO DE CONTA BANCARIA|12345-6|TIPO DA CONTA BANCARIA DIVERGENTE ENTRE OS DETALHES DA CONTA"_s));
}

TEST_F(ContasBancarias, aBankAccountWhoseBankOrNumberHasNoDigitIsRejectedInEveryFile)
{
    struct Caso {
        const char *conta;
        const char *banco;
        const char *balco;
        bool rejeitada;
    };
    // 'POUPANCA' has no digit in its number and 'BB' none in its bank, so both are rejected in
    // every file. 'CAIXAX' with bank 'CX', the only case with BALCO 311101, is accepted although
    // neither has a digit.
    const Caso casos[] = {{"POUPANCA", "104", "311201", true},
                          {"70002-2", "BB", "311201", true},
                          {"CAIXAX", "CX", "311101", false}};
    for (const Caso &c : casos) {
        inst.executa(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, EMPRESA, DTLAN, DT_INSERIR) "
                     "VALUES (?, ?, '1234-5', ?, 'SEM DIGITOS', 1, '01.03.2019', '05.03.2019')"_s,
                     {fb::Value(QString::fromLatin1(c.conta)), fb::Value(QString::fromLatin1(c.banco)),
                      fb::Value(QString::fromLatin1(c.balco))});
        inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE, SALDOINICIAL) "
                     "VALUES (?, 1, '001', '001', '111110200', 10.00)"_s,
                     {fb::Value(QString::fromLatin1(c.conta))});
    }
    roda(3);
    const QStringList e = ErrosRegistrados(*inst.modulo);
    for (const Caso &c : casos)
        for (const QString &tipo : {u"CADASTRO DE CONTA BANCARIA"_s, u"RELACIONAMENTO CONTA CORRENTE FONTE PAGADORA"_s,
                                    u"CONCILIACAO BANCARIA"_s, u"SALDO INICIAL"_s, u"SALDO MENSAL"_s})
            EXPECT_EQ(e.contains(tipo + u'|' + QString::fromLatin1(c.conta)
                                 + u"|NUMERO DO BANCO OU DA CONTA BANCARIA SEM DIGITOS"_s),
                      c.rejeitada)
                << c.conta << " " << tipo.toStdString() << "\n" << e.join(u'\n').toStdString();
}

TEST_F(ContasBancarias, theReconciliationCarriesTheStatementBalanceAndThePendingItems)
{
    // A group 2 item with an empty name and cheque 'CH 987' is added to 12345-6.
    inst.executa(u"INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, DTLAN, NOME, CHEQN, DEBIT, CREDI) "
                 "VALUES (50, '12345-6', 2, '20.03.2019', '', 'CH 987', 300.00, 0)"_s);
    roda(3);
    const QStringList registros = linhas(u"ConciliacaoBancaria.txt"_s);
    larguras(registros, 235);
    for (int i = 0; i < registros.size(); ++i)
        EXPECT_EQ(registros[i].mid(28, 8), QString::number(i + 1).rightJustified(8, u'0'));

    // The expected balance is CONCILIA's GRUPO 0 row for 12345-6 at 31.03.2019, formatted into a
    // signed 16-character field.
    const fb::Value extrato = inst.consulta(
        u"SELECT SALDO FROM CONCILIA(CAST('31.03.2019' AS DATE)) WHERE CONTA = '12345-6' AND GRUPO = 0"_s);
    const QString saldo = NumeroSinalTamanhoFixo(FormataDecimal(extrato.toDecimal(), 2), 16);
    const QStringList conta = daConta(u"ConciliacaoBancaria.txt"_s, u"0000000123456"_s);
    ASSERT_EQ(conta.size(), 3) << "the new item, the demo's pending cheque, the balance";
    EXPECT_EQ(conta[0].mid(36, 1), u"5"_s) << "group 2 maps to 5; the item's date comes before the balance's";
    // An empty name is written as 'SEM DESCRICAO'.
    EXPECT_EQ(conta[0].mid(37, 150).trimmed(), u"SEM DESCRICAO"_s);
    EXPECT_EQ(conta[0].mid(187, 8), u"20032019"_s);
    // Only the digits of 'CH 987' are kept, zero-padded to six.
    EXPECT_EQ(conta[0].mid(195, 6), u"000987"_s);
    EXPECT_EQ(conta[0].mid(212, 16), NumeroSinalTamanhoFixo(u"300,00"_s, 16));
    EXPECT_EQ(conta[1].mid(195, 6), u"000215"_s) << "the cheque's letters dropped";
    EXPECT_EQ(conta[2].mid(36, 1), u"1"_s);
    EXPECT_EQ(conta[2].mid(212, 16), saldo) << "the statement balance reaches the file";
    // A zero balance would let the comparison above pass trivially.
    EXPECT_NE(extrato.toDecimal(), text::Decimal());
    EXPECT_FALSE(daConta(u"ConciliacaoBancaria.txt"_s, u"0000000000000"_s).isEmpty()) << "the cash account";
}

TEST_F(ContasBancarias, aChequeNumberLongerThanItsFieldIsRejected)
{
    // 'CH 9876543' keeps seven digits, one more than the six-character field, so it is rejected,
    // and the error quotes the value.
    inst.executa(u"INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, DTLAN, NOME, CHEQN, DEBIT, CREDI) "
                 "VALUES (51, '12345-6', 2, '20.03.2019', 'CHEQUE', 'CH 9876543', 300.00, 0)"_s);
    roda(3);
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo)
                    .contains(u"CONCILIACAO BANCARIA|12345-6|VALOR 9876543 EXCEDE O TAMANHO DO CAMPO NÚMERO DO CHEQUE "
                              u"(6 CARACTERES)"_s));
}

TEST_F(ContasBancarias, openingBalancesSumTheDetailsAndTheCashOfEachEntity)
{
    roda(3);
    const QStringList registros = linhas(u"SaldoInicial.txt"_s);
    larguras(registros, 51);
    // The details of 12345-6 sum to 470000,00. Cash carries zeros for account, agency and bank,
    // and is 1500,00 for entity 1; each record is 51 characters.
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {u"0000000123456"_s, 13}, {u"012345"_s, 6},
                                             {u"001"_s, 3}, {NumeroSinalTamanhoFixo(u"470000,00"_s, 16), 16},
                                             {u"1"_s, 1}, {u"000000"_s, 6}})));
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {u"0000000000000"_s, 13}, {u"000000"_s, 6},
                                             {u"000"_s, 3}, {NumeroSinalTamanhoFixo(u"1500,00"_s, 16), 16},
                                             {u"1"_s, 1}, {u"000000"_s, 6}})));
}

TEST_F(ContasBancarias, theMonthEndFollowsTheAccountFiltersAndEndsWithTheEntitysCash)
{
    // Opening 45678-9 on 10.04.2019 puts it after the period, so neither balance file lists it.
    inst.executa(u"UPDATE DESCON SET DTLAN = '10.04.2019' WHERE CONTA = '45678-9'"_s);
    roda(3);
    const QStringList registros = linhas(u"SaldoMensal.txt"_s);
    larguras(registros, 51);
    EXPECT_TRUE(daConta(u"SaldoMensal.txt"_s, u"0000000456789"_s).isEmpty()) << "opened after the period";
    EXPECT_TRUE(daConta(u"SaldoInicial.txt"_s, u"0000000456789"_s).isEmpty());
    ASSERT_FALSE(registros.isEmpty());
    const fb::Value caixa = inst.consulta(
        u"SELECT SALDO FROM CONCILIA(CAST('31.03.2019' AS DATE)) WHERE CONTA = 'CAIXA' AND GRUPO = 0"_s);
    // The last month-end record is the entity's cash, holding CONCILIA's CAIXA balance at
    // 31.03.2019.
    EXPECT_EQ(registros.last(), Registro({{u"201045"_s, 6}, {u"0000000000000"_s, 13}, {u"000000"_s, 6}, {u"000"_s, 3},
                                          {NumeroSinalTamanhoFixo(FormataDecimal(caixa.toDecimal(), 2), 16), 16},
                                          {u"1"_s, 1}, {u"000000"_s, 6}}));
}

TEST_F(ContasBancarias, aCashAccountClosedInTheMonthStillHoldingMoneyCountsInTheMonthEndCash)
{
    // CAIXA6 closes on 15.03.2019 while its detail still holds 400.00.
    inst.executa(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, EMPRESA, DTLAN, DATA_ENCERRA, DT_INSERIR) "
                 "VALUES ('CAIXA6', '000', '0000', '311101', 'CAIXA PEQUENO', 1, '01.01.2019', '15.03.2019', '01.01.2019')"_s);
    inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE, SALDOINICIAL, DATA_ENCERRA) "
                 "VALUES ('CAIXA6', 1, '001', '001', NULL, 400.00, '15.03.2019')"_s);
    roda(3);
    const QStringList registros = linhas(u"SaldoMensal.txt"_s);
    ASSERT_FALSE(registros.isEmpty());
    const text::Decimal caixa =
        inst.consulta(u"SELECT SALDO FROM CONCILIA(CAST('31.03.2019' AS DATE)) WHERE CONTA = 'CAIXA' AND GRUPO = 0"_s)
            .toDecimal();
    // Offset 28 is the 16-character amount after 6+13+6+3 characters; it must be CAIXA's balance
    // plus 400.
    EXPECT_EQ(registros.last().mid(28, 16),
              NumeroSinalTamanhoFixo(FormataDecimal(caixa + *text::Decimal::parse(u"400"_s), 2), 16))
        << "the cash record sums every cash account holding money at the month's end";
    EXPECT_TRUE(linhas(u"SaldoInicial.txt"_s)
                    .contains(Registro({{u"201045"_s, 6}, {u"0000000000000"_s, 13}, {u"000000"_s, 6}, {u"000"_s, 3},
                                        {NumeroSinalTamanhoFixo(u"1500,00"_s, 16), 16}, {u"1"_s, 1}, {u"000000"_s, 6}})))
        << "the opening balances read the open accounts, as before";
}

TEST_F(ContasBancarias, anEntityWithOnlyCashSendsItsCashUnderItsOwnUnit)
{
    // With every account of entity 2 closed on 01.02.2019, the month-end file is empty and holds
    // no cash record.
    inst.executa(u"UPDATE DESCON SET DATA_ENCERRA = '01.02.2019' WHERE EMPRESA = 2"_s);
    roda(3, u"2"_s, u"201046"_s);
    EXPECT_TRUE(linhas(u"SaldoMensal.txt"_s).isEmpty()) << "no account: an empty file and no cash record";

    // Reopening CAIXAFMS alone gives a single record under unit 201046, with the 13 zeros of a
    // cash account.
    inst.executa(u"UPDATE DESCON SET DATA_ENCERRA = NULL WHERE CONTA = 'CAIXAFMS'"_s);
    roda(3, u"2"_s, u"201046"_s);
    const QStringList registros = linhas(u"SaldoMensal.txt"_s);
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros.first().left(19), u"2010460000000000000"_s);
}
