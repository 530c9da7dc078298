// Carried-over retentions and payments under the keys their own liquidation
// gives them: the month's records against the source rows paired by the
// data's links, then the awkward shapes that used to drop a retention, name
// another liquidation's order or put a share on another liquidation's cheque.
#include "tests/sagres_files/writers/Conservacao.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRetencao.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Pairs a company number with the unit code passed alongside it to each run.
struct Entidade {
    int empresa;
    QString unidade;
};
// The first test runs each of these two entities in each of its two months.
const std::vector<Entidade> entidades = {{1, u"201045"_s}, {2, u"201046"_s}};

/// A retention or a withheld share, as the source rows give it.
struct Lado {
    std::int64_t pkemp;
    // Rows without a value are never grouped in the two liquidation-keyed passes of pareia and can
    // pair only in the last two.
    std::optional<std::int64_t> numsub;
    text::Decimal valor;
    QDate dia;
    std::int64_t ordem; ///< entry number of a retention, order sequence of a share
    std::int64_t id;
    QString chave;      ///< a retention's commitment number (7), a share's order sequence (7)
    // Points into the other side's vector, so it stays valid only while neither vector is resized;
    // null means unpaired.
    const Lado *par = nullptr;
};

/// Pairs retentions and shares as the carried-over retentions file must: of
/// the same commitment and amount, the retention's own liquidation first,
/// then any; each the same day first, then in date order; the k-th of each
/// side in a group make a pair.
void pareia(std::vector<Lado> &retencoes, std::vector<Lado> &cotas)
{
    // One pass's grouping: whether the liquidation (numsub) and the day join pkemp and amount in
    // the group key.
    struct Etapa {
        bool porLiquidacao;
        bool mesmoDia;
    };
    // Passes run from strictest to loosest, and each takes only rows still unpaired, so a pair
    // found by liquidation and day is never undone by a looser pass.
    for (const Etapa e : {Etapa{true, true}, Etapa{true, false}, Etapa{false, true}, Etapa{false, false}}) {
        // A criterion left out of the pass contributes an empty part, so rows that differ only in
        // it fall into the same group.
        const auto grupo = [e](const Lado &l) {
            return QStringLiteral("%1|%2|%3|%4")
                .arg(l.pkemp)
                .arg(l.valor.toString(), e.porLiquidacao ? QString::number(l.numsub.value_or(-1)) : QString(),
                     e.mesmoDia ? l.dia.toString(Qt::ISODate) : QString());
        };
        // In same-day passes every row's date is blanked, so order falls to ordem then id; e.g.
        // retentions with entries 10 and 12 against shares of order sequences 7 and 9 give 10–7
        // and 12–9.
        const auto antes = [e](const Lado *a, const Lado *b) {
            return std::tuple(e.mesmoDia ? QDate() : a->dia, a->ordem, a->id)
                   < std::tuple(e.mesmoDia ? QDate() : b->dia, b->ordem, b->id);
        };
        // Per group key: retentions in first, shares in second.
        std::map<QString, std::pair<std::vector<Lado *>, std::vector<Lado *>>> grupos;
        for (Lado &r : retencoes)
            if (!r.par && (!e.porLiquidacao || r.numsub))
                grupos[grupo(r)].first.push_back(&r);
        for (Lado &c : cotas)
            if (!c.par && (!e.porLiquidacao || c.numsub))
                grupos[grupo(c)].second.push_back(&c);
        for (auto &[chave, lados] : grupos) {
            std::sort(lados.first.begin(), lados.first.end(), antes);
            std::sort(lados.second.begin(), lados.second.end(), antes);
            // The shorter side bounds the pairing; the surplus of the longer side stays unpaired
            // for the next pass.
            for (std::size_t k = 0; k < std::min(lados.first.size(), lados.second.size()); ++k) {
                lados.first[k]->par = lados.second[k];
                lados.second[k]->par = lados.first[k];
            }
        }
    }
}

// The retention of commitment 5101 moved to an allocation whose revenue code
// has no nature. Kept out of the shared awkward rows: the extra-budget
// revenue file leaves such a receipt out as well, which is not this file's
// to mend.
const QString semNatureza = uR"(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, ORCADA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, TIPO_RET_PB)
VALUES (5101, 1, '1113.03.99', '001', '001', 0, 'S', 2, '321802', '218810199', '10000014', 'S', '5');
UPDATE RECEIT SET FICHA = 5101 WHERE NLANC = 5101;
COMMIT;
)"_s;

// Compares the carried-over retention and payment files with the source rows of the demo plus the
// row added below.
class ConservacaoRestos : public Conservacao {
protected:
    void SetUp() override
    {
        Conservacao::SetUp();
        // Runs after the shared setup so commitment 5101's retention is re-pointed onto the
        // allocation inserted by semNatureza.
        fb::ScriptRunner(dm->Conexao.Conexao()).runText(semNatureza);
    }

    // Columns must come in Lado's order: pkemp, numsub, amount, day, ordem, id, key; a NULL numsub
    // becomes no value, and the key is trimmed and brought to 7 characters.
    std::vector<Lado> lados(const QString &sql, int empresa)
    {
        std::vector<Lado> r;
        for (const auto &l : linhasFonte(sql, empresa))
            r.push_back({l[0].toInt64(), l[1].isNull() ? std::nullopt : std::optional(l[1].toInt64()), l[2].toDecimal(),
                         l[3].toDate(), l[4].toInt64(), l[5].toInt64(),
                         NumeroTamanhoFixo(l[6].toString().trimmed(), 7)});
        return r;
    }
    /// "commitment|order = amount" lines: the period's retentions, each under
    /// the order of the share paired with it ("0000000" for none).
    QStringList fontePorOrdem(int empresa, const QString &periodo)
    {
        // Retentions: positive amounts on commitments whose allocation's BALCO starts with 3211;
        // NLANC serves as both ordem and id, and the commitment number as key.
        std::vector<Lado> retencoes =
            lados(u"SELECT A.PKEMP, A.NUMSUB, A.VAREC, A.DTLAN, A.NLANC, A.NLANC, B.NEMPG FROM RECEIT A "
                  u"JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN"_s
                      + periodo + u" AND A.VAREC > 0 AND C.BALCO LIKE '3211%' AND C.EMPRESA = ?"_s,
                  empresa);
        // Shares: payment splits whose CHEQN is 'DESCONTO'; ORDPGSEQ is both ordem and key, and ID
        // breaks ties.
        std::vector<Lado> cotas = lados(
            u"SELECT A.PKEMP, A.NUMSUB, A.VALOR, A.DTLAN, A.ORDPGSEQ, A.ID, A.ORDPGSEQ FROM RATEIO_PAGAMENTO A "
            u"JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
            u"WHERE A.CHEQN = 'DESCONTO' AND A.DTLAN"_s
                + periodo + u" AND C.EMPRESA = ?"_s,
            empresa);
        pareia(retencoes, cotas);
        std::map<QString, text::Decimal> somas;
        // Retentions with the same commitment and paired order add into one line, so the file may
        // split or merge them differently as long as the totals per key agree.
        for (const Lado &r : retencoes)
            somas[r.chave + u'|' + (r.par ? r.par->chave : u"0000000"_s)] += r.valor;
        return porChave(somas);
    }
    /// The same from the records written, rejected or not.
    QStringList escritoPorOrdem()
    {
        std::map<QString, text::Decimal> somas;
        // Records are 52 wide: commitment at 15, order at 22 (7 each), amount at 29 over 16.
        for (const QString &r : registrosGerados(u"RetencaoRestos.txt"_s, 52))
            somas[r.mid(15, 7) + u'|' + r.mid(22, 7)] += valorCampo(r, 29, 16);
        return porChave(somas);
    }
};

// Each month–entity run gets a fresh module before writing only the retention file.
TEST_F(ConservacaoRestos, everyCarriedOverRetentionIsWrittenUnderTheOrderOfItsOwnLiquidationsShareFirst)
{
    for (const auto &[mes, periodo] : {std::pair{3, u" BETWEEN '01.03.2019' AND '31.03.2019'"_s},
                                       std::pair{4, u" BETWEEN '01.04.2019' AND '30.04.2019'"_s}}) {
        for (const Entidade &e : entidades) {
            SCOPED_TRACE("month " + std::to_string(mes) + ", entity " + std::to_string(e.empresa));
            inst.criaModulo();
            rodaEntidade(mes, QString::number(e.empresa), e.unidade, {EscritorRetencaoRestos});
            // Joined lists are compared whole, so a key missing on either side shows in the diff,
            // not just a differing sum.
            EXPECT_EQ(escritoPorOrdem().join(u'\n').toStdString(),
                      fontePorOrdem(e.empresa, periodo).join(u'\n').toStdString())
                << "written, by commitment and order, against the source rows paired by liquidation";
        }
    }
}

TEST_F(ConservacaoRestos, eachShapeOfCarriedOverMoneyIsFiledUnderItsOwnLiquidation)
{
    // Amounts in the files' fixed form: 13 integer digits, a comma and two decimals.
    const QString v100 = u"0000000000100,00"_s, v150 = u"0000000000150,00"_s;
    const QString conta1 = u"0000000123456"_s, conta2 = u"0000000234567"_s;
    // (start, length) of order, amount and type in the retention file.
    const std::vector<std::pair<int, int>> ordemValorTipo = {{22, 7}, {29, 16}, {45, 1}};
    // (start, length) of account, cheque and amount in the payments file.
    const std::vector<std::pair<int, int>> contaChequeValor = {{53, 13}, {75, 6}, {37, 16}};
    struct Caso {
        const char *porque;
        int mes;
        QString arquivo;
        int largura;
        QString empenho;
        std::vector<std::pair<int, int>> campos;
        QStringList esperados;
    };
    // Each expected entry is one record of the case's commitment with its chosen fields run
    // together, e.g. order 0005111, amount 150,00 and type 2.
    const std::vector<Caso> casos = {
        {"a retention whose revenue code has no nature is written, typed by its code", 3, u"RetencaoRestos.txt"_s,
         52, u"0005101"_s, ordemValorTipo, {u"0005101"_s u"0000000000120,00"_s u"2"_s}},
        {"two liquidations paid the same day: each retention names its own liquidation's order, whatever the "
         "entry numbers",
         3, u"RetencaoRestos.txt"_s, 52, u"0005102"_s, ordemValorTipo,
         {u"0005111"_s + v150 + u"2"_s, u"0005112"_s + v150 + u"3"_s}},
        {"a retention booked the day after its order names that order, not an earlier one of the commitment", 3,
         u"RetencaoRestos.txt"_s, 52, u"0005103"_s, ordemValorTipo,
         {u"0005122"_s + v100 + u"2"_s, u"0005123"_s + v100 + u"2"_s}},
        {"a retention whose share lies in an earlier month finds none in its own", 4, u"RetencaoRestos.txt"_s, 52,
         u"0005103"_s, ordemValorTipo, {u"0000000"_s + v100 + u"2"_s}},
        {"a share rides on its own liquidation's cheque", 3, u"PagamentosRestos.txt"_s, 125, u"0005104"_s,
         contaChequeValor, {conta1 + u"055131"_s u"0000000001000,00"_s, conta1 + u"055132"_s u"0000000002000,00"_s}},
        {"a share without its liquidation's cheque rides on its commitment's, and one on an account the "
         "commitment did not draw on, on the order's first there",
         3, u"PagamentosRestos.txt"_s, 125, u"0005105"_s, contaChequeValor,
         {conta1 + u"055141"_s u"0000000000540,00"_s, conta2 + u"055143"_s u"0000000000060,00"_s}},
        {"the other commitment of that order keeps its own cheques", 3, u"PagamentosRestos.txt"_s, 125,
         u"0005106"_s, contaChequeValor,
         {conta1 + u"055139"_s u"0000000000300,00"_s, conta2 + u"055143"_s u"0000000000250,00"_s}},
    };
    // One run per month writes both files; only the cases of that month are then checked against
    // it.
    for (const int mes : {3, 4}) {
        inst.criaModulo();
        rodaEntidade(mes, u"1"_s, u"201045"_s, {EscritorRetencaoRestos, EscritorPagamentosRestos});
        for (const Caso &c : casos) {
            // Case 0005103 appears in both months: its share lies in March, so April's run finds
            // no share and writes order 0000000.
            if (c.mes != mes)
                continue;
            SCOPED_TRACE(c.porque);
            EXPECT_EQ(camposDoEmpenho(c.arquivo, c.largura, c.empenho, c.campos), c.esperados.join(u'\n').toStdString());
        }
    }
}

// Both cases read commitment 0005201 in a single March run of the payments and reversal writers.
TEST_F(ConservacaoRestos, aCarriedOverSplitOrReversalOnAMissingRegisterIsWrittenAndRejectedNamingIt)
{
    struct Caso {
        const char *porque;
        QString arquivo;
        int largura;
        std::vector<std::pair<int, int>> campos;
        QStringList esperados;
        QString tipo;
        QStringList ids;
    };
    // Each case lists the records it expects and the IDs its file's rejection list must contain.
    const std::vector<Caso> casos = {
        {"a split on an account missing from DESCON is filed with the bank accounts under its own account; one "
         "whose detail is missing stays with its account's kind, bank or cash",
         u"PagamentosRestos.txt"_s, 125, {{53, 13}, {75, 6}, {37, 16}},
         {u"0000000000000"_s u"000000"_s u"0000000000050,00"_s, u"0000000123456"_s u"055202"_s u"0000000000200,00"_s,
          u"0000000999999"_s u"055201"_s u"0000000000300,00"_s},
         u"PAGAMENTOS RESTOS"_s,
         {u"EMPENHO: 5201 RATEIO: 5201 CONTA: 99999-9"_s, u"EMPENHO: 5201 RATEIO: 5202 CONTA: 12345-6 DETALHE: 9"_s,
          u"EMPENHO: 5201 RATEIO: 5203 CONTA: CAIXA DETALHE: 9"_s}},
        {"a reversal on a missing account is written; one whose order is missing is written under its own "
         "split's sequence and rejected naming the order",
         u"EstornoPagamentoRestos.txt"_s, 187, {{22, 7}, {29, 7}, {165, 16}},
         {u"0005204"_s u"0005201"_s u"0000000000100,00"_s, u"0005205"_s u"0005299"_s u"0000000000080,00"_s},
         u"ESTORNO PAGAMENTO RESTOS"_s, {u"EMPENHO: 5201 RATEIO: 5205 ORDEM: 5299"_s}},
    };
    inst.criaModulo();
    rodaEntidade(3, u"1"_s, u"201045"_s, {EscritorPagamentosRestos, EscritorEstornoPagamentoRestos});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        EXPECT_EQ(camposDoEmpenho(c.arquivo, c.largura, u"0005201"_s, c.campos), c.esperados.join(u'\n').toStdString());
        // Only presence is checked, so other rejections of the same type do not fail the test.
        const QStringList ids = idsRejeitados(c.tipo);
        for (const QString &id : c.ids)
            EXPECT_TRUE(ids.contains(id)) << id.toStdString() << " not in " << ids.join(u", "_s).toStdString();
    }
}

} // namespace
