#include "tools/datagen/KovaGenerators.h"

#include <QDate>
#include <algorithm>
#include <array>

namespace datagen {

namespace {

using text::Decimal;

template <std::size_t N> QString pick(const RowContext &r, const std::array<const char *, N> &choices)
{
    return QString::fromUtf8(choices[std::size_t(r.between(0, N - 1))]);
}

QString digits(const RowContext &r, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + char16_t(r.between(0, 9)));
    return s;
}

// Journal lines come in pairs, a debit and a credit of the same entry and
// amount, so the month balances. The pair shares its random draws through
// the entry number.
std::int64_t entry(const RowContext &r)
{
    return r.row / 2 + 1;
}

bool isDebit(const RowContext &r)
{
    return r.row % 2 == 0;
}

Decimal amount(const RowContext &r)
{
    std::mt19937_64 pairRandom(r.settings.seed * 7919 + std::uint64_t(entry(r)));
    return Decimal(std::uniform_int_distribution<std::int64_t>(1, 1'000'000'000)(pairRandom), 2);
}

// A journal is posted day by day: each day's entries follow the last day's,
// as bookkeeping writes them, so the lines of one day lie together in the
// table. The month's entries are shared out evenly over its days.
QDate entryDate(const RowContext &r)
{
    const QDate first(r.settings.year, r.settings.month, 1);
    const std::int64_t entries = std::max(1, (r.settings.rows.value(QStringLiteral("journal-lines")) + 1) / 2);
    return first.addDays((entry(r) - 1) * first.daysInMonth() / entries);
}

// The demo's bank accounts that have their detail rows, and its resource
// sources that carry a court code: lines on anything else are rejected.
constexpr std::array bankAccounts{"12345-6", "23456-7", "45678-9", "34567-8"};
constexpr std::array<std::array<const char *, 2>, 5> sources{
    {{"001", "001"}, {"002", "001"}, {"002", "002"}, {"003", "001"}, {"003", "002"}}};

const char *sourcePart(const RowContext &r, std::size_t part)
{
    return sources[std::size_t(r.row) % sources.size()][part];
}

std::vector<ColumnGenerator> journalColumns()
{
    static const std::array events{"10", "20", "30", "40", "50", "60"};
    // Accounts of the demo's court plan: unmarked ones and those of types 2, 4 and 5.
    static const std::array accounts{"311110100", "111110200", "332000000", "452100000",
                                     "521110000", "622130100", "522920101", "622920101"};
    static const std::array texts{"Pagamento de empenho nº %1 – Secretaria de Educação",
                                  "Liquidação da despesa nº %1, serviços de manutenção",
                                  "Arrecadação de receita – IPTU exercício, guia %1",
                                  "Transferência financeira à Câmara Municipal, ordem %1",
                                  "Anulação de empenho nº %1 por saldo não utilizado"};
    static const std::array functions{"04", "08", "10", "12", "15", "26"};
    return {
        {"SEQUENCIA", [](const RowContext &r) { return fb::Value(r.key); }},
        {"UG", [](const RowContext &r) { return fb::Value(1 + entry(r) % r.settings.units); }},
        // Kinds of a working month (below 32: kinds from 32 on are closing
        // entries, sent only in December).
        {"IE", [](const RowContext &r) { return fb::Value(1 + entry(r) % 31); }},
        {"DATAE", [](const RowContext &r) { return fb::Value(entryDate(r)); }},
        {"EVENTO", [](const RowContext &r) { return fb::Value(pick(r, events)); }},
        {"CHAVE", [](const RowContext &r) { return fb::Value(QStringLiteral("E%1").arg(entry(r), 8, 10, QChar(u'0'))); }},
        {"ESTORNO", [](const RowContext &r) { return fb::Value(r.between(0, 49) == 0 ? "S" : "N"); }},
        {"BALCO", [](const RowContext &r) { return fb::Value(pick(r, accounts)); }},
        {"DEBIT", [](const RowContext &r) { return isDebit(r) ? fb::Value(amount(r)) : fb::Value(Decimal(0, 2)); }},
        {"CREDI", [](const RowContext &r) { return isDebit(r) ? fb::Value(Decimal(0, 2)) : fb::Value(amount(r)); }},
        {"DISCRI", [](const RowContext &r) { return fb::Value(pick(r, texts).arg(entry(r))); }},
        {"ISF", [](const RowContext &r) { return fb::Value(r.between(0, 3) == 0 ? "P" : "F"); }},
        {"CODLO", [](const RowContext &r) { return fb::Value(QStringLiteral("02.%1").arg(r.between(1, 12), 3, 10, QChar(u'0'))); }},
        {"NDOC", [](const RowContext &r) { return fb::Value(QString::number(r.between(1, 99999))); }},
        {"NDOC_TIPO", [](const RowContext &r) { return fb::Value(r.between(0, 1) ? "NE" : "OP"); }},
        {"ANO_DOC", [](const RowContext &r) { return fb::Value(QString::number(r.settings.year)); }},
        {"NUMLIQ", [](const RowContext &r) { return r.between(0, 2) ? fb::Value(r.between(1, 9999)) : fb::Value(); }},
        {"VINGRUPO", [](const RowContext &r) { return fb::Value(sourcePart(r, 0)); }},
        {"VINCODIGO", [](const RowContext &r) { return fb::Value(sourcePart(r, 1)); }},
        {"CODRE", [](const RowContext &r) { return fb::Value(QStringLiteral("1112.01.%1").arg(digits(r, 2))); }},
        {"CONTA", [](const RowContext &r) { return fb::Value(pick(r, bankAccounts)); }},
        {"CDFUNCAO", [](const RowContext &r) { return fb::Value(pick(r, functions)); }},
        {"CDSUBFUNCAO", [](const RowContext &r) { return fb::Value(QStringLiteral("1%1").arg(digits(r, 2))); }},
        {"CDPROGRAMA", [](const RowContext &r) { return fb::Value(QStringLiteral("00%1").arg(digits(r, 2))); }},
        {"CDPROJATIV", [](const RowContext &r) { return fb::Value(QStringLiteral("2%1").arg(digits(r, 3))); }},
        {"CDCATEC", [](const RowContext &r) { return fb::Value(QStringLiteral("3390%1").arg(digits(r, 4))); }},
        {"FORN_IDENT", [](const RowContext &r) { return fb::Value(digits(r, r.between(0, 1) ? 14 : 11)); }},
        {"EXERC_COMPET", [](const RowContext &r) { return fb::Value(QString::number(r.settings.year)); }},
    };
}

// Expense rows of the month for the town hall (entity 1): commitments on the
// demo's payroll allocations, one liquidation each, payment splits and
// retentions spread over them. Their keys are fixed from 10,000,000 up so the
// later tables can name the commitments; generate them once per database.
// The carried-over commitments ("restos") are the same rows dated in the
// year before, on the demo's carried-over allocation, keys from 20,000,000:
// liquidated and paid in the month.
struct Expense {
    std::int64_t firstCommitment;
    const char *countOption; ///< the option giving how many commitments there are
    bool carriedOver;
};
constexpr Expense ofTheMonth{10'000'000, "commitments", false};
constexpr Expense carriedOver{20'000'000, "carried-over", true};

std::int64_t commitmentOf(const RowContext &r, const Expense &e = ofTheMonth)
{
    return e.firstCommitment + r.row % std::max(1, r.settings.rows.value(QString::fromLatin1(e.countOption), 1));
}

QDate dayOfMonth(const RowContext &r)
{
    const QDate first(r.settings.year, r.settings.month, 1);
    return first.addDays(r.row % first.daysInMonth());
}

QDate commitmentDate(const RowContext &r, const Expense &e)
{
    return e.carriedOver ? QDate(r.settings.year - 1, 1 + r.row % 12, 1 + r.row % 28) : dayOfMonth(r);
}

Decimal expenseAmount(const RowContext &r)
{
    return Decimal(r.between(1'000, 10'000'000), 2);
}

std::vector<ColumnGenerator> commitmentColumns(const Expense &e)
{
    static const std::array fichas{"1", "4"};
    static const std::array kinds{"OR", "ES", "GL"};
    auto fixed = [](const char *value) { return [value](const RowContext &) { return fb::Value(value); }; };
    return {
        {"PKEMP", [e](const RowContext &r) { return fb::Value(e.firstCommitment + r.row); }},
        {"NEMPG", [e](const RowContext &r) { return fb::Value((e.carriedOver ? 500'000 : 100'000) + r.row); }},
        {"FICHA", [e](const RowContext &r) { return fb::Value(e.carriedOver ? 8001 : pick(r, fichas).toInt()); }},
        {"CODIF", [](const RowContext &r) { return fb::Value(r.between(1, 6)); }},
        {"DATAE", [e](const RowContext &r) { return fb::Value(commitmentDate(r, e)); }},
        {"VADEM", [](const RowContext &r) { return fb::Value(expenseAmount(r)); }},
        {"TPEM", [](const RowContext &r) { return fb::Value(pick(r, kinds)); }},
        {"CATEC", fixed("3.1.90.11.01")}, {"CATEGORIA", fixed("3")}, {"GRUPO", fixed("1")},
        {"MODALIDADE", fixed("90")}, {"ELEMENTO", fixed("11")}, {"DESDOBRO", fixed("01")},
        {"VINGRUPO", fixed("001")}, {"VINCODIGO", fixed("001")}, {"ENVIOU_TCE", fixed("N")},
        {"PRODU", [](const RowContext &r) { return fb::Value(QStringLiteral("Folha de pagamento, parcela nº %1").arg(r.row)); }},
        {"DT_INSERIR", [e](const RowContext &r) { return fb::Value(commitmentDate(r, e)); }},
        // A carried-over commitment keeps the budget unit of the year it was made in.
        {"CODLO_ANT", [e](const RowContext &) { return e.carriedOver ? fb::Value("0202001") : fb::Value(); }},
    };
}

std::vector<ColumnGenerator> liquidationColumns(const Expense &e)
{
    return {
        {"PKEMP", [e](const RowContext &r) { return fb::Value(e.firstCommitment + r.row); }},
        {"NUMSUB", [](const RowContext &) { return fb::Value(1); }},
        {"NUMLIQ", [](const RowContext &) { return fb::Value(1); }},
        {"DATAE", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"VADEM", [](const RowContext &r) { return fb::Value(expenseAmount(r)); }},
        {"DOC", [](const RowContext &r) { return fb::Value(QStringLiteral("FOLHA %1").arg(r.row)); }},
        {"PRODU", [](const RowContext &r) { return fb::Value(QStringLiteral("Liquidação da folha nº %1").arg(r.row)); }},
        {"TCMCE_TIPOFOLHA", [](const RowContext &) { return fb::Value("0000000001"); }},
    };
}

// One split in ten is the share withheld ("DESCONTO") from the payment of
// the split before it (same commitment, liquidation and day, as the product
// books it), and one in twenty, never such a payment, is a reversal.
bool withheld(const RowContext &r)
{
    return r.row % 10 == 9;
}

RowContext paidRow(const RowContext &r)
{
    return withheld(r) ? RowContext{r.row - 1, r.key, r.settings, r.random} : r;
}

std::vector<ColumnGenerator> paymentColumns(const Expense &e)
{
    return {
        {"ID", [](const RowContext &r) { return fb::Value(r.key); }},
        {"ORDPG", [](const RowContext &r) { return fb::Value(r.between(1, 14)); }},
        {"ORDPGSEQ", [](const RowContext &r) { return fb::Value(r.between(1, 99)); }},
        {"ITEM", [](const RowContext &) { return fb::Value(1); }},
        {"PKEMP", [e](const RowContext &r) { return fb::Value(commitmentOf(paidRow(r), e)); }},
        {"NEMPG", [e](const RowContext &r) {
             return fb::Value((e.carriedOver ? 500'000 : 100'000) + commitmentOf(paidRow(r), e) - e.firstCommitment);
         }},
        {"NUMSUB", [](const RowContext &) { return fb::Value(1); }},
        {"EMPRESA", [](const RowContext &) { return fb::Value(1); }},
        {"CONTA", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"CONTAD", [](const RowContext &) { return fb::Value(1); }},
        {"CHEQN", [](const RowContext &r) { return fb::Value(withheld(r) ? QStringLiteral("DESCONTO") : digits(r, 6)); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(paidRow(r))); }},
        {"VALOR", [](const RowContext &r) {
             const Decimal v = expenseAmount(r);
             return fb::Value(r.row % 20 == 5 ? Decimal(0, 2) - v : v);
         }},
        {"DESCO", [](const RowContext &) { return fb::Value(Decimal(0, 2)); }},
        {"ANULA", [](const RowContext &) { return fb::Value("N"); }},
    };
}

// A day dense with carried-over payments (the month's 15th): each order
// pays a carried-over commitment's liquidation with a cheque and withholds a
// share beside it (same order, sequence, account and day), so every second
// split is withheld. The order numbers repeat as in the splits above, so the
// day holds many splits of one order and sequence.
std::int64_t denseDayPayment(const RowContext &r)
{
    return r.row / 2;
}

std::vector<ColumnGenerator> denseDayColumns()
{
    const auto commitment = [](const RowContext &r) {
        return commitmentOf(RowContext{int(denseDayPayment(r)), r.key, r.settings, r.random}, carriedOver);
    };
    return {
        {"ID", [](const RowContext &r) { return fb::Value(r.key); }},
        {"ORDPG", [](const RowContext &r) { return fb::Value(1 + denseDayPayment(r) % 14); }},
        {"ORDPGSEQ", [](const RowContext &r) { return fb::Value(1 + denseDayPayment(r) / 14 % 99); }},
        {"ITEM", [](const RowContext &r) { return fb::Value(1 + r.row % 2); }},
        {"PKEMP", [commitment](const RowContext &r) { return fb::Value(commitment(r)); }},
        {"NEMPG", [commitment](const RowContext &r) {
             return fb::Value(500'000 + commitment(r) - carriedOver.firstCommitment);
         }},
        {"NUMSUB", [](const RowContext &) { return fb::Value(1); }},
        {"EMPRESA", [](const RowContext &) { return fb::Value(1); }},
        {"CONTA", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"CONTAD", [](const RowContext &) { return fb::Value(1); }},
        {"CHEQN", [](const RowContext &r) { return fb::Value(r.row % 2 ? QStringLiteral("DESCONTO") : digits(r, 6)); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(QDate(r.settings.year, r.settings.month, 15)); }},
        {"VALOR", [](const RowContext &r) { return fb::Value(expenseAmount(r)); }},
        {"DESCO", [](const RowContext &) { return fb::Value(Decimal(0, 2)); }},
        {"ANULA", [](const RowContext &) { return fb::Value("N"); }},
    };
}

// One retention in ten is reversed by the next: the reversal names the
// commitment of the retention before it.
bool reversesRetention(const RowContext &r)
{
    return r.row % 10 == 9;
}

std::vector<ColumnGenerator> retentionColumns()
{
    return {
        {"NLANC", [](const RowContext &r) { return fb::Value(r.key); }},
        {"FICHA", [](const RowContext &) { return fb::Value(9101); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"VAREC", [](const RowContext &r) {
             const Decimal v = expenseAmount(r);
             return fb::Value(reversesRetention(r) ? Decimal(0, 2) - v : v);
         }},
        {"HISTO", [](const RowContext &r) { return fb::Value(QStringLiteral("INSS retido, guia %1").arg(r.row)); }},
        {"CONTA", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"CODIF", [](const RowContext &) { return fb::Value(5); }},
        {"PKEMP", [](const RowContext &r) {
             return fb::Value(commitmentOf(reversesRetention(r) ? RowContext{r.row - 1, r.key - 1, r.settings, r.random} : r));
         }},
        {"NUMSUB", [](const RowContext &) { return fb::Value(1); }},
        {"TIPOLANC", [](const RowContext &) { return fb::Value(1); }},
    };
}

// Further entities of a large municipality (funds, the council, an
// autarchy), numbered on after the existing ones, each its own managing unit.
std::vector<ColumnGenerator> entityColumns()
{
    static const std::array names{"FUNDO MUNICIPAL DE EDUCAÇÃO", "CÂMARA MUNICIPAL", "FUNDO DE ASSISTÊNCIA SOCIAL",
                                  "INSTITUTO DE PREVIDÊNCIA", "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO"};
    return {
        {"EMPRESA", [](const RowContext &r) { return fb::Value(r.key); }},
        {"NOME", [](const RowContext &r) { return fb::Value(QString::fromUtf8(names[std::size_t(r.row) % names.size()])); }},
        {"TIPO", [](const RowContext &) { return fb::Value(3); }},
        {"CODAUDESP", [](const RowContext &r) { return fb::Value(201100 + r.key); }},
        {"CONTA_MATRIZ", [](const RowContext &) { return fb::Value("10131"); }},
        {"ABERTURA_DIARIO", [](const RowContext &) { return fb::Value("S"); }},
        {"DATA_INICIO", [](const RowContext &r) { return fb::Value(QDate(r.settings.year, 1, 1)); }},
    };
}

// Revenue entries of the month: mostly budget revenue over the demo's
// revenue allocations of both entities, one in ten an extra-budget receipt,
// one in fifty a reversal of budget revenue (an extra-budget reversal names
// the retention it undoes, which these entries have not).
bool reversesRevenue(const RowContext &r)
{
    return r.row % 50 == 45;
}

std::vector<ColumnGenerator> revenueColumns()
{
    static const std::array fichas{101, 102, 103, 104, 105, 106, 101, 103, 9101, 9102};
    static const std::array texts{"Arrecadação de IPTU, guia nº %1", "Cota-parte do FPM, crédito nº %1",
                                  "Transferência do FUNDEB, aviso nº %1", "Taxa de licença, guia nº %1",
                                  "Consignação retida, documento nº %1"};
    return {
        {"NLANC", [](const RowContext &r) { return fb::Value(r.key); }},
        {"FICHA", [](const RowContext &r) { return fb::Value(fichas[std::size_t(r.row) % fichas.size()]); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"VAREC", [](const RowContext &r) {
             const Decimal v = Decimal(r.between(100, 50'000'000), 2);
             return fb::Value(reversesRevenue(r) ? Decimal(0, 2) - v : v);
         }},
        {"HISTO", [](const RowContext &r) { return fb::Value(pick(r, texts).arg(r.row)); }},
        {"CONTA", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"CODIF", [](const RowContext &r) { return fb::Value(r.between(1, 6)); }},
        {"TIPOLANC", [](const RowContext &) { return fb::Value(1); }},
    };
}

// Budget updates of the month: decrees opening supplementary credits and
// cancellations over the allocations the commitments use, and transfers
// from the town hall to the other entities.

// Decrees are numbered from 1 ("1/2019"): the court takes up to four digits
// before the year.
QString decree(std::int64_t n)
{
    return QStringLiteral("%1/%2").arg(n + 1).arg(2019);
}

int decreesOf(const RowContext &r)
{
    return std::max(1, r.settings.rows.value(QStringLiteral("decrees"), 1));
}

std::vector<ColumnGenerator> decreeColumns()
{
    return {
        {"DECRETO", [](const RowContext &r) { return fb::Value(decree(r.row)); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"LEI", [](const RowContext &) { return fb::Value("1234/2018"); }},
        {"DTLEI", [](const RowContext &r) { return fb::Value(QDate(r.settings.year - 1, 12, 20)); }},
    };
}

std::vector<ColumnGenerator> budgetUpdateColumns()
{
    static const std::array fichas{1, 4};
    return {
        {"NLANC", [](const RowContext &r) { return fb::Value(r.key); }},
        {"FICHA", [](const RowContext &r) { return fb::Value(fichas[std::size_t(r.row) % fichas.size()]); }},
        {"DECRETO", [](const RowContext &r) { return fb::Value(decree(r.row % decreesOf(r))); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"IE", [](const RowContext &r) { return fb::Value(r.between(1, 4)); }},
        {"VALOR", [](const RowContext &r) {
             const Decimal v = expenseAmount(r);
             return fb::Value(r.between(0, 3) == 0 ? Decimal(0, 2) - v : v);
         }},
        {"EXCECAO", [](const RowContext &) { return fb::Value("N"); }},
    };
}

std::vector<ColumnGenerator> transferColumns()
{
    return {
        {"ID", [](const RowContext &r) { return fb::Value(r.key); }},
        {"DTLAN", [](const RowContext &r) { return fb::Value(dayOfMonth(r)); }},
        {"ENTIDADEORIGEM", [](const RowContext &) { return fb::Value(1); }},
        {"ENTIDADEDESTINO", [](const RowContext &r) { return fb::Value(2 + r.row % std::max(1, r.settings.units - 1)); }},
        {"CONTAORIGEM", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"CONTADESTINO", [](const RowContext &) { return fb::Value("12345-6"); }},
        {"VALOR", [](const RowContext &r) { return fb::Value(expenseAmount(r)); }},
        {"TIPODEVOLUCAO", [](const RowContext &r) { return fb::Value(r.between(0, 19) == 0 ? "S" : "N"); }},
    };
}

} // namespace

const std::vector<TableGenerator> &kovaGenerators()
{
    static const std::vector<TableGenerator> generators{
        {"TABEMPRESA", "entities", "Entities beside the existing ones (run before the rows that name them).", "EMPRESA",
         entityColumns()},
        {"CONDIA_TCE", "journal-lines", "Journal lines of the month (pairs of debit and credit).", "SEQUENCIA",
         journalColumns()},
        {"DESPES", "commitments", "Commitments of the month (keys from 10,000,000; once per database).", "PKEMP",
         commitmentColumns(ofTheMonth)},
        {"DESSUB", "liquidations", "Liquidations, one per commitment (at most --commitments).", "PKEMP",
         liquidationColumns(ofTheMonth)},
        {"RATEIO_PAGAMENTO", "payments", "Payment splits over the commitments (some withheld, some reversed).", "ID",
         paymentColumns(ofTheMonth)},
        {"DESPES", "carried-over", "Carried-over commitments of the year before (keys from 20,000,000; once per database).",
         "PKEMP", commitmentColumns(carriedOver)},
        {"DESSUB", "carried-over-liquidations", "Liquidations of the carried-over commitments in the month.", "PKEMP",
         liquidationColumns(carriedOver)},
        {"RATEIO_PAGAMENTO", "carried-over-payments", "Payment splits over the carried-over commitments.", "ID",
         paymentColumns(carriedOver)},
        {"RATEIO_PAGAMENTO", "carried-over-dense-day",
         "Payment splits of the carried-over commitments on the month's 15th, every second one withheld.", "ID",
         denseDayColumns()},
        {"RECEIT", "retentions", "Retentions over the commitments (some reversed).", "NLANC", retentionColumns()},
        {"CADDECRETO", "decrees", "Decrees of the month (once per database).", "", decreeColumns()},
        {"DESALD", "budget-updates", "Budget updates over the decrees (at most --decrees of them named).", "NLANC",
         budgetUpdateColumns()},
        {"TRANSFENTIDADE", "transfers", "Transfers from the town hall to the other entities.", "ID", transferColumns()},
        {"RECEIT", "revenue-entries", "Revenue entries of both entities (a tenth extra-budget, some reversed).", "NLANC",
         revenueColumns()},
    };
    return generators;
}

} // namespace datagen
