// The entry numbering, the financial journal and the accounting entries
// against the demo databases with a journal of the test's own.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritorLancamentos.h"
#include "sagres_files/writers/NumeracaoSagres.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Each test starts from an empty CONDIA_TCE plus two extra CONPLA_TCE accounts, adds journal lines
// through linha, runs generation through roda, and reads back through numero the SEQ_SAGRES each
// line was given.
class Diario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptying CONDIA_TCE leaves only the lines each test inserts, so record counts and shared
        // numbers depend on those lines alone.
        inst.executa(u"DELETE FROM CONDIA_TCE"_s);
        // The accounts whose ESPECIFIC is '(1)' and '(2)' are the ones the accounting-entry tests
        // use: 999100000 leads to the missing-detail error and 999200000 to a filled
        // conta-corrente field.
        inst.executa(u"INSERT INTO CONPLA_TCE (BALCO, TITCO, ESPECIFIC) VALUES ('999100000', 'T1', '(1)')"_s);
        inst.executa(u"INSERT INTO CONPLA_TCE (BALCO, TITCO, ESPECIFIC) VALUES ('999200000', 'T2', '(2)')"_s);
        // The unit code of entity 1 set here is what the accounting-entries test expects to find
        // inside the 999200000 entry's conta-corrente field.
        inst.executa(u"UPDATE DESDIS SET CODLO = '0203001' WHERE EMPRESA = 1"_s);
    }
    // Inserts a line for UG 1 with event 'E1' and document '12'. The date is given as dd.mm.yyyy
    // and wrapped in quotes before converteData, the quoted form the run's period values also use.
    // An empty account or history is stored as NULL, not as an empty string, which is how tests
    // build lines without an account or without history.
    void linha(int seq, int ie, const QString &data, const QString &chave, const QString &estorno,
               const QString &balco, double debito, double credito, const QString &historico = QString())
    {
        inst.executa(u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, ESTORNO, BALCO, DEBIT, CREDI, "
                     "DISCRI, NDOC) VALUES (?, 1, ?, ?, 'E1', ?, ?, ?, ?, ?, ?, '12')"_s,
                     {fb::Value(std::int64_t(seq)), fb::Value(std::int64_t(ie)),
                      fb::Value(ValoresExecucao::converteData(u"'"_s + data + u"'"_s)), fb::Value(chave),
                      fb::Value(estorno), balco.isEmpty() ? fb::Value() : fb::Value(balco), fb::Value(debito),
                      fb::Value(credito), historico.isEmpty() ? fb::Value() : fb::Value(historico)});
    }
    // A NULL SEQ_SAGRES comes back as -1, so tests can check that a line stayed unnumbered.
    std::int64_t numero(int seq)
    {
        const fb::Value v = inst.consulta(u"SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA = ?"_s,
                                          {fb::Value(std::int64_t(seq))});
        return v.isNull() ? -1 : v.toInt64();
    }
    // Registers the journal writer and, under key 31, the accounting-entries writer built with the
    // design flag, which the lambda captures by value. The month is given as a calendar number: 3
    // for the March lines, 12 for December.
    void roda(int mes, std::vector<int> caixas, bool design = false)
    {
        Registra(inst, EscritorDiarioFinanceiro);
        inst.modulo->Escritores[31] = [design](TDM_GeraArquivoTXT &m) {
            ExecutaEscritor(m, EscritorLancamentoContabil(design));
        };
        inst.escolheMes(mes);
        inst.preenche(caixas);
        inst.modulo->_Gerar();
    }
    // The output path is the installation's output folder, then the run's name prefix, then the
    // file name.
    QString arquivo(const QString &nome) const { return inst.saida() + inst.modulo->Valores.prefixoNome + nome; }

    InstalacaoGeracao inst;
};

TEST_F(Diario, entriesAreNumberedByKindDateEventKeyAndReversalAndWrittenOncePerNumber)
{
    // Sequences 1 to 3 share kind, date, event, key and reversal flag, so they must share one
    // number; 4 differs only by key, 5 by key and reversal, 6 is a kind 40 closing entry, and 7
    // has no account.
    for (int s : {1, 2, 3})
        linha(s, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 10, u"Pagamento à vista"_s);
    linha(4, 5, u"10.03.2019"_s, u"K2"_s, u"N"_s, u"622920101"_s, 0, 10);
    linha(5, 5, u"10.03.2019"_s, u"K3"_s, u"S"_s, u"622920101"_s, 0, 10, u"Estorno"_s);
    linha(6, 40, u"15.03.2019"_s, u"K4"_s, u"N"_s, u"622920101"_s, 0, 10, u"Encerramento"_s);
    linha(7, 5, u"10.03.2019"_s, u"K5"_s, u"N"_s, QString(), 0, 10);
    roda(3, {30});

    EXPECT_EQ(numero(1), numero(2));
    EXPECT_EQ(numero(2), numero(3));
    EXPECT_NE(numero(4), numero(3));
    EXPECT_NE(numero(6), -1) << "a closing entry is numbered in every month";
    EXPECT_EQ(numero(7), -1) << "a line without an account is not numbered";

    // Four numbers are drawn ({1,2,3}, 4, 5, 6), but only three records are written: the kind 40
    // closing entry is numbered in March without being written, and sequence 7 is neither numbered
    // nor written.
    const QStringList registros = LinhasArquivo(arquivo(u"DiarioFinanceiro.txt"_s));
    ASSERT_EQ(registros.size(), 3);
    // 180 = 6 unit + 8 number + 8 date + 1 + 1 + 150 history + 6.
    for (const QString &r : registros)
        EXPECT_EQ(r.size(), 180);
    const auto seq8 = [&](int s) { return QString::number(numero(s)).rightJustified(8, u'0'); };
    // History is upper-cased with accents dropped ('Pagamento à vista' becomes 'PAGAMENTO A
    // VISTA'). The first one-character field is 1 for an ordinary entry and 2 for a reversal.
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {seq8(1), 8}, {u"10032019"_s, 8}, {u"1"_s, 1},
                                             {u"2"_s, 1}, {u"PAGAMENTO A VISTA"_s, 150}, {u"000000"_s, 6}})));
    // A NULL history is written as this fixed text, which keeps its accents.
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {seq8(4), 8}, {u"10032019"_s, 8}, {u"1"_s, 1},
                                             {u"2"_s, 1}, {u"HISTÓRICO NÃO INFORMADO"_s, 150}, {u"000000"_s, 6}})));
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {seq8(5), 8}, {u"10032019"_s, 8}, {u"2"_s, 1},
                                             {u"2"_s, 1}, {u"ESTORNO"_s, 150}, {u"000000"_s, 6}})));

    // A second run of the same period gives sequence 1 a greater number than before.
    const std::int64_t antes = numero(1);
    roda(3, {30});
    EXPECT_GT(numero(1), antes) << "a rerun draws the period's numbers anew";

    // Sequence 7, which has no account, gets a stale number 99, and sequence 8, dated in April,
    // gets 77; the March rerun must clear the first and leave the second alone.
    inst.executa(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = 99 WHERE SEQUENCIA = 7"_s);
    linha(8, 5, u"10.04.2019"_s, u"K6"_s, u"N"_s, u"622920101"_s, 0, 10);
    inst.executa(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = 77 WHERE SEQUENCIA = 8"_s);
    roda(3, {30});
    EXPECT_EQ(numero(7), -1) << "an old number of a line without an account is cleared";
    EXPECT_EQ(numero(8), 77) << "a line outside the period keeps its number";
}

TEST_F(Diario, closingEntriesAreWrittenInDecember)
{
    linha(1, 40, u"15.12.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 10, u"Encerramento"_s);
    roda(12, {30});
    const QStringList registros = LinhasArquivo(arquivo(u"DiarioFinanceiro.txt"_s));
    ASSERT_EQ(registros.size(), 1);
    // Offset 23 is the second one-character field after 6+8+8 characters: 2 for the ordinary kind
    // 5 entries of the first test, 3 for this closing entry.
    EXPECT_EQ(registros[0].mid(23, 1), u"3"_s);
}

TEST_F(Diario, threeThousandLinesAreAppliedInBatchesOf1500AndOnceMoreAtTheEnd)
{
    // The block inserts 3000 March lines with keys 0 to 2999, so every line needs a number of its
    // own.
    inst.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI) "
                 "VALUES (:I + 1, 1, 5, '10.03.2019', 'E', :I, '622920101', 0, 1); I = I + 1; END END"_s);
    // Numera is called directly, outside a run, so the period it reads is set by hand here.
    inst.modulo->Valores.periodoInicial = u"'01.03.2019'"_s;
    inst.modulo->Valores.periodoFinal = u"'31.03.2019'"_s;
    // The counts per applied batch: two full batches of 1500, then one final apply with nothing
    // left.
    EXPECT_EQ(NumeracaoSagres(*inst.modulo).Numera(), (std::vector<int>{1500, 1500, 0}));
    EXPECT_EQ(inst.consulta(u"SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE"_s).toInt64(), 3000);
}

TEST_F(Diario, aRefusedBatchEndsTheRunAndLeavesNoJournalFile)
{
    linha(1, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 10);
    inst.executa(u"CREATE EXCEPTION E_TESTE 'recusado'"_s);
    // The trigger refuses any update that sets SEQ_SAGRES, so numbering fails on its first batch,
    // the exception leaves roda, and neither output file may exist.
    inst.executa(u"CREATE TRIGGER T_TESTE FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                 "IF (NEW.SEQ_SAGRES IS NOT NULL) THEN EXCEPTION E_TESTE; END"_s);
    EXPECT_THROW(roda(3, {30, 31}), std::exception);
    EXPECT_FALSE(QFileInfo::exists(arquivo(u"DiarioFinanceiro.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(arquivo(u"LancamentoContabil.txt"_s)));
}

// Sequences 1 and 2 net to a credit of 100 − 30 = 70 on 622920101 (side 2); sequence 3 is a debit
// of 50 on 999200000 (side 1) and shares sequence 1's number. The kind 40 line is not among the
// two records.
TEST_F(Diario, accountingEntriesCarryTheNetAmountItsSideAndTheConta)
{
    linha(1, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 100);
    linha(2, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 30, 0);
    linha(3, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"999200000"_s, 50, 0);
    linha(4, 40, u"15.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 5);
    roda(3, {30, 31}, true);

    const QStringList registros = LinhasArquivo(arquivo(u"LancamentoContabil.txt"_s));
    ASSERT_EQ(registros.size(), 2);
    const QString seq = QString::number(numero(1)).rightJustified(8, u'0');
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {seq, 8}, {u"622920101"_s, 9}, {u"2"_s, 1},
                                             {u"0000000000070,00"_s, 16}, {u"Sem conta corrente"_s, 30},
                                             {u"00"_s, 2}, {u"2"_s, 1}, {u"0000"_s, 4}, {u"00000"_s, 5},
                                             {u"0000000"_s, 7}, {u"000000"_s, 6}})));
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {seq, 8}, {u"999200000"_s, 9}, {u"1"_s, 1},
                                             {u"0000000000050,00"_s, 16}, {u"030010000012"_s, 30},
                                             {u"02"_s, 2}, {u"2"_s, 1}, {u"0000"_s, 4}, {u"00000"_s, 5},
                                             {u"0000000"_s, 7}, {u"000000"_s, 6}})));
    QFile dump(CaminhoSQLContaCorrente());
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    // 11 UNIONs join 12 SELECTs in the conta-corrente SQL written to the dump file.
    EXPECT_EQ(dump.readAll().count(" UNION "), 11) << "a part per conta-corrente type and one for the rejected lines";
}

TEST_F(Diario, aMarkedEntryWithoutItsCodeIsOneErrorAndTheFileIsDeleted)
{
    // Both lines on 999100000 share one number, yet they must give a single error for it, and the
    // entries file is deleted.
    linha(1, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"999100000"_s, 0, 100);
    linha(2, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"999100000"_s, 0, 20);
    roda(3, {30, 31});
    EXPECT_EQ(ErrosRegistrados(*inst.modulo),
              QStringList{u"LANÇAMENTO CONTABIL|SEQ. SAGRES: "_s + QString::number(numero(1))
                          + u"|DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"_s});
    EXPECT_FALSE(QFileInfo::exists(arquivo(u"LancamentoContabil.txt"_s)));
}

TEST_F(Diario, aLineWithoutAccountIsLeftOutOfTheEntriesAsOfTheJournal)
{
    linha(1, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, u"622920101"_s, 0, 100);
    linha(2, 5, u"10.03.2019"_s, u"K1"_s, u"N"_s, QString(), 0, 40);
    // Run on box 30 alone, this numbers only sequence 1, since sequence 2 has no account.
    roda(3, {30});
    // The entries file on the numbers of that run, the line carrying one.
    inst.executa(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = 2"_s, {fb::Value(numero(1))});
    // A fresh module then runs box 31 only, so the entries writer reads the numbers forced above.
    inst.criaModulo();
    roda(3, {31});
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty()) << ErrosRegistrados(*inst.modulo).join(u'\n').toStdString();
    const QStringList registros = LinhasArquivo(arquivo(u"LancamentoContabil.txt"_s));
    // The single record holds 100 and not 100 + 40, so the accountless line stays out even though
    // it carries the number.
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros.first().mid(14, 9), u"622920101"_s);
    // Offsets follow the layout 6 unit + 8 number, then a 9-character account at 14, one side
    // character at 23, and the 16-character amount at 24.
    EXPECT_EQ(registros.first().mid(24, 16), u"0000000000100,00"_s);
}

} // namespace
