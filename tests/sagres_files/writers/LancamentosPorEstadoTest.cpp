// The accounting-entries file of municipalities whose chart of accounts is
// that of another state: Pernambuco, whose part "G" builds codes, and Minas
// Gerais, which offers no code expression for types 0 to 10.
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "core/db/Tdm.h"
#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/EscritorLancamentos.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

class LancamentosPorEstado : public ::testing::Test {
protected:
    /// The demo municipality moved to `uf`, whose own chart of accounts applies.
    void estado(const QString &uf)
    {
        // Opens the reference chart database in the installation's table-definition folder.
        // Setting UTILIZA_PLANO_PADRAO to 'N' for `uf` is what makes the module use that state's
        // own chart instead of the standard one.
        fb::Connection referencia(fb::ConnectionOptions()
                                      .setDatabase(inst.pastaTabdef() + u"TCE_PCASP.FDB"_s)
                                      .setCharSet(u"WIN1252"_s));
        fb::Statement::executeOnce(referencia, nullptr,
                                   u"UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'N' WHERE UF = ?"_s, {fb::Value(uf)});
        // Moves the client to `uf`. The journal is then emptied, so any `linha` call must come
        // after `estado`, or its line is wiped.
        inst.executa(u"UPDATE CADCLI SET EST = ?"_s, {fb::Value(uf)});
        inst.executa(u"DELETE FROM CONDIA_TCE"_s);
        // Adds the court accounts 999000002, 999000007 and 999000009 with the markers (2), (7) and
        // (9). `marca[1]` is the marker's digit, so "(7)" gives the account 99900000 + "7".
        for (const char *marca : {"(2)", "(7)", "(9)"})
            inst.executa(u"INSERT INTO CONPLA_TCE (BALCO, TITCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, 'T', ?, 'P')"_s,
                         {fb::Value(u"99900000"_s + QString(QLatin1Char(marca[1]))), fb::Value(marca)});
        // The client dataset is closed and the module is rebuilt so that it rereads the client's
        // state. The assertion then confirms that the plan's UF really switched.
        dm->CdsCliente.close();
        inst.criaModulo();
        ASSERT_EQ(inst.modulo->PCASP_OBJ->GetUF_PLANO(), uf);
    }
    /// One journal line of an entry with a function, a nature and a resource link.
    void linha(int seq, const QString &balco, double debito, double credito)
    {
        inst.executa(u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, ESTORNO, BALCO, DEBIT, CREDI, "
                     "DISCRI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO) "
                     "VALUES (?, 1, 5, '2019-03-10', 'E1', 'K1', 'N', ?, ?, ?, 'H', '04', '122', '3.3.90.30', '001', '002')"_s,
                     {fb::Value(std::int64_t(seq)), fb::Value(balco), fb::Value(debito), fb::Value(credito)});
    }
    // Registers the journal writer and puts the accounting-entries writer in box 31 with `false`.
    // It then ticks boxes 30 and 31 for March and generates.
    void roda()
    {
        Registra(inst, EscritorDiarioFinanceiro);
        inst.modulo->Escritores[31] = [](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, EscritorLancamentoContabil(false)); };
        inst.escolheMes(3);
        inst.preenche({30, 31});
        inst.modulo->_Gerar();
    }
    // The output folder plus the module's name prefix; the file exists only when generation did
    // not reject it.
    QString arquivo() const { return inst.saida() + inst.modulo->Valores.prefixoNome + u"LancamentoContabil.txt"_s; }
    /// The conta-corrente field of each record, by account.
    std::map<QString, QString> codigos() const
    {
        std::map<QString, QString> resultado;
        // Each record has UG (6), entry number (8), account (9), a one-character field and value
        // (16), so the account sits at column 14 and the conta-corrente at 40 for 30. The map is
        // keyed by account, so a later record of the same account replaces an earlier one.
        for (const QString &registro : LinhasArquivo(arquivo()))
            resultado[registro.mid(14, 9)] = registro.mid(40, 30).trimmed();
        return resultado;
    }

    InstalacaoGeracao inst;
};

TEST_F(LancamentosPorEstado, pernambucoWritesTheCodesItsExpressionsBuild)
{
    estado(u"PE"_s);
    // Credit 100 against debits 60 + 40 keeps the entry balanced. Only the marked accounts
    // 999000002 and 999000007 need a state code.
    linha(1, u"622920101"_s, 0, 100);
    linha(2, u"999000002"_s, 60, 0);
    linha(3, u"999000007"_s, 40, 0);
    roda();
    EXPECT_EQ(ErrosRegistrados(*inst.modulo), QStringList());
    const std::map<QString, QString> esperado = {
        {u"622920101"_s, u"162292010199"_s},       // entity, account, no ISF given: 99
        {u"999000002"_s, u"04122339030001002"_s},  // function, subfunction, nature, link group and code
        {u"999000007"_s, u"001002"_s},             // link group and code (from 2015)
    };
    EXPECT_EQ(codigos(), esperado);
}

TEST_F(LancamentosPorEstado, pernambucoRejectsTheLinesOfATypeWithoutACode)
{
    estado(u"PE"_s);
    linha(1, u"622920101"_s, 0, 100);
    // The marker (9) has no code expression in Pernambuco. This single line must become the only
    // rejected row, and the whole file must not be produced.
    linha(2, u"999000009"_s, 100, 0);
    roda();
    ASSERT_EQ(ErrosRegistrados(*inst.modulo).size(), 1);
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo)[0].endsWith(u"|DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"_s));
    EXPECT_FALSE(QFileInfo::exists(arquivo()));
}

TEST_F(LancamentosPorEstado, minasGeraisHasNoCodesSoMarkedLinesAreRejectedNotLost)
{
    estado(u"MG"_s);
    linha(1, u"622920101"_s, 0, 100);
    // Minas Gerais builds no code for marker (2), so this line has to come out as a rejected row
    // rather than a record without its code.
    linha(2, u"999000002"_s, 100, 0);
    roda();
    ASSERT_EQ(ErrosRegistrados(*inst.modulo).size(), 1) << "the marked line, with its reason";
    EXPECT_FALSE(QFileInfo::exists(arquivo()));

    inst.executa(u"DELETE FROM CONDIA_TCE WHERE SEQUENCIA = 2"_s);
    linha(3, u"622920101"_s, 100, 0);
    linha(4, u"622920101"_s, 0, 30);
    roda();
    EXPECT_EQ(ErrosRegistrados(*inst.modulo), QStringList());
    // All three lines share one account, so the map holds a single key whose code is empty.
    EXPECT_EQ(codigos(), (std::map<QString, QString>{{u"622920101"_s, u""_s}}))
        << "an account without a marker gets no code";
}

} // namespace
