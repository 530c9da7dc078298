/*
 * Checks that DataSetSource reads a DataSet as report rows. It follows the dataset's current index
 * order and treats a closed or empty dataset as having no rows. Afterwards the dataset's record
 * position, field values and enabled controls must be as they were before the read. A shared
 * fixture fills a master dataset whose NOTAS field holds nested rows. A report then prints each
 * master row and runs a subreport over that row's nested rows, which DataSetSource::nested
 * supplies, and ends with a report-wide total.
 */
#include "platform/data/DataSet.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Report.h"

#include "ReportBuilders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace reportbuild;
using data::DataSet;
using data::FieldDef;
using data::FieldType;
using ::testing::ElementsAre;

namespace {

// Commitments with their invoices as nested rows: 1 has two, 2 none, 3 one.
void fillCommitments(DataSet &master)
{
    master.addField(FieldDef("NUMERO", FieldType::Integer));
    master.addField(FieldDef::decimal("VALOR", 15, 2));
    master.addField(FieldDef("NOTAS", FieldType::Nested)
                        .setChildren({FieldDef("NOTA", FieldType::String, 10), FieldDef::decimal("VALOR", 15, 2)}));
    // createDataSet has to come after every addField and before any appendRecord, because the
    // records are laid out from the field list.
    master.createDataSet();
    master.appendRecord({fb::Value(1), fb::Value("10.50")});
    // appendRecord on the master fills only NUMERO and VALOR; the nested rows go under whichever
    // master record was appended last, so the order of these calls decides which invoices belong
    // to which commitment.
    master.nestedDataSet("NOTAS").appendRecord({fb::Value("N1"), fb::Value("4.00")});
    master.nestedDataSet("NOTAS").appendRecord({fb::Value("N2"), fb::Value("6.50")});
    master.appendRecord({fb::Value(2), fb::Value("3.00")});
    master.appendRecord({fb::Value(3), fb::Value("7.25")});
    master.nestedDataSet("NOTAS").appendRecord({fb::Value("N3"), fb::Value("7.25")});
}

Body commitmentsBody()
{
    Body notes;
    notes.detail = band(5, {field(5, 0, 30, QStringLiteral("NOTA")),
                            field(60, 0, 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00"), HAlign::Right)});
    // An empty label whose kind is switched to SubReport; "PPNota" is the name that
    // setDetailProvider later binds to the nested source.
    Element sub = label(0, 5, 150, QString());
    sub.kind = ElementKind::SubReport;
    sub.subReport = Cloned<SubReport>(SubReport{QStringLiteral("PPNota"), notes});
    Body body;
    body.detail = band(10, {field(0, 0, 20, QStringLiteral("NUMERO")),
                            field(60, 0, 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00"), HAlign::Right), sub});
    // The report-scope sum adds every master VALOR, 10.50 + 3.00 + 7.25 = 20.75, which is the last
    // expected line; the nested amounts are not counted.
    body.summary = band(5, {sum(60, 0, QStringLiteral("VALOR"), AggregateScope::Report)});
    return body;
}

TEST(DataSetSource, readsTheDatasetInItsIndexOrderAndPutsTheCursorBack)
{
    DataSet master;
    fillCommitments(master);
    // Indexing on VALOR orders the rows 3.00, 7.25, 10.50, which gives NUMERO 2, 3, 1 as expected
    // below.
    master.setIndexFieldNames("VALOR");
    // The cursor is moved off the first record so that the checks after the loop can show that
    // reading put it back.
    master.setRecNo(2);
    const fb::Value before = master.fieldByName("NUMERO").value();

    DataSetSource source(master);
    EXPECT_EQ(source.fieldNames(), QStringList({"NUMERO", "VALOR", "NOTAS"}));
    // sizeHint matches the three appended master records.
    EXPECT_EQ(source.sizeHint(), 3);
    QStringList numbers;
    for (source.first(); !source.eof(); source.next())
        numbers << source.value(0).toString();
    EXPECT_EQ(numbers, QStringList({"2", "3", "1"}));
    // Both the record number and the NUMERO read there must match the state captured before the
    // source walked the rows.
    EXPECT_EQ(master.recNo(), 2);
    EXPECT_EQ(master.fieldByName("NUMERO").value(), before);
    EXPECT_FALSE(master.controlsDisabled());
}

TEST(DataSetSource, anEmptyOrClosedDatasetGivesNoRows)
{
    // No fields and no createDataSet leave the dataset closed; first() must still be callable and
    // report eof straight away.
    DataSet closed;
    DataSetSource none(closed);
    none.first();
    EXPECT_TRUE(none.eof());

    DataSet empty;
    empty.addField(FieldDef("X", FieldType::Integer));
    empty.createDataSet();
    DataSetSource source(empty);
    source.first();
    EXPECT_TRUE(source.eof());
    EXPECT_FALSE(empty.controlsDisabled());
}

TEST(DataSetSource, nestedRowsFeedASubReportPerMasterRow)
{
    DataSet master;
    fillCommitments(master);
    master.first();
    Report report(definition(commitmentsBody()));
    report.setSource(std::make_unique<DataSetSource>(master));
    report.setDetailProvider(QStringLiteral("PPNota"), DataSetSource::nested(master, QStringLiteral("NOTAS")));
    const Document document = report.layout();

    // Master 2 has no notes, so nothing appears between its line and master 3. The amounts are
    // printed with a comma decimal separator through the "#,0.00" format.
    EXPECT_THAT(allLines(document), ElementsAre("1 | 10,50", "N1 | 4,00", "N2 | 6,50", "2 | 3,00", "3 | 7,25",
                                                "N3 | 7,25", "20,75"));
    // Laying out the report must leave the master on record 1, where first() put it.
    EXPECT_EQ(master.recNo(), 1);
}

} // namespace
