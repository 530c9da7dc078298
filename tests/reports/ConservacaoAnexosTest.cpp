// The annexes' money against the database: March 2019 of the demo with the
// awkward rows of linhas_dificeis.sql (commitments of earlier years in the
// same months, partners missing from their registers, a NULL extra-budget
// mark, two entities). Each total an annex prints, or for the quadros the sum
// of the rows they print, equals a plain sum of the base tables over the
// exercise's period and the entity, read without the annex's joins and marks.

#include "BancoDemo.h"

#include "reports/annexes/ConsultasQuadros.h"
#include "reports/annexes/LeituraRelatorio.h"
#include "reports/annexes/TdmAnexo.h"
#include "reports/annexes/TdmAnexoDecretos.h"

#include <QRegularExpression>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The demo with the awkward rows, one database for the suite.
class BancoDificil : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!banco) {
            banco = new testsupport::TempDatabase(
                scriptsDemo() << QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/reports/linhas_dificeis.sql"));
            conexao = new fb::Connection(banco->connect());
        }
    }

    static inline testsupport::TempDatabase *banco = nullptr;
    static inline fb::Connection *conexao = nullptr;
};

using Impresso = std::function<QString(fb::Connection &, int empresa)>;

/// The `posicao`-th amount after the last `rotulo` of an annex's last page.
Impresso totalAnexo(Anexo anexo, const QString &rotulo, int posicao)
{
    return [=](fb::Connection &c, int empresa) {
        const auto documento = TdmAnexo(anexo, c).Monta(marco(empresa));
        if (!documento)
            return u"(vazio)"_s;
        return depoisDe(*documento, documento->pageCount() - 1, rotulo, posicao + 1).value(posicao);
    };
}

/// The amount article 1 of decree 12 opens.
Impresso creditoDoDecreto()
{
    return [](fb::Connection &c, int) {
        const auto documento = TdmAnexoDecretos(c).Monta(marco());
        for (int pagina = 0; documento && pagina < documento->pageCount(); ++pagina) {
            const QString texto = textos(*documento, pagina);
            if (texto.contains(u"DECRETO Nº 12 ,"_s))
                return QRegularExpression(u"importância de R\\$ *([0-9.,]+)"_s).match(texto).captured(1);
        }
        return u"(sem decreto)"_s;
    };
}

/// The sum of some columns over the rows a quadro prints.
Impresso somaQuadro(Quadro quadro, const QStringList &colunas)
{
    return [=](fb::Connection &c, int empresa) {
        const TabelaLinhas tabela = LeConsulta(c, ConsultaQuadro(quadro, {QDate(), QDate(), 3, empresa, 2019}));
        text::Decimal soma;
        for (const auto &linha : tabela.linhas)
            for (const QString &coluna : colunas)
                soma += linha[std::size_t(tabela.coluna(coluna))].toDecimal();
        return dinheiro(fb::Value(soma));
    };
}

const QString exercicio = u" BETWEEN '01.01.2019' AND '31.03.2019'"_s;
const QString marco2019 = u" BETWEEN '01.03.2019' AND '31.03.2019'"_s;

/// What is still to pay at the month's end of the commitments `E` chosen by
/// `conjunto`: each commitment, its reinforcements and cancellations, less
/// its payments.
QString aPagar(const QString &conjunto)
{
    const QString escolhidos = u"(SELECT E.PKEMP FROM DESPES E WHERE "_s + conjunto + u")"_s;
    return u"SELECT (SELECT SUM(E.VADEM) FROM DESPES E WHERE "_s + conjunto
           + u") + (SELECT COALESCE(SUM(Z.VADEM), 0) FROM DESPES Z WHERE Z.DATAE <= '31.03.2019' AND Z.PKEMPA IN "_s
           + escolhidos
           + u") - (SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= '31.03.2019' AND "
             "P.PKEMP IN "_s
           + escolhidos + u") FROM RDB$DATABASE"_s;
}

/// The extra-budget revenue of the accounts of the ledger.
QString receitaExtra(const QString &periodo)
{
    return u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA JOIN EXTRA X ON "
           "X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'S' AND R.DTLAN"_s
           + periodo + u"%1"_s;
}

/// The sum of a column of the requisition items of March 2019 by kind.
QString requisicoes(const QString &coluna, const QString &condicao)
{
    return u"SELECT SUM("_s + coluna
           + u") FROM ICADREQ I JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI JOIN CADEST P ON P.CADPRO = I.CADPRO WHERE "
             "R.DTLAN"_s
           + marco2019 + condicao + u"%1"_s;
}

struct CasoConservacao {
    const char *nome;
    Impresso impresso;
    int empresa;
    QString fonte;          ///< the plain sum; %1 is the entity condition
    QString colunaEntidade; ///< the column the entity condition reads
};

std::vector<CasoConservacao> casos()
{
    // The budget expenditure of the exercise; the commitments issued are its positive rows.
    const QString despesa = u"SELECT SUM(A.VADEM) FROM DESPES A WHERE A.DATAE"_s + exercicio
                            + u" AND A.FICHA IN (SELECT FICHA FROM DESDIS WHERE EXTRA IS DISTINCT FROM 'S'%1)"_s;
    const QString empenhos = despesa + u" AND A.VADEM > 0"_s;
    const QString restosExercicio = aPagar(u"E.PKEMPA IS NULL AND E.VADEM > 0 AND E.DATAE"_s + exercicio
                                           + u" AND E.FICHA IN (SELECT FICHA FROM DESDIS WHERE EXTRA IS DISTINCT "
                                             "FROM 'S'%1)"_s);
    const QString restosTodos =
        aPagar(u"E.PKEMPA IS NULL AND E.VADEM > 0 AND E.DATAE <= '31.03.2019' AND E.FICHA IN (SELECT FICHA FROM "
               "DESDIS WHERE (EXTRA IS DISTINCT FROM 'S' OR BALCO LIKE '3211%')%1)"_s);
    const QString bens =
        u"SELECT SUM(X.VALOR_MOV) FROM PT_MOVBEM X WHERE X.DATA_MOV <= '31.03.2019' AND EXISTS (SELECT 1 FROM "
        "PT_MOVBEM A WHERE A.CODIGO_PAT_MOV = X.CODIGO_PAT_MOV AND A.TIPO_MOV = 'A' AND A.DATA_MOV"_s
        + marco2019
        + u") AND NOT EXISTS (SELECT 1 FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = X.CODIGO_PAT_MOV AND B.TIPO_MOV = "
          "'B' AND B.DATA_MOV"_s
        + marco2019 + u")%1"_s;
    const QString saldoExtra =
        u"SELECT (SELECT SUM(COALESCE(X.SALDO_INICIAL, 0)) FROM EXTRA X WHERE 1 = 1%1) + ("_s
        + receitaExtra(u" <= '31.03.2019'"_s)
        + u") - (SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN "
          "DESDIS D ON D.FICHA = E.FICHA JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE "
          "D.EXTRA = 'S' AND P.DTLAN <= '31.03.2019'%1) FROM RDB$DATABASE"_s;
    const QString saidas = u" AND R.SAID = 'S' AND I.PLACA IS NOT NULL AND I.KM > 0 AND P.TIPOPRO "_s;
    const QString compras = u" AND R.ENTR = 'S' AND P.TIPOPRO = 'C'"_s;
    return {
        {"annexICommitted", totalAnexo(Anexo::I, u"TOTAL GERAL"_s, 0), 0, empenhos, u"EMPRESA"_s},
        {"annexICommittedEntity1", totalAnexo(Anexo::I, u"TOTAL GERAL"_s, 0), 1, empenhos, u"EMPRESA"_s},
        {"annexICommittedEntity2", totalAnexo(Anexo::I, u"TOTAL GERAL"_s, 0), 2, empenhos, u"EMPRESA"_s},
        {"annexIIStillToPay", totalAnexo(Anexo::II, u"Total Geral"_s, 0), 0, restosExercicio, u"EMPRESA"_s},
        {"annexIIStillToPayEntity2", totalAnexo(Anexo::II, u"Total Geral"_s, 0), 2, restosExercicio, u"EMPRESA"_s},
        {"annexIIIStillToPayEveryYear", totalAnexo(Anexo::III, u"Total Geral"_s, 0), 0, restosTodos, u"EMPRESA"_s},
        {"annexIIIBalanceEveryYear", totalAnexo(Anexo::III, u"Total Geral"_s, 4), 0, restosTodos, u"EMPRESA"_s},
        {"annexIVAssets", totalAnexo(Anexo::IV, u"TOTAL GERAL"_s, 0), 0, bens, QString()},
        {"annexVExpenditure", totalAnexo(Anexo::V, u"TOTAL"_s, 3), 0, despesa, u"EMPRESA"_s},
        {"annexVExpenditureEntity2", totalAnexo(Anexo::V, u"TOTAL"_s, 3), 2, despesa, u"EMPRESA"_s},
        {"annexVIClosingBalance", totalAnexo(Anexo::VI, u"TOTAL"_s, 3), 0, saldoExtra, u"X.EMPRESA"_s},
        {"annexVIIReceipts", totalAnexo(Anexo::VII, u"TOTAL"_s, 1), 0, receitaExtra(marco2019), u"X.EMPRESA"_s},
        {"annexVIIIDecreeCredit", creditoDoDecreto(), 0,
         u"SELECT SUM(VALOR) FROM DESALD WHERE DECRETO = '12' AND VALOR > 0%1"_s, QString()},
        {"quadroIPartsAndServices",
         somaQuadro(Quadro::I, {u"PNEUS_SUBSTITUIDOS"_s, u"PECAS_APLICADAS"_s, u"SERVICO_REALIZADOS"_s}), 0,
         requisicoes(u"I.VATO2"_s, saidas + u"IN ('N', 'E', 'S')"_s), u"I.EMPRESA"_s},
        {"quadroIIFuelSupplied", somaQuadro(Quadro::II, {u"QTD_ABASTECIDA"_s}), 0,
         requisicoes(u"I.QUAN2"_s, saidas + u"= 'C'"_s), u"I.EMPRESA"_s},
        {"quadroIIIFuelBought", somaQuadro(Quadro::III, {u"VALOR"_s}), 0, requisicoes(u"I.VATO1"_s, compras),
         u"I.EMPRESA"_s},
        {"quadroIIIFuelBoughtEntity1", somaQuadro(Quadro::III, {u"VALOR"_s}), 1, requisicoes(u"I.VATO1"_s, compras),
         u"I.EMPRESA"_s},
    };
}

class ConservacaoAnexos : public BancoDificil, public ::testing::WithParamInterface<CasoConservacao> {};

TEST_P(ConservacaoAnexos, printedTotalEqualsThePlainSum)
{
    const CasoConservacao &caso = GetParam();
    const QString entidade =
        caso.empresa == 0 ? QString() : u" AND "_s + caso.colunaEntidade + u" = "_s + QString::number(caso.empresa);
    const QString fonte = caso.fonte.arg(entidade);
    const std::optional<fb::Value> esperado = fb::Statement::queryScalar(*conexao, nullptr, fonte);
    ASSERT_TRUE(esperado.has_value()) << fonte.toStdString();
    EXPECT_EQ(caso.impresso(*conexao, caso.empresa), dinheiro(*esperado)) << fonte.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Marco2019, ConservacaoAnexos, ::testing::ValuesIn(casos()),
                         [](const auto &info) { return std::string(info.param.nome); });

using LinhasDificeis = BancoDificil;

TEST_F(LinhasDificeis, aMissingPartnerLeavesItsNameBlankAndTheRowListed)
{
    const auto documento = TdmAnexo(Anexo::I, *conexao).Monta(marco());
    ASSERT_TRUE(documento);
    QStringList todas;
    for (int pagina = 0; pagina < documento->pageCount(); ++pagina)
        todas << documento->pageTexts(pagina);
    for (QString &texto : todas)
        texto = texto.trimmed();
    // The commitment of the creditor missing from the register, and none of 2017 or 2018.
    EXPECT_TRUE(todas.contains(u"9103"_s));
    EXPECT_TRUE(todas.contains(u"9105"_s));
    for (const QString &anterior : {u"9101"_s, u"9102"_s, u"9106"_s})
        EXPECT_FALSE(todas.contains(anterior)) << anterior.toStdString();
}

TEST_F(LinhasDificeis, aMovementWithoutAKindOfCoverHasACoverLineOfItsOwn)
{
    const auto documento = TdmAnexoDecretos(*conexao).Monta(marco());
    ASSERT_TRUE(documento);
    bool achou = false;
    for (int pagina = 0; pagina < documento->pageCount(); ++pagina)
        if (textos(*documento, pagina).contains(u"DECRETO Nº 13 ,"_s))
            achou = documento->pageTexts(pagina).contains(u"-250,00"_s);
    EXPECT_TRUE(achou);
}

} // namespace
