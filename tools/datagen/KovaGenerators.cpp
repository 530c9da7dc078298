#include "tools/datagen/KovaGenerators.h"

#include <QDate>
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

QDate entryDate(const RowContext &r)
{
    const QDate first(r.settings.year, r.settings.month, 1);
    return first.addDays(entry(r) % first.daysInMonth());
}

std::vector<ColumnGenerator> journalColumns()
{
    static const std::array events{"10", "20", "30", "40", "50", "60"};
    static const std::array accounts{"111110100", "111110200", "113110100", "211110101",
                                     "521110000", "622130100", "821110100", "631100000"};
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
        {"VINGRUPO", [](const RowContext &r) { return fb::Value(QStringLiteral("%1").arg(r.between(1, 3), 3, 10, QChar(u'0'))); }},
        {"VINCODIGO", [](const RowContext &r) { return fb::Value(QStringLiteral("%1").arg(r.between(1, 20), 3, 10, QChar(u'0'))); }},
        {"CODRE", [](const RowContext &r) { return fb::Value(QStringLiteral("1112.01.%1").arg(digits(r, 2))); }},
        {"CONTA", [](const RowContext &r) { return fb::Value(digits(r, 6)); }},
        {"CDFUNCAO", [](const RowContext &r) { return fb::Value(pick(r, functions)); }},
        {"CDSUBFUNCAO", [](const RowContext &r) { return fb::Value(QStringLiteral("1%1").arg(digits(r, 2))); }},
        {"CDPROGRAMA", [](const RowContext &r) { return fb::Value(QStringLiteral("00%1").arg(digits(r, 2))); }},
        {"CDPROJATIV", [](const RowContext &r) { return fb::Value(QStringLiteral("2%1").arg(digits(r, 3))); }},
        {"CDCATEC", [](const RowContext &r) { return fb::Value(QStringLiteral("3390%1").arg(digits(r, 4))); }},
        {"FORN_IDENT", [](const RowContext &r) { return fb::Value(digits(r, r.between(0, 1) ? 14 : 11)); }},
        {"EXERC_COMPET", [](const RowContext &r) { return fb::Value(QString::number(r.settings.year)); }},
    };
}

// Commitments of the month on the demo's budget allocations (fichas 1 to 9),
// each on one of the demo's creditors and with an expense nature of its
// allocation's group, so that the annexes group them as they would a real
// municipality's.
std::vector<ColumnGenerator> commitmentColumns()
{
    static const std::array natures{"3.1.90.11.01", "3.3.90.30.01", "3.3.90.36.06", "3.3.90.39.05", "4.4.90.51.01"};
    static const std::array texts{"Aquisição de material de consumo – pedido %1", "Serviços de manutenção, ordem %1",
                                  "Folha de pagamento – competência, lote %1", "Obra de pavimentação, medição %1"};
    return {
        {"PKEMP", [](const RowContext &r) { return fb::Value(r.key); }},
        {"NEMPG", [](const RowContext &r) { return fb::Value(r.key); }},
        {"FICHA", [](const RowContext &r) { return fb::Value(r.between(1, 9)); }},
        {"CODIF", [](const RowContext &r) { return fb::Value(r.between(1, 6)); }},
        {"DATAE", [](const RowContext &r) {
             const QDate first(r.settings.year, r.settings.month, 1);
             return fb::Value(first.addDays(r.between(0, first.daysInMonth() - 1)));
         }},
        {"VADEM", [](const RowContext &r) { return fb::Value(Decimal(r.between(1000, 50'000'000), 2)); }},
        {"TPEM", [](const RowContext &) { return fb::Value("OR"); }},
        {"REFORCO", [](const RowContext &) { return fb::Value("N"); }},
        {"CATEC", [](const RowContext &r) { return fb::Value(pick(r, natures)); }},
        {"VINGRUPO", [](const RowContext &) { return fb::Value("001"); }},
        {"VINCODIGO", [](const RowContext &) { return fb::Value("001"); }},
        {"HISTO", [](const RowContext &r) { return fb::Value(pick(r, texts).arg(r.key)); }},
        {"PRODU", [](const RowContext &r) { return fb::Value(pick(r, texts).arg(r.key)); }},
    };
}

} // namespace

const std::vector<TableGenerator> &kovaGenerators()
{
    static const std::vector<TableGenerator> generators{
        {"CONDIA_TCE", "journal-lines", "Journal lines of the month (pairs of debit and credit).", "SEQUENCIA",
         journalColumns()},
        {"DESPES", "commitments", "Commitments of the month on the demo's allocations and creditors.", "PKEMP",
         commitmentColumns()},
    };
    return generators;
}

} // namespace datagen
