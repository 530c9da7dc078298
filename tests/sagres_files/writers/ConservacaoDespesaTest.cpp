// Every amount of the liquidation, payment and retention files once: March of
// the demo with the awkward rows, per entity, the records written (rejected
// or not) against a plain sum of the source rows, in total and under the keys
// the court files them by; then the cases that used to lose, double or
// misplace an amount.
#include "tests/sagres_files/writers/Conservacao.h"

#include "core/helpers/Formatadores.h"
#include "platform/fb/Statement.h"
#include "sagres_files/writers/EscritoresLiquidacao.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRetencao.h"

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Each query splices this text right after a date column such as A.DATAE or A.DTLAN, so its
// leading and trailing blanks keep the SQL words apart; the range is March 2019, inclusive at both
// ends.
const QString marco = u" BETWEEN '01.03.2019' AND '31.03.2019' "_s;
// The IS NULL branch is needed because NOT LIKE on a NULL BALCO is not true, so without it an
// allocation with no account would drop out of the sum.
const QString naoRestos = u" AND (C.BALCO IS NULL OR C.BALCO NOT LIKE '3211%') "_s;

// Builds the source query for liquidations dated in March, excluding the allocations marked EXTRA
// = 'S' (IS DISTINCT FROM keeps NULL) and those of a 3211 account. `soma` is the selected
// expression. `condicao` must begin with " AND". The entity is the query's only parameter.
QString liquidacoes(const QString &soma, const QString &condicao)
{
    return u"SELECT "_s + soma
           + u" FROM DESSUB A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.DATAE"_s
           + marco + u" AND C.EXTRA IS DISTINCT FROM 'S'"_s + naoRestos + condicao + u" AND C.EMPRESA = ?"_s;
}
// Builds the payment splits of March with no EXTRA or account filter of its own: the caller's
// condition chooses between current and carried-over payments and between positive amounts and
// reversals.
QString pagamentos(const QString &soma, const QString &condicao)
{
    return u"SELECT "_s + soma
           + u" FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN"_s
           + marco + condicao + u" AND C.EMPRESA = ?"_s;
}
// The inner joins leave out any retention whose commitment or allocation is not registered. Only
// the carried-over retention files use this query.
QString retencoes(const QString &soma, const QString &condicao)
{
    return u"SELECT "_s + soma
           + u" FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN"_s
           + marco + condicao + u" AND C.EMPRESA = ?"_s;
}
/// The year's retentions: the entries naming a commitment, one not
/// registered under the entity of its revenue allocation.
QString retencoesDoAno(const QString &colunas, const QString &condicao)
{
    // The LEFT joins keep a retention whose PKEMP names no registered commitment. Its entity then
    // comes from the revenue allocation through the COALESCE. With C missing, C.EXTRA is NULL, so
    // the EXTRA filter still lets the row through. DESSUB is matched on both PKEMP and NUMSUB to
    // reach NUMSUBA.
    return u"SELECT "_s + colunas
           + u" FROM RECEIT A JOIN RECDIS D ON D.FICHA = A.FICHA LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP "
             u"LEFT JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
             u"WHERE A.PKEMP IS NOT NULL AND A.DTLAN"_s
           + marco + condicao + u" AND C.EXTRA IS DISTINCT FROM 'S' AND COALESCE(C.EMPRESA, D.EMPRESA) = ?"_s;
}

/// A key the court reads in a file beside the entity, where the record
/// carries its fields, and the source rows under it: a query whose first
/// columns are the key's fields (as the record's number fields carry them)
/// and whose last is the amount, the entity bound.
struct PorChave {
    // The (start, width) of each key field in the record, in the same order as the query's leading
    // columns.
    std::vector<std::pair<int, int>> campos;
    // A query whose leading columns form the key and whose last column is the amount, with the
    // entity bound as its only parameter.
    QString fonte;
};

/// One file of the families: its record, where its amount lies, what keys a
/// source row, the plain sum of its source rows for an entity and, for the
/// files whose money the court files under a key of its own, that key.
struct Familia {
    DescricaoEscritor (*escritor)();
    QString arquivo;
    int largura;
    int valor; ///< the amount's position (16 characters)
    // The places whose joined text identifies one source row for semChaveRepetida; a single range
    // such as {0, 158} takes the whole record before the amount.
    std::vector<std::pair<int, int>> chave;
    // Returns a single sum for the entity; somaFonte reads NULL, meaning no row, as zero.
    QString fonte;
    // An empty `fonte` here means the file gets no by-key comparison, which the test checks before
    // comparing.
    PorChave porChave = {};
};

// A reversal row holds a negative VADEM, so the negated sum is the positive amount that the
// reversal files carry.
const QString positivo = u"SUM(A.VADEM)"_s;
const QString estornado = u"-SUM(A.VADEM)"_s;
const QString restos = u" AND C.BALCO LIKE '3211%'"_s;
// This range of allocation numbers marks the carried-over liquidations, which the liquidation
// families select by allocation number rather than by account.
const QString fichaRestos = u" AND B.FICHA BETWEEN 8000 AND 8999"_s;

// A reversal under the liquidation its entry names, or the one that
// liquidation reverses; "1" when it names none.
const PorChave estornoPorLiquidacao{
    {{15, 7}, {22, 7}}, retencoesDoAno(u"B.NEMPG, COALESCE(S.NUMSUBA, A.NUMSUB, 1), -A.VAREC"_s, u" AND A.VAREC < 0"_s)};
// A payment under its commitment, account (zeros for cash) and its own
// cheque; a share withheld under the first cheque its order paid from that
// account that day to the same liquidation, else to the same commitment,
// else to any.
QString primeiroChequeDaOrdem(const QString &mesmo)
{
    // This correlated subquery yields the lowest cheque text among the positive splits of the same
    // order and sequence, on the same account and day, leaving out the withheld rows themselves.
    // `mesmo` narrows it further. When no row matches, MIN yields NULL, so the enclosing COALESCE
    // falls through to the next, wider level.
    return u"(SELECT MIN(Q.CHEQN) FROM RATEIO_PAGAMENTO Q WHERE Q.ORDPG = A.ORDPG AND Q.ORDPGSEQ = A.ORDPGSEQ "
           u"AND Q.CONTA = A.CONTA AND Q.DTLAN = A.DTLAN AND Q.VALOR > 0 AND Q.CHEQN <> 'DESCONTO'"_s
           + mesmo + u")"_s;
}
// The key is commitment (15,7), account (53,13) and cheque (75,6). A 3111 account is written as
// '0', and campoNumero turns that into a field of zeros. A withheld split takes the first cheque
// of its liquidation, else of its commitment, else of the whole order, and '0' when none of these
// exists.
const PorChave restosPorContaECheque{
    {{15, 7}, {53, 13}, {75, 6}},
    u"SELECT A.NEMPG, CASE WHEN D.BALCO LIKE '3111%' THEN '0' ELSE A.CONTA END, "
    u"COALESCE(CASE WHEN A.CHEQN = 'DESCONTO' THEN COALESCE("_s
        + primeiroChequeDaOrdem(u" AND Q.PKEMP = A.PKEMP AND Q.NUMSUB = A.NUMSUB"_s) + u", "_s
        + primeiroChequeDaOrdem(u" AND Q.PKEMP = A.PKEMP"_s) + u", "_s + primeiroChequeDaOrdem(QString())
        + u") ELSE A.CHEQN END, '0'), A.VALOR FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
          u"JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESCON D ON D.CONTA = A.CONTA WHERE A.DTLAN"_s
        + marco + u" AND A.VALOR > 0 AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.EMPRESA = ?"_s};

// There are twelve families, one for each writer rodaMarco runs. Each names its record width, the
// 16-character amount position and the query whose plain sum must equal what the records carry.
const std::vector<Familia> familias = {
    {EscritorLiquidacao, u"Liquidacao.txt"_s, 166, 134, {{0, 15}, {15, 7}, {22, 7}},
     liquidacoes(positivo, u" AND A.VADEM > 0"_s)},
    {EscritorEstornoLiquidacao, u"EstornoLiquidacao.txt"_s, 186, 164, {{0, 36}},
     liquidacoes(estornado, u" AND A.VADEM < 0"_s)},
    {EscritorLiquidacaoRestos, u"LiquidacaoRestos.txt"_s, 156, 134, {{0, 29}},
     liquidacoes(positivo, u" AND A.VADEM > 0"_s + fichaRestos)},
    {EscritorEstornoLiquidacaoRestos, u"EstornoLiquidacaoRestos.txt"_s, 179, 157, {{0, 29}},
     liquidacoes(estornado, u" AND A.VADEM < 0"_s + fichaRestos)},
    {EscritorPagamentos, u"Pagamentos.txt"_s, 125, 37, {{0, 15}, {15, 7}, {22, 15}, {53, 28}},
     pagamentos(u"SUM(A.VALOR)"_s, u" AND A.VALOR > 0 AND C.EXTRA IS DISTINCT FROM 'S' AND B.VADEM > 0"_s)},
    {EscritorEstornoPagamento, u"EstornoPagamento.txt"_s, 180, 158, {{0, 158}},
     pagamentos(u"-SUM(A.VALOR)"_s, u" AND A.VALOR < 0 AND C.EXTRA IS DISTINCT FROM 'S'"_s + naoRestos)},
    {EscritorPagamentosRestos, u"PagamentosRestos.txt"_s, 125, 37, {{0, 15}, {15, 7}, {22, 7}, {29, 8}, {53, 28}},
     pagamentos(u"SUM(A.VALOR)"_s, u" AND A.VALOR > 0 AND C.EXTRA = 'S'"_s + restos), restosPorContaECheque},
    {EscritorEstornoPagamentoRestos, u"EstornoPagamentoRestos.txt"_s, 187, 165, {{0, 165}},
     pagamentos(u"-SUM(A.VALOR)"_s, u" AND A.VALOR < 0"_s + restos)},
    {EscritorRetencao, u"Retencao.txt"_s, 52, 29, {{0, 15}, {15, 7}, {22, 7}, {45, 1}},
     retencoesDoAno(u"SUM(A.VAREC)"_s, u" AND A.VAREC > 0"_s)},
    {EscritorEstornoRetencao, u"EstornoRetencao.txt"_s, 59, 37, {{0, 15}, {15, 7}, {22, 15}},
     retencoesDoAno(u"-SUM(A.VAREC)"_s, u" AND A.VAREC < 0"_s), estornoPorLiquidacao},
    // One record per retention: two alike would be one written twice.
    {EscritorRetencaoRestos, u"RetencaoRestos.txt"_s, 52, 29, {{0, 52}},
     retencoes(u"SUM(A.VAREC)"_s, u" AND A.VAREC > 0"_s + restos)},
    {EscritorEstornoRetencaoRestos, u"EstornoRetencaoRestos.txt"_s, 187, 165, {{0, 37}},
     retencoes(u"-SUM(A.VAREC)"_s, u" AND A.VAREC < 0"_s + restos)},
};

// The entity number and managing unit typed on the screen; each entity runs separately.
struct Entidade {
    int empresa;
    QString unidade;
};
const std::vector<Entidade> entidades = {{1, u"201045"_s}, {2, u"201046"_s}};

class ConservacaoDespesa : public Conservacao {
protected:
    void rodaMarco(const Entidade &e)
    {
        rodaEntidade(3, QString::number(e.empresa), e.unidade,
                     {EscritorLiquidacao, EscritorEstornoLiquidacao, EscritorLiquidacaoRestos,
                      EscritorEstornoLiquidacaoRestos, EscritorPagamentos, EscritorEstornoPagamento,
                      EscritorPagamentosRestos, EscritorEstornoPagamentoRestos, EscritorRetencao,
                      EscritorEstornoRetencao, EscritorRetencaoRestos, EscritorEstornoRetencaoRestos});
    }
    /// A value as a record's number field carries it; a key missing (NULL)
    /// is written blank, its row rejected.
    static QString campoNumero(const fb::Value &valor, int largura)
    {
        // Trimmed first, so blanks a fixed-length column carries don't reach the field. A NULL
        // becomes `largura` blanks, the same text a rejected record leaves.
        return valor.isNull() ? QString(largura, u' ') : NumeroTamanhoFixo(valor.toString().trimmed(), largura);
    }
    // Sums the last column under a key made of the leading columns, each padded to its record
    // width and joined with '|'. Rows sharing a key add up. std::map keeps the keys sorted, so the
    // result lines compare one for one with escritoPorChave's.
    QStringList fontePorChave(const PorChave &p, int empresa)
    {
        std::map<QString, text::Decimal> somas;
        for (const auto &linha : linhasFonte(p.fonte, empresa)) {
            QString chave;
            for (size_t i = 0; i < p.campos.size(); ++i)
                chave += campoNumero(linha[i], p.campos[i].second) + u'|';
            somas[chave] += linha.back().toDecimal();
        }
        return porChave(somas);
    }
    // Groups the records the same way, taking the key text straight from the record. A record
    // whose amount does not parse adds a failure through valorCampo and counts as the default
    // Decimal.
    static QStringList escritoPorChave(const QStringList &registros, const PorChave &p, int valor)
    {
        std::map<QString, text::Decimal> somas;
        for (const QString &r : registros) {
            QString chave;
            for (const auto &[inicio, largura] : p.campos)
                chave += r.mid(inicio, largura) + u'|';
            somas[chave] += valorCampo(r, valor, 16);
        }
        return porChave(somas);
    }
    /// The error log's rows as "TIPO|ID|ERRO|SOLUCAO".
    QStringList errosComSolucao()
    {
        QStringList r;
        data::DataSet &ds = inst.modulo->cdsXML_Erros;
        // Every field is trimmed, so the padding of the log's fixed-width fields never enters the
        // comparison.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList campos;
            for (const char *c : {"TIPO", "ID", "ERRO", "SOLUCAO"})
                campos << ds.fieldByName(QString::fromLatin1(c)).asString().trimmed();
            r << campos.join(u'|');
        }
        return r;
    }
};

// For each entity and each family, the records' amounts, rejected rows included, must equal the
// source sum. No key may repeat, and where a family defines a key, the sums per key must match the
// source's sums per key.
TEST_F(ConservacaoDespesa, everyAmountOfTheMonthIsWrittenOrRejectedOnceInEachFileOfEachEntity)
{
    for (const Entidade &e : entidades) {
        // A fresh data module and screen for each entity, so nothing from the previous entity's
        // run remains in the error log or the captured records.
        inst.criaModulo();
        rodaMarco(e);
        for (const Familia &f : familias) {
            SCOPED_TRACE(f.arquivo.toStdString() + " of entity " + std::to_string(e.empresa));
            const QStringList r = registrosGerados(f.arquivo, f.largura);
            const text::Decimal escrito = somaCampo(r, f.valor, 16);
            // The entity is bound as a 64-bit integer to the query's single '?'.
            const text::Decimal fonte = somaFonte(f.fonte, {fb::Value(std::int64_t(e.empresa))});
            EXPECT_TRUE(escrito == fonte) << "source " << fonte.toString().toStdString()
                                          << ", written, rejected or not, " << escrito.toString().toStdString();
            semChaveRepetida(r, f.chave, f.arquivo.toLatin1().constData());
            if (!f.porChave.fonte.isEmpty()) {
                EXPECT_EQ(escritoPorChave(r, f.porChave, f.valor).join(u'\n').toStdString(),
                          fontePorChave(f.porChave, e.empresa).join(u'\n').toStdString())
                    << "written, rejected or not, by key against the source rows by key";
            }
        }
    }
}

// Three retentions of 150.00 on one commitment against two withheld shares of 150.00 must give two
// records naming orders and one naming "0000000".
TEST_F(ConservacaoDespesa, aCarriedOverRetentionNamesAnOrderWhoseWithheldShareNoOtherRetentionTook)
{
    // By commitment and amount: the retentions, the orders' withheld shares
    // and the records naming each order. Each share serves one retention, and
    // a retention names no order ("0000000") only when every share is taken.
    const QString restosDoMes = u" AND A.DTLAN"_s + marco + u" AND C.BALCO LIKE '3211%' AND C.EMPRESA = ?"_s;
    for (const Entidade &e : entidades) {
        SCOPED_TRACE("entity " + std::to_string(e.empresa));
        inst.criaModulo();
        rodaEntidade(3, QString::number(e.empresa), e.unidade, {EscritorRetencaoRestos});
        // The commitment as its 7-character field plus the amount's text, so keys from the source
        // rows and keys read from the records compare equal.
        const auto chave = [](const QString &empenho, const text::Decimal &valor) {
            return empenho + u'|' + valor.toString();
        };
        std::map<QString, int> retencoes, cotas, nomeadas;
        std::map<QString, std::map<QString, int>> cotasDaOrdem, registrosDaOrdem;
        for (const auto &l : linhasFonte(u"SELECT B.NEMPG, A.VAREC FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                         u"JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.VAREC > 0"_s + restosDoMes,
                                         e.empresa))
            ++retencoes[chave(campoNumero(l[0], 7), l[1].toDecimal())];
        for (const auto &l : linhasFonte(u"SELECT B.NEMPG, A.VALOR, A.ORDPGSEQ FROM RATEIO_PAGAMENTO A JOIN DESPES B "
                                         u"ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
                                         u"WHERE A.CHEQN = 'DESCONTO'"_s + restosDoMes,
                                         e.empresa)) {
            const QString k = chave(campoNumero(l[0], 7), l[1].toDecimal());
            ++cotas[k];
            ++cotasDaOrdem[k][campoNumero(l[2], 7)];
        }
        for (const QString &r : registrosGerados(u"RetencaoRestos.txt"_s, 52)) {
            const QString k = chave(r.mid(15, 7), valorCampo(r, 29, 16));
            const QString ordem = r.mid(22, 7);
            // A record without an order counts toward no share.
            if (ordem == u"0000000"_s)
                continue;
            ++nomeadas[k];
            // operator[] makes missing entries zero, so a record naming an order with no withheld
            // share of that key fails here at once.
            EXPECT_LE(++registrosDaOrdem[k][ordem], cotasDaOrdem[k][ordem])
                << "order " << ordem.toStdString() << " named by more retentions of " << k.toStdString()
                << " than it has shares withheld";
        }
        // nomeadas[k] is zero for a key no record named, which then fails only if shares existed.
        for (const auto &[k, n] : retencoes)
            EXPECT_EQ(nomeadas[k], std::min(n, cotas[k])) << k.toStdString() << ": retentions naming an order";
    }
}

TEST_F(ConservacaoDespesa, aPaymentSumsTheSplitsOfItsChequeOverTheAccountsDetails)
{
    rodaMarco(entidades[0]);
    // Builds the whole 125-character record: fixed fields up to position 37, the amount (37, 16),
    // the fixed text from 53, the cheque (75, 6), then zeros and fixed fields out to 125.
    const auto registro = [](const QString &valor, const QString &cheque) {
        return u"201045"_s u"2019"_s u"02020"_s u"0000900"_s u"0000001"_s u"10032019"_s + valor
               + u"0000000009001"_s u"009001"_s u"001"_s + cheque + QString(33, u'0') + u"1001"_s u"1"_s u"000000"_s;
    };
    // doEmpenho sorts whole records, and they first differ at the amount, so 1,000.00 comes before
    // 6,800.00 (3,000 + 3,000 + 800).
    EXPECT_EQ(doEmpenho(u"Pagamentos.txt"_s, 125, u"0000900"_s, u"10032019"_s).join(u'\n').toStdString(),
              (QStringList{registro(u"0000000001000,00"_s, u"000902"_s), registro(u"0000000006800,00"_s, u"000901"_s)})
                  .join(u'\n')
                  .toStdString())
        << "3,000.00 on each of two details and the 800.00 withheld, on the first cheque";

    inst.criaModulo();
    rodaMarco(entidades[1]);
    // The second entity's commitment 903 must come out as one record carrying 4,830.00 and cheque
    // 000905.
    const QStringList saude = doEmpenho(u"Pagamentos.txt"_s, 125, u"0000903"_s);
    ASSERT_EQ(saude.size(), 1) << saude.join(u'\n').toStdString();
    EXPECT_EQ(saude[0].mid(37, 16) + saude[0].mid(75, 6), u"0000000004830,00000905"_s);
}

TEST_F(ConservacaoDespesa, aSameDayReversalNeitherTakesTheShareWithheldNorAppearsAsAPayment)
{
    rodaMarco(entidades[0]);
    // No payment record of commitment 900 carries cheque 000900, and the reversal appears once,
    // with 400.00 at its amount position 158.
    for (const QString &r : doEmpenho(u"Pagamentos.txt"_s, 125, u"0000900"_s))
        EXPECT_NE(r.mid(75, 6), u"000900"_s) << r.toStdString();
    const QStringList estorno = doEmpenho(u"EstornoPagamento.txt"_s, 180, u"0000900"_s);
    ASSERT_EQ(estorno.size(), 1);
    EXPECT_EQ(estorno[0].mid(158, 16), u"0000000000400,00"_s);
}

TEST_F(ConservacaoDespesa, aShareWithheldOnADayWithoutChequeIsRejectedRatherThanDropped)
{
    rodaMarco(entidades[0]);
    // The 25 March record alone: liquidation 1, 50.00 and a cheque field of zeros, since that day
    // had no cheque.
    const QStringList dia = doEmpenho(u"Pagamentos.txt"_s, 125, u"0000900"_s, u"25032019"_s);
    ASSERT_EQ(dia.size(), 1);
    // The only record of liquidation 900/1 without cheque: the one the log
    // rejects, for that reason alone.
    EXPECT_EQ(dia[0].mid(22, 7) + dia[0].mid(37, 16) + dia[0].mid(75, 6),
              u"0000001"_s u"0000000000050,00"_s u"000000"_s);
    EXPECT_TRUE(erros().contains(u"PAGAMENTOS|DESCONTO: 900/1|VALOR RETIDO (DESCONTO) SEM CHEQUE DE PAGAMENTO DA LIQUIDAÇÃO NO MESMO DIA"_s))
        << erros().join(u'\n').toStdString();
    // The text DESCONTO must not be reported as a cheque number longer than its field.
    EXPECT_TRUE(erros().filter(u"VALOR DESCONTO"_s).isEmpty()) << "no cheque number too long" << erros().join(u'\n').toStdString();
}

TEST_F(ConservacaoDespesa, aCarriedOverSplitOfNoLiquidationIsPaidAndOneWithoutCourtSourceIsRejected)
{
    rodaMarco(entidades[0]);
    const QStringList r = doEmpenho(u"PagamentosRestos.txt"_s, 125, u"0000950"_s);
    ASSERT_EQ(r.size(), 2) << r.join(u'\n').toStdString();
    // Records sort by position 22, so r[0] is 950's and r[1] is 951's; the field at 114 holds 1001
    // for the first and 9999 for the second.
    EXPECT_EQ(r[0].mid(22, 7) + r[0].mid(37, 16) + r[0].mid(75, 6) + r[0].mid(114, 4),
              u"0000950"_s u"0000000001500,00"_s u"000950"_s u"1001"_s)
        << "1,000.00 of the liquidation, 400.00 of none, 100.00 withheld";
    EXPECT_EQ(r[1].mid(22, 7) + r[1].mid(37, 16) + r[1].mid(114, 4), u"0000951"_s u"0000000000700,00"_s u"9999"_s);
    EXPECT_TRUE(erros().contains(u"PAGAMENTOS RESTOS|EMPENHO: 950|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(ConservacaoDespesa, aPaymentOfAUnitMissingFromTheRegisterIsRejectedNamingTheUnit)
{
    rodaMarco(entidades[0]);
    // Builds the log row expected for a unit missing from the register, "TIPO|UNIDADE
    // ORÇAMENTÁRIA: unit|message".
    const auto erro = [](const QString &tipo, const QString &unidade) {
        return tipo + u"|UNIDADE ORÇAMENTÁRIA: "_s + unidade
               + u"|UNIDADE ORÇAMENTÁRIA DO EMPENHO INEXISTENTE NO CADASTRO DE UNIDADES"_s;
    };
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(erro(u"PAGAMENTOS"_s, u"0209009"_s))) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(erro(u"PAGAMENTOS RESTOS"_s, u"0209009"_s)));
    // A record without unit code is written and rejected under its commitment's unit.
    int semUnidade = 0;
    for (const QString &r : registrosGerados(u"Pagamentos.txt"_s, 125)) {
        // A unit field of zeros marks a record whose commitment's unit is missing. The unit's code
        // is read back from entity 1's allocation so that the error naming it can be found.
        if (r.mid(10, 5) == u"00000"_s) {
            ++semUnidade;
            const QString unidade = inst.consulta(u"SELECT C.CODLO FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA "
                                                  "WHERE B.NEMPG = ? AND C.EMPRESA = 1"_s,
                                                  {fb::Value(r.mid(15, 7).toInt())})
                                        .toString()
                                        .trimmed();
            EXPECT_TRUE(e.contains(erro(u"PAGAMENTOS"_s, unidade))) << r.toStdString();
        }
    }
    EXPECT_GT(semUnidade, 0) << "the payment of the unit missing is dropped";

    inst.criaModulo();
    // A second run with only the payment writers, so that existe reports neither file, because
    // both carry rejected rows.
    rodaEntidade(3, u"1"_s, u"201045"_s, {EscritorPagamentos, EscritorPagamentosRestos});
    EXPECT_FALSE(existe(u"Pagamentos.txt"_s));
    EXPECT_FALSE(existe(u"PagamentosRestos.txt"_s));
}

TEST_F(ConservacaoDespesa, aLiquidationWithoutCourtSubElementIsRejectedBesideItsOtherErrors)
{
    rodaMarco(entidades[0]);
    // Both errors of 902/7 must be present: the missing sub-element is reported alongside the
    // invoice-series error, not instead of it.
    const QStringList e = errosComSolucao();
    EXPECT_TRUE(e.contains(u"LIQUIDACAO|902|INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [902/7]|"
                           u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"LIQUIDACAO|SUBELEMENTO: 902/7|SUB ELEMENTO DO TCE NÃO INFORMADO PARA O EMPENHO/FICHA - [902/7]|"
                           u"INFORME NESSE MODULO, MENU RELACIONAMENTO SAGRES > RELACIONAMENTO DOS SUBELEMENTOS DE DESPESA"_s));
}

TEST_F(ConservacaoDespesa, retentionsAndCarriedOverPaymentsAreFiledUnderTheirOwnKeys)
{
    rodaMarco(entidades[0]);
    const QString valor40 = u"0000000000040,00"_s, valor10 = u"0000000000010,00"_s, valor5 = u"0000000000005,00"_s;
    const QString valor150 = u"0000000000150,00"_s, valor80 = u"0000000000080,00"_s;
    struct Caso {
        const char *porque;
        QString arquivo;
        int largura;
        QString empenho;
        std::vector<std::pair<int, int>> campos;
        QStringList esperados;
    };
    // Each case lists the expected field texts of one commitment's records, already sorted, since
    // camposDoEmpenho sorts its lines before joining them.
    const Caso casos[] = {
        {"a reversal under the liquidation its entry names, or the one that liquidation reverses; 1 for none",
         u"EstornoRetencao.txt"_s, 59, u"0004601"_s, {{22, 7}, {30, 7}, {37, 16}},
         {u"0000001"_s u"0004604"_s + valor5, u"0000002"_s u"0004602"_s + valor40,
          u"0000002"_s u"0004603"_s + valor10}},
        {"a retention names the order withholding its amount the same day, else the next one left; no share "
         "left gives 0000000",
         u"RetencaoRestos.txt"_s, 52, u"0004602"_s, {{22, 7}, {29, 16}},
         {u"0000000"_s + valor80, u"0004611"_s + valor150, u"0004612"_s + valor150, u"0004613"_s + valor150,
          u"0004614"_s + valor80}},
        {"an order paying from two accounts, with two cheques on one: each record with its own cheque, the "
         "share withheld on the first",
         u"PagamentosRestos.txt"_s, 125, u"0004603"_s, {{53, 13}, {75, 6}, {37, 16}},
         {u"0000000123456"_s u"054401"_s u"0000000002100,00"_s, u"0000000123456"_s u"054403"_s u"0000000000500,00"_s,
          u"0000000234567"_s u"054402"_s u"0000000001000,00"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        EXPECT_EQ(camposDoEmpenho(c.arquivo, c.largura, c.empenho, c.campos), c.esperados.join(u'\n').toStdString());
    }
}

// --- the longest values: rejected, never cut ------------------------------------------

TEST_F(ConservacaoDespesa, theLongestCommitmentAndChequeAreRejectedNotCutAndTheirAmountsKept)
{
    rodaMarco(entidades[0]);
    const QString excede = u" EXCEDE O TAMANHO DO CAMPO "_s;
    for (const auto &[arquivo, largura, tipo] :
         {std::tuple{u"Liquidacao.txt"_s, 166, u"LIQUIDACAO"_s}, std::tuple{u"Pagamentos.txt"_s, 125, u"PAGAMENTOS"_s}}) {
        SCOPED_TRACE(arquivo.toStdString());
        // The commitment's record keeps its amount and a blank number, never
        // 1234567; 8601's, which has no number, is the file's other blank one.
        QStringList longo;
        // Seven blanks pick the records whose commitment field was left blank; 8601's is set apart
        // by its 1,111.00.
        for (const QString &r : doEmpenho(arquivo, largura, u"       "_s))
            if (!r.contains(u"0000000001111,00"_s))
                longo << r;
        ASSERT_EQ(longo.size(), 1) << gerados(arquivo).join(u'\n').toStdString();
        // The amount lies at 134 in Liquidacao.txt and at 37 in Pagamentos.txt, the `valor`
        // positions of their families.
        EXPECT_EQ(longo[0].mid(tipo == u"LIQUIDACAO"_s ? 134 : 37, 16), u"0000000001000,00"_s);
        EXPECT_TRUE(doEmpenho(arquivo, largura, u"1234567"_s).isEmpty());
        EXPECT_TRUE(erros().contains(tipo + u"|EMPENHO: 12345678|VALOR 12345678"_s + excede
                                     + u"NÚMERO DO EMPENHO (7 CARACTERES)"_s))
            << erros().join(u'\n').toStdString();
    }
    // The cheque of seven digits is not sent as 123456.
    const QStringList pago = doEmpenho(u"Pagamentos.txt"_s, 125, u"0000993"_s);
    ASSERT_EQ(pago.size(), 1);
    // The seven-digit cheque leaves the 6-character field blank, while the record keeps its
    // 500.00.
    EXPECT_EQ(pago[0].mid(75, 6), u"      "_s);
    EXPECT_EQ(pago[0].mid(37, 16), u"0000000000500,00"_s);
    EXPECT_TRUE(errosComSolucao().contains(u"PAGAMENTOS|EMPENHO: 993|VALOR 1234567"_s + excede
                                           + u"NÚMERO DO CHEQUE (6 CARACTERES)|CORRIJA NO MODULO CONTAS A ORDEM DE "
                                             u"PAGAMENTO E O RATEIO DO PAGAMENTO"_s))
        << errosComSolucao().join(u'\n').toStdString();
}

} // namespace
