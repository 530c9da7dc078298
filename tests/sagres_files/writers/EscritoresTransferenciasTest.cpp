// The transfer files against the demo's March transfers with the health
// fund: golden records, kinds and signs, the managing unit bound as a number,
// and transfers the joins would drop rejected instead.
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "platform/fb/Statement.h"
#include "sagres_files/writers/EscritoresTransferencias.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// The demo's health-fund transfers fall in March, month 3.
constexpr int marco = 3;

class Transferencias : public ExecucaoDespesa {
protected:
    // Each row is dated 26.03.2019. `valor` must parse as a decimal, because the result is
    // dereferenced.
    void transferencia(int id, int origem, int destino, const QString &contaOrigem, const QString &contaDestino,
                       const QString &valor)
    {
        inst.executa(u"INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
                     "VALOR) VALUES (?, '26.03.2019', ?, ?, ?, ?, ?)"_s,
                     {fb::Value(id), fb::Value(origem), fb::Value(destino), fb::Value(contaOrigem),
                      fb::Value(contaDestino), fb::Value(*text::Decimal::parse(valor))});
    }
};

TEST_F(Transferencias, receivedTransfersAreGroupedByKindWithTheirSign)
{
    roda(marco, {EscritorTransfRecebida});
    // Records are 36 wide: two 6-digit units, a 2-character kind and sign, a 16-character amount
    // and 6 more characters.
    const QStringList r = registros(u"TransfRecebida.txt"_s, 36);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.contains(u"201045201046"_s u"91"_s u"0000000021000,00"_s u"000000"_s));
    EXPECT_TRUE(r.contains(u"201045201046"_s u"82"_s u"-000000001000,00"_s u"000000"_s))
        << "a negative transfer to an entity not of type 2: kind 8, sign code 2";
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(Transferencias, grantedTransfersAreAlwaysWrittenPositive)
{
    // A negative transfer from entity 1 to entity 2. The granted file writes its amount unsigned,
    // as 300,00.
    transferencia(19010, 1, 2, u"12345-6"_s, u"34567-8"_s, u"-300.00"_s);
    roda(marco, {EscritorTransfConcedida});
    const QStringList r = registros(u"TransfConcedida.txt"_s, 36);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.contains(u"201045201046"_s u"91"_s u"0000000020000,00"_s u"000000"_s));
    EXPECT_TRUE(r.contains(u"201045201046"_s u"81"_s u"0000000000300,00"_s u"000000"_s));
}

TEST_F(Transferencias, theTypedManagingUnitReachesTheQueryAsABoundNumber)
{
    // The values are set directly instead of through a full run, so only the query is built and
    // executed.
    ValoresExecucao &v = inst.modulo->Valores;
    v.exercicio = u"2019"_s;
    v.periodoInicial = u"'01.03.2019'"_s;
    v.periodoFinal = u"'31.03.2019'"_s;
    // The unit text includes SQL. Neither part may appear in the query text, which shows the unit
    // is passed as a parameter.
    v.unidadeGestora = u"201045) OR (1=1"_s;
    for (auto escritor : {EscritorTransfRecebida, EscritorTransfConcedida}) {
        const ConsultaSQL c = escritor().consulta(*inst.modulo);
        EXPECT_FALSE(c.sql().contains(u"201045"_s));
        EXPECT_FALSE(c.sql().contains(u"1=1"_s));
        // The query runs in the module's own connection and active transaction, with the parameter
        // values the writer returned.
        fb::Statement consulta(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), c.sql());
        consulta.setParameters(c.valores());
        consulta.execute();
        // The loop fails only if a row of another unit comes back; with no rows it asserts
        // nothing.
        while (consulta.fetch())
            EXPECT_EQ(consulta.value(0).toInt64(), 201046) << "only the transfers of unit 201045";
    }
}

TEST_F(Transferencias, transfersWithoutEntityOrBankAccountAreRejectedNotDropped)
{
    // Entity 99 and entity 98 do not exist, and transfer 19011 points at an account that does not
    // exist. Each is reported by its ID.
    transferencia(19010, 99, 1, u"34567-8"_s, u"12345-6"_s, u"10.00"_s);
    transferencia(19011, 2, 1, u"34567-8"_s, u"NAOEXISTE"_s, u"20.00"_s);
    transferencia(19012, 1, 98, u"12345-6"_s, u"34567-8"_s, u"30.00"_s);
    roda(marco, {EscritorTransfRecebida, EscritorTransfConcedida});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"TRANSFERENCIAS|TRANSFERENCIA 19010|ENTIDADE DA TRANSFERENCIA NAO CADASTRADA"_s));
    EXPECT_TRUE(e.contains(u"TRANSFERENCIAS|TRANSFERENCIA 19011|CONTA BANCARIA DA TRANSFERENCIA NAO CADASTRADA"_s));
    EXPECT_TRUE(e.contains(u"TRANSFERENCIAS|TRANSFERENCIA 19012|ENTIDADE DA TRANSFERENCIA NAO CADASTRADA"_s));
    // A rejected file is removed for both the received and the granted kind.
    EXPECT_FALSE(existe(u"TransfRecebida.txt"_s));
    EXPECT_FALSE(existe(u"TransfConcedida.txt"_s));
}

} // namespace
