// Every amount once: the commitments, their reversals and the bank balances
// of March, per entity, written or rejected, add up to a plain sum of their
// source rows, and no source row is written twice.
#include "tests/sagres_files/writers/Conservacao.h"

#include "sagres_files/writers/EscritoresContasBancarias.h"
#include "sagres_files/writers/EscritoresEmpenho.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

const char *const marco = "A.DATAE BETWEEN '01.03.2019' AND '31.03.2019'";
const char *const orcamentaria = "(B.EXTRA IS NULL OR B.EXTRA <> 'S')";
/// The accounts the balance files name: opened by the end of March and not
/// closed by then, whatever their details; a bank account also registered
/// by then.
const char *const contasDoMes =
    "(B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA > '31.03.2019') AND (B.DTLAN IS NULL OR B.DTLAN <= '31.03.2019') "
    "AND (B.BALCO LIKE '3111%' OR B.DT_INSERIR IS NULL OR B.DT_INSERIR <= '31.03.2019')";
/// The cash accounts the month-end cash record sums: every one opened by the
/// end of March, closed or not (a closed one may still hold money).
const char *const caixasDoMes = "B.BALCO LIKE '3111%' AND (B.DTLAN IS NULL OR B.DTLAN <= '31.03.2019')";
/// A month-end balance at the end of March.
const char *const saldoDoMes = "SELECT SUM(A.SALDO) FROM CONCILIA(CAST('31.03.2019' AS DATE)) A WHERE A.GRUPO = 0 ";

/// A rejected source row: the ID the error log rejects it under, and the
/// text its record carries at some places.
struct Marca {
    QString id;
    std::vector<std::pair<int, QString>> campos;

    bool marca(const QString &registro) const
    {
        return std::all_of(campos.cbegin(), campos.cend(),
                           [&registro](const auto &c) { return registro.mid(c.first, c.second.size()) == c.second; });
    }
};

struct Caso {
    const char *nome;
    DescricaoEscritor (*escritor)();
    QString arquivo;
    int inicioValor;
    std::vector<std::pair<int, int>> chave; ///< what tells one source row's record
    QString fonte;                          ///< the plain sum, the entity bound
    std::vector<Marca> rejeitadas[2];       ///< awkward rows rejected, per entity
    /// The amount of the row an error-log ID names, for the rows rejected
    /// for an amount longer than its field (their record's amount is blank).
    QString fonteDoId = {};
};

std::vector<Caso> casos()
{
    const QString empenhos = u"FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "_s
                             + QString::fromLatin1(marco) + u" AND "_s + QString::fromLatin1(orcamentaria);
    const QString contas = u" FROM DESCON B WHERE B.EMPRESA = ? AND "_s + QString::fromLatin1(contasDoMes);
    const std::vector<std::pair<int, int>> conta = {{0, 6}, {6, 13}, {19, 6}, {25, 3}};
    // Accounts rejected for a bank or number without digits; the number
    // reaches the file as zeros.
    const Marca bancoSemDigitos{u"70001-1"_s, {{6, u"0000000700011"_s}}};
    const Marca contaSemDigitos{u"POUPANCA"_s, {{6, u"0000000000000000567104"_s}}};
    return {
        {"Empenhos", EscritorEmpenhos, u"Empenhos.txt"_s, 69, {{0, 6}, {53, 7}},
         u"SELECT SUM(A.VADEM) "_s + empenhos + u" AND A.VADEM > 0"_s,
         // 702's creditor is not registered: it is rejected under the creditor.
         // The longest values: the commitment number is not cut to 1234567
         // nor the amount to 12345678901234,5; both fields go blank.
         {{{u"700"_s, {{53, u"0000700"_s}}},
           {u"EMPENHO: 12345678"_s, {{53, u"       "_s}, {69, u"0000000001000,00"_s}}},
           {u"EMPENHO: 991"_s, {{53, u"0000991"_s}, {69, QString(16, u' ')}}},
           // 8601 has no number: rejected under its key, never sent as zeros.
           {u"EMPENHO SEM NÚMERO, PKEMP: 8601"_s, {{53, u"       "_s}, {69, u"0000000001111,00"_s}}}},
          {{u"CREDOR: 799"_s, {{53, u"0000702"_s}, {595, u"00000000000799"_s}}}}},
         u"SELECT SUM(A.VADEM) FROM DESPES A WHERE 'EMPENHO: ' || A.NEMPG = ?"_s},
        {"Estornos", EscritorEstornos, u"Estornos.txt"_s, 37, {{0, 6}, {22, 7}},
         u"SELECT SUM(-A.VADEM) "_s + empenhos + u" AND A.VADEM < 0"_s,
         {{{u"701"_s, {{22, u"0000701"_s}}}, {u"EMPENHO: 992"_s, {{22, u"0000992"_s}, {37, QString(16, u' ')}}}}, {}},
         u"SELECT SUM(-A.VADEM) FROM DESPES A WHERE 'EMPENHO: ' || A.NEMPG = ?"_s},
        {"SaldoInicial", EscritorSaldoInicial, u"SaldoInicial.txt"_s, 28, conta,
         u"SELECT SUM(W.SALDOINICIAL) FROM DESCON_DETALHE W WHERE W.CONTA IN "
         u"(SELECT B.CONTA"_s + contas + u")"_s,
         {{bancoSemDigitos}, {contaSemDigitos}}},
        {"SaldoMensal", EscritorSaldoMensal, u"SaldoMensal.txt"_s, 28, conta,
         QString::fromLatin1(saldoDoMes) + u"AND A.CONTA IN (SELECT B.CONTA FROM DESCON B WHERE B.EMPRESA = ? AND "
                                           u"((B.BALCO NOT LIKE '3111%' AND "_s
             + QString::fromLatin1(contasDoMes) + u") OR ("_s + QString::fromLatin1(caixasDoMes) + u")))"_s,
         {{bancoSemDigitos}, {contaSemDigitos}}},
    };
}

class ConservacaoEmpenhosBancos : public Conservacao {};

TEST_F(ConservacaoEmpenhosBancos, everyAmountOfMarchIsWrittenOrRejectedOnce)
{
    const std::pair<const char *, const char *> entidades[] = {{"1", "201045"}, {"2", "201046"}};
    for (const Caso &c : casos()) {
        for (int e = 0; e < 2; ++e) {
            SCOPED_TRACE(std::string(c.nome) + " entity " + entidades[e].first);
            rodaEntidade(3, QString::fromLatin1(entidades[e].first), QString::fromLatin1(entidades[e].second),
                         {c.escritor});
            const QStringList todos = gerados(c.arquivo);
            text::Decimal escritos = somaCampo(todos, c.inicioValor, 16);
            const QStringList longos = idsValorLongo(c.escritor().tipo);
            EXPECT_EQ(longos.size(), valoresEmBranco(todos, c.inicioValor, 16));
            for (const QString &id : longos)
                escritos += somaFonte(c.fonteDoId, {fb::Value(id)});
            const text::Decimal fonte = somaFonte(c.fonte, {fb::Value(std::int64_t(entidades[e].first[0] - '0'))});
            EXPECT_TRUE(escritos == fonte) << "written, rejected or not, " << escritos.toString().toStdString()
                                           << ", source rows " << fonte.toString().toStdString();
            semChaveRepetida(todos, c.chave, c.nome);
            const QStringList rejeitados = idsRejeitados(c.escritor().tipo);
            for (const Marca &m : c.rejeitadas[e]) {
                EXPECT_TRUE(std::any_of(todos.cbegin(), todos.cend(), [&m](const QString &l) { return m.marca(l); }))
                    << "no record of " << m.id.toStdString() << "\n" << todos.join(u'\n').toStdString();
                EXPECT_TRUE(rejeitados.contains(m.id))
                    << "not rejected: " << m.id.toStdString() << "\n" << erros().join(u'\n').toStdString();
            }
        }
    }
}

TEST_F(ConservacaoEmpenhosBancos, theMonthEndCashRecordSumsEveryCashAccountOfTheEntity)
{
    const std::pair<const char *, const char *> entidades[] = {{"1", "201045"}, {"2", "201046"}};
    for (const auto &[empresa, unidade] : entidades) {
        SCOPED_TRACE(std::string("entity ") + empresa);
        rodaEntidade(3, QString::fromLatin1(empresa), QString::fromLatin1(unidade), {EscritorSaldoMensal});
        QStringList caixa;
        for (const QString &r : gerados(u"SaldoMensal.txt"_s)) {
            if (r.mid(6, 22) == QString(22, u'0'))
                caixa << r;
        }
        ASSERT_EQ(caixa.size(), 1) << "one cash record per entity";
        const text::Decimal fonte =
            somaFonte(QString::fromLatin1(saldoDoMes) + u"AND A.CONTA IN (SELECT B.CONTA FROM DESCON B WHERE B.EMPRESA = ? AND "_s
                          + QString::fromLatin1(caixasDoMes) + u")"_s,
                      {fb::Value(std::int64_t(empresa[0] - '0'))});
        EXPECT_EQ(valorCampo(caixa.first(), 28, 16).toString().toStdString(), fonte.toString().toStdString());
    }
}

} // namespace
