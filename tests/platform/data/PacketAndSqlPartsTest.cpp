// The small parts under the packets and the provider: named parameters,
// the update statements, number and date texts.
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldText.h"
#include "platform/data/NamedParameters.h"
#include "platform/data/UpdateSqlBuilder.h"

#include <gtest/gtest.h>

using namespace data;

// Colons inside single-quoted literals, double-quoted names, line comments and block comments stay
// as they are. Each :NAME outside them becomes ? and is listed in order, so CPF, used twice, is
// listed twice.
TEST(NamedParameters, becomePositionalOutsideQuotesAndComments)
{
    const auto p = NamedParameters::parse(
        "SELECT ':X', \"A:B\" FROM T -- :C\nWHERE O.CODIGO =:CPF AND U = :UNIDADE /* :D */ AND Z = :CPF");
    EXPECT_EQ(p.sql, "SELECT ':X', \"A:B\" FROM T -- :C\nWHERE O.CODIGO =? AND U = ? /* :D */ AND Z = ?");
    EXPECT_EQ(p.names, QStringList({"CPF", "UNIDADE", "CPF"}));
    // The doubled quote keeps the literal open, so :no is not taken as a parameter.
    EXPECT_EQ(NamedParameters::parse("SELECT 'it''s :no' FROM T").names, QStringList());
}

namespace {

// CODIGO, NOME and OBS map to ORDENADOR and DESCRICAO to UNIDADE, while TOTAL gets no origin. The
// expected SQL writes TOTAL unquoted and leaves DESCRICAO out of every ORDENADOR statement.
std::vector<FieldDef> ordenadorFields()
{
    std::vector<FieldDef> defs;
    defs.push_back(FieldDef("CODIGO", FieldType::String, 11).setKey());
    defs.back().origin = "ORDENADOR.CODIGO";
    defs.push_back(FieldDef("NOME", FieldType::String, 80));
    defs.back().origin = "ORDENADOR.NOME";
    defs.push_back(FieldDef("DESCRICAO", FieldType::String, 60));
    defs.back().origin = "UNIDADE.NOME";
    defs.push_back(FieldDef("OBS", FieldType::Memo));
    defs.back().origin = "ORDENADOR.OBS";
    defs.push_back(FieldDef("TOTAL", FieldType::Integer));
    return defs;
}

// The record points at defs, so defs must outlive it. Changed flags mark every non-null new value
// for Insert, every differing value for Modify, and none for Delete. With the insert row below
// they come out as {true, false, true, true, true}.
UpdateRecord change(const std::vector<FieldDef> &defs, UpdateKind kind, std::vector<fb::Value> oldValues,
                    std::vector<fb::Value> newValues)
{
    UpdateRecord u;
    u.kind = kind;
    u.fields = &defs;
    u.oldValues = std::move(oldValues);
    u.newValues = std::move(newValues);
    for (std::size_t i = 0; i < defs.size(); ++i)
        u.changed.push_back(kind == UpdateKind::Insert ? !u.newValues[i].isNull()
                                                       : kind == UpdateKind::Modify && !(u.oldValues[i] == u.newValues[i]));
    return u;
}

} // namespace

// NOME, DESCRICAO and TOTAL change, but DESCRICAO belongs to UNIDADE, so SET lists only NOME and
// TOTAL. Key-only binds 2 SET values plus CODIGO, giving 3 parameters. The injected NOME must
// reach params[0] as a bound value, never as SQL text.
TEST(UpdateSqlBuilder, writesOnlyTheTablesChangedColumnsWithBoundValues)
{
    const auto defs = ordenadorFields();
    const std::vector<fb::Value> before{fb::Value("1"), fb::Value("A"), fb::Value("U"), fb::Value("m"), fb::Value(1)};
    std::vector<fb::Value> after = before;
    after[1] = fb::Value("B'; DROP TABLE X; --");
    after[2] = fb::Value("V");
    after[4] = fb::Value(2);
    struct Case {
        UpdateMode mode;
        const char *sql;
        std::size_t params;
    };
    const Case cases[] = {
        {UpdateMode::WhereKeyOnly, "UPDATE \"ORDENADOR\" SET \"NOME\" = ?, TOTAL = ? WHERE \"CODIGO\" = ?", 3},
        {UpdateMode::WhereChanged, "UPDATE \"ORDENADOR\" SET \"NOME\" = ?, TOTAL = ? WHERE \"CODIGO\" = ? AND \"NOME\" = ? AND TOTAL = ?", 5},
        {UpdateMode::WhereAll, "UPDATE \"ORDENADOR\" SET \"NOME\" = ?, TOTAL = ? WHERE \"CODIGO\" = ? AND \"NOME\" = ? AND TOTAL = ?", 5},
    };
    for (const Case &c : cases) {
        const auto st = UpdateSqlBuilder("ORDENADOR", true, c.mode).build(change(defs, UpdateKind::Modify, before, after));
        EXPECT_EQ(st.sql, QString::fromLatin1(c.sql));
        ASSERT_EQ(st.params.size(), c.params);
        EXPECT_EQ(st.params[0].toString(), "B'; DROP TABLE X; --");
    }
}

TEST(UpdateSqlBuilder, insertsSetValuesAndDeletesByKeyWithNulls)
{
    const auto defs = ordenadorFields();
    const std::vector<fb::Value> nulls(defs.size());
    const std::vector<fb::Value> row{fb::Value("1"), fb::Value(), fb::Value("U"), fb::Value("m"), fb::Value(1)};
    UpdateSqlBuilder builder("ORDENADOR", true, UpdateMode::WhereAll);
    EXPECT_EQ(builder.build(change(defs, UpdateKind::Insert, nulls, row)).sql,
              "INSERT INTO \"ORDENADOR\" (\"CODIGO\", \"OBS\", TOTAL) VALUES (?, ?, ?)");
    // NOME is null in the old row, so it is compared with IS NULL and takes no parameter, leaving
    // 2 (CODIGO and TOTAL).
    const auto del = builder.build(change(defs, UpdateKind::Delete, row, row));
    EXPECT_EQ(del.sql, "DELETE FROM \"ORDENADOR\" WHERE \"CODIGO\" = ? AND \"NOME\" IS NULL AND TOTAL = ?");
    EXPECT_EQ(del.params.size(), 2u);
}

// A field or table name holding a quote or semicolon throws DatabaseError. A key-only delete with
// no key field throws UpdateError.
TEST(UpdateSqlBuilder, refusesIdentifiersThatAreNotPlainNames)
{
    std::vector<FieldDef> defs{FieldDef("X\"; DROP", FieldType::Integer).setKey()};
    const std::vector<fb::Value> v{fb::Value(1)};
    EXPECT_THROW(UpdateSqlBuilder("T", false, UpdateMode::WhereKeyOnly).build(change(defs, UpdateKind::Delete, v, v)),
                 DatabaseError);
    std::vector<FieldDef> plain{FieldDef("X", FieldType::Integer).setKey()};
    EXPECT_THROW(UpdateSqlBuilder("T; DELETE FROM Y", false, UpdateMode::WhereKeyOnly).build(change(plain, UpdateKind::Delete, v, v)),
                 DatabaseError);
    std::vector<FieldDef> noKey{FieldDef("X", FieldType::Integer)};
    EXPECT_THROW(UpdateSqlBuilder("T", false, UpdateMode::WhereKeyOnly).build(change(noKey, UpdateKind::Delete, v, v)),
                 UpdateError);
}

// -0.004 rounds to zero and takes the first section, "0,00", not the parenthesized one. The minus
// sign goes before the "R$" prefix. In the date pattern mm is the month and nn the minutes. A null
// value shows as empty text.
TEST(FieldText, displayPatternsFollowTheReportFormats)
{
    struct Case {
        FieldType type;
        fb::Value value;
        const char *pattern;
        const char *text;
    };
    const Case cases[] = {
        {FieldType::FmtBcd, fb::Value(text::Decimal(-4, 3)), "#,0.00;(#,0.00)", "0,00"},
        {FieldType::FmtBcd, fb::Value(text::Decimal(-1500, 0)), "R$ #,0.00", "-R$ 1.500,00"},
        {FieldType::Integer, fb::Value(123456), "000-000", "123-456"},
        {FieldType::Currency, fb::Value(text::Decimal(-150050, 2)), "", "-R$ 1.500,50"},
        {FieldType::Float, fb::Value(2.675), "#,0.00", "2,68"},
        {FieldType::Float, fb::Value(1e20), "#,0.00", "1E20"},
        {FieldType::Boolean, fb::Value(false), "Sim;Não", "Não"},
        {FieldType::TimeStamp, fb::Value(FieldText::naive(QDate(2019, 12, 31), QTime(8, 4, 5))), "dd/mm/yy hh:nn:ss",
         "31/12/19 08:04:05"},
        {FieldType::Date, fb::Value(), "dd/mm/yyyy", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldText::display(c.type, c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.pattern;
}

// 0.1 + 0.2 prints as "0,3", and -1.050 loses its trailing zero. Dates read as day/month with a
// two-digit year, and the ISO form is refused. Numbers parse with either a comma decimal and dot
// thousands or a plain dot decimal.
TEST(FieldText, plainTextsAndParsing)
{
    EXPECT_EQ(FieldText::generalFloat(1e20), "1E20");
    EXPECT_EQ(FieldText::generalFloat(0.1 + 0.2), "0,3");
    EXPECT_EQ(FieldText::plainDecimal(text::Decimal(-1050, 3)), "-1,05");
    EXPECT_EQ(FieldText::parseDate("5/3/19"), QDate(2019, 3, 5));
    EXPECT_FALSE(FieldText::parseDate("2019-03-05").isValid());
    EXPECT_EQ(FieldText::parseTime("7:05"), QTime(7, 5));
    EXPECT_EQ(*FieldText::parseNumber("1.234,5"), text::Decimal(12345, 1));
    EXPECT_EQ(*FieldText::parseNumber("1234.5"), text::Decimal(12345, 1));
}
