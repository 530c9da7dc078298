// Real packets written by other programs, read from the shared samples folder
// (never copied here), against the values the samples' README gives.
#include "platform/data/DataSet.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace data;

namespace {

// PRAVOLT_SHARED_DIR must expand to a string literal, since it is joined by literal concatenation.
// An empty name yields the folder path itself, which SetUp uses to check that the folder exists.
QString samplePath(const char *name) { return QStringLiteral(PRAVOLT_SHARED_DIR "/samples/datapackets/") + QLatin1String(name); }

// Each call loads a fresh DataSet from disk, so nothing read or moved by one check carries over to
// the next.
std::unique_ptr<DataSet> sample(const char *name)
{
    auto ds = std::make_unique<DataSet>();
    ds->loadFromFile(samplePath(name));
    return ds;
}

// A value as the README writes it: NULL as <null>, numbers with ".",
// timestamps "yyyy-MM-dd HH:mm:ss.zzz".
QString valueText(DataSet &ds, int row, const char *field)
{
    // The value is read by row number and column position through rowValue. It does not depend on
    // which record is current, so rows can be checked in any order.
    const fb::Value &v = ds.rowValue(row, ds.fieldByName(QString::fromUtf8(field)).index());
    // NULL stays distinct from an empty string: a missing value becomes <null>, while an empty one
    // such as CVE_PEDI or UNI_VENTA compares as "".
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// One checked cell: the file, the record count the file must have, and the row, field and text
// expected there.
struct Expected {
    const char *file;
    int rows;
    int row;
    const char *field;
    const char *value;
};

// Several cells per file, each repeating the row count so that every entry also checks the count.
// The cells cover decimals (8.5, 33292.9375, 646.00 keeping two places), date-only versus
// date-time rendering, time-only values, nulls, entities and apostrophes in text, leading and
// doubled spaces kept, and non-Latin field names and values.
const Expected expectations[] = {
    {"emb_country_r8_string_params.xml", 18, 0, "Name", "Argentina"},
    {"emb_country_r8_string_params.xml", 18, 0, "Area", "2777815"},
    {"emb_country_r8_string_params.xml", 18, 17, "Capital", "Caracas"},
    {"emb_country_r8_string_params.xml", 18, 17, "Population", "19700000"},
    {"emb_employee_i4_datetime_dateonly.xml", 42, 0, "HireDate", "1988-12-28 00:00:00.000"},
    {"emb_employee_i4_datetime_dateonly.xml", 42, 5, "FirstName", "K. J."},
    {"emb_employee_i4_datetime_dateonly.xml", 42, 5, "Salary", "33292.9375"},
    {"emb_employee_i4_datetime_dateonly.xml", 42, 41, "LastName", "Guckenheimer"},
    {"emb_employee_i4_datetime_dateonly.xml", 42, 41, "EmpNo", "145"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 0, "LastInvoiceDate", "1995-02-02 01:05:03.000"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 0, "TaxRate", "8.5"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 1, "Addr2", "<null>"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 1, "Zip", "<null>"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 1, "LastInvoiceDate", "1994-11-17 14:10:33.000"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 18, "Company", "Frank's Divers Supply"},
    {"emb_customer_datetime_with_time_nulls.xml", 55, 24, "Company", "George Bean & Co."},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 0, "ShipDate", "1988-05-03 12:00:00.000"},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 0, "ShipToContact", "<null>"},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 1, "ShipDate", "1988-04-18 00:00:00.000"},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 1, "ShipToCountry", "Republic So. Africa"},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 204, "ShipDate", "<null>"},
    {"emb_orders_date_vs_datetime_money_required.xml", 205, 204, "Terms", "net 30"},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 0, "Preferred", "True"},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 0, "Address2", "<null>"},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 1, "FAX", "<null>"},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 2, "VendorName", "J.W.  Luscher Mfg."},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 2, "Zip", "02779"},
    {"emb_vendors_boolean_missing_attrs.xml", 23, 2, "Preferred", "False"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 0, "Card_No", "770557078235538241"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 0, "Pay_Notes", "<null>"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 3, "Card_Exp", "1900-01-31"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 12, "Card_No", "<null>"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 12, "Paid", "<null>"},
    {"emb_reservat_autoinc_memo_date_boolean_money.xml", 100, 12, "Pay_Method", "CASH/CK"},
    {"emb_industry_i2_amp_entity.xml", 7, 0, "IND_CODE", "3579"},
    {"emb_industry_i2_amp_entity.xml", 7, 1, "LONG_NAME", "Auto & Truck"},
    {"emb_industry_i2_amp_entity.xml", 7, 6, "LONG_NAME", "Telecommunications"},
    {"emb_custoly_memo_width_apos_autoinc.xml", 30, 0, "Remarks", "VIP status since 1995.  Check on availability for translations (French, Indonesian)"},
    {"emb_custoly_memo_width_apos_autoinc.xml", 30, 1, "Address1", "Via Dell'Anguillara 10"},
    {"emb_custoly_memo_width_apos_autoinc.xml", 30, 1, "VIP_Status", "<null>"},
    {"emb_nextcust_single_row_single_field.xml", 1, 0, "NewCust", "9851"},
    {"emb_holdings_date_r8.xml", 36, 3, "PUR_PRICE", "12.75"},
    {"emb_holdings_date_r8.xml", 36, 3, "PUR_DATE", "1989-09-01"},
    {"emb_animals_binhex_typedbinary_bmp.xml", 7, 1, "AREA", "South America"},
    {"emb_animals_binhex_typedbinary_bmp.xml", 7, 6, "NAME", "Tetras"},
    {"emb_events_time_graphics_memo_LARGE.xml", 23, 0, "Event_Time", "10:00:00.000"},
    {"emb_events_time_graphics_memo_LARGE.xml", 23, 0, "Event_Name", "Men's Track and Field"},
    {"emb_events_time_graphics_memo_LARGE.xml", 23, 2, "Event_Description",
     "Consult refund policy for cancellations due to weather.\r\n\r\nSemi-Final round, combonation individual swim:  "
     "Freestyle, butterfly, breast-stroke and back-stroke."},
    {"emb_events_time_graphics_memo_LARGE.xml", 23, 22, "VenueNo", "<null>"},
    {"emb_events_time_graphics_memo_LARGE.xml", 23, 22, "Event_Time", "14:00:00.000"},
    {"tgbalbino_clientes_utf8_decl_accents.xml", 1, 0, "Logradouro", "Avenida João de Souza Celestino"},
    {"tgbalbino_clientes_utf8_decl_accents.xml", 1, 0, "Cidade", "Muriaé"},
    {"tgbalbino_clientes_utf8_decl_accents.xml", 1, 0, "Complemento", "<null>"},
    {"itasouza_fixed_bcd_decimals_null_i4.xml", 2, 0, "id", "<null>"},
    {"itasouza_fixed_bcd_decimals_null_i4.xml", 2, 0, "valor", "646.00"},
    {"itasouza_fixed_bcd_decimals_null_i4.xml", 2, 1, "valor", "54165.00"},
    {"md7_cdsdatapacket_sqldatetime_apos.xml", 55, 16, "LASTINVOICEDATE", "1995-02-01 00:00:00.000"},
    {"md7_cdsdatapacket_sqldatetime_apos.xml", 55, 18, "COMPANY", "Frank's Divers Supply"},
    {"md7_cdsdatapacket_sqldatetime_apos.xml", 55, 54, "LASTINVOICEDATE", "1995-11-01 06:32:05.000"},
    {"avimark_test_long_strings_quot_crlf_no_decl.xml", 3, 2, "Timestamp", "2/13/2017 10:15:38 A"},
    {"avimark_test_long_strings_quot_crlf_no_decl.xml", 3, 2, "Error", "<null>"},
    {"avimark_test_long_strings_quot_crlf_no_decl.xml", 3, 0, "Details", "Failure validating order"},
    {"localcds_testtable_utf8_japanese_fieldname.xml", 3, 0, "Ｎｏ", "1"},
    {"localcds_testtable_utf8_japanese_fieldname.xml", 3, 0, "Field1", "テスト１"},
    {"localcds_testtable_utf8_japanese_fieldname.xml", 3, 2, "Field9", "フィールド９"},
    {"dmvc_samplecds_changelog_5_13_12_boolean_date.xml", 3, 0, "last_name", "Teti"},
    {"jvdbgrid_country_changelog_rowstate_5_4_12_memo_crlf.xml", 18, 0, "Name", "Argentina"},
    {"jvdbgrid_country_changelog_rowstate_5_4_12_memo_crlf.xml", 18, 1, "Name", "Bolivia"},
    {"aspelsae_pedido_nested_rowdtfield_handmade.mod.xml", 1, 0, "CVE_CLPV", "         1"},
    {"aspelsae_pedido_nested_rowdtfield_handmade.mod.xml", 1, 0, "CVE_PEDI", ""},
    {"aspelsae_pedido_nested_rowdtfield_handmade.mod.xml", 1, 0, "ENTREGA", "<null>"},
};

/// The samples live in the shared folder beside the repository (CI has it); a
/// clone without it skips these tests rather than failing them.
class DataPacketSamples : public ::testing::Test {
protected:
    // Runs before each test in this fixture.
    void SetUp() override
    {
        // GTEST_SKIP in SetUp marks the test skipped, and its body never runs.
        if (!QFile::exists(samplePath("")))
            GTEST_SKIP() << "no shared samples folder at " << samplePath("").toStdString();
    }
};

} // namespace

// Each expectation reloads its file; the count is checked before the cell.
TEST_F(DataPacketSamples, everySampleReadsIntoTheValuesItsReadmeGives)
{
    for (const Expected &e : expectations) {
        // The trace names the file, row and field on any failure inside this iteration.
        SCOPED_TRACE(std::string(e.file) + " #" + std::to_string(e.row) + " " + e.field);
        auto ds = sample(e.file);
        // A fatal check: a wrong count ends the whole test, because the row index may then be out
        // of range.
        ASSERT_EQ(ds->recordCount(), e.rows);
        // The expected text is UTF-8 so that accented and Japanese values compare as written.
        EXPECT_EQ(valueText(*ds, e.row, e.field), QString::fromUtf8(e.value));
    }
}

// Field definitions come from the packet's metadata rather than from the row values: required and
// read-only flags, the declared types, a declared width of 24 and key status.
TEST_F(DataPacketSamples, fieldDefinitionsComeFromTheMetadata)
{
    auto orders = sample("emb_orders_date_vs_datetime_money_required.xml");
    EXPECT_TRUE(orders->fieldByName("CustNo").def().required);
    EXPECT_EQ(orders->fieldByName("ItemsTotal").dataType(), FieldType::Currency);
    EXPECT_EQ(orders->fieldByName("SaleDate").dataType(), FieldType::DateTime);
    auto reservat = sample("emb_reservat_autoinc_memo_date_boolean_money.xml");
    EXPECT_EQ(reservat->fieldByName("ResNo").dataType(), FieldType::AutoInc);
    EXPECT_TRUE(reservat->fieldByName("ResNo").def().readOnly);
    EXPECT_EQ(reservat->fieldByName("Pay_Notes").dataType(), FieldType::Memo);
    auto country = sample("emb_country_r8_string_params.xml");
    EXPECT_EQ(country->fieldByName("Name").size(), 24);
    EXPECT_TRUE(country->fieldByName("Name").isKey());
    auto md7 = sample("md7_cdsdatapacket_sqldatetime_apos.xml");
    EXPECT_EQ(md7->fieldByName("LASTINVOICEDATE").dataType(), FieldType::TimeStamp);
    auto bcd = sample("itasouza_fixed_bcd_decimals_null_i4.xml");
    // The Bcd field also carries scale 2 and precision 32 from its attributes.
    EXPECT_EQ(bcd->fieldByName("valor").dataType(), FieldType::Bcd);
    EXPECT_EQ(bcd->fieldByName("valor").def().scale, 2);
    EXPECT_EQ(bcd->fieldByName("valor").def().precision, 32);
}

// The metadata alone defines the seven fields and their types, even with an empty row-data
// section.
TEST_F(DataPacketSamples, anEmptyRowDataGivesTheFieldsAndNoRows)
{
    auto ds = sample("ripkepiccoli_dados_empty_rowdata.xml");
    EXPECT_EQ(ds->fieldCount(), 7);
    EXPECT_EQ(ds->recordCount(), 0);
    EXPECT_EQ(ds->fieldByName("Unitario").dataType(), FieldType::Currency);
}

// Blob sizes are counted after decoding. The first ten bytes are compared exactly, so the blob's
// leading bytes must be kept as stored.
TEST_F(DataPacketSamples, blobsAreBase64AndKeepTheirHeader)
{
    auto animals = sample("emb_animals_binhex_typedbinary_bmp.xml");
    const QByteArray bmp = animals->rowValue(0, animals->fieldIndex("BMP")).toBytes();
    EXPECT_EQ(bmp.size(), 16126);
    EXPECT_EQ(bmp.left(10), QByteArray::fromHex("01000001F63E0000424D"));
    // The subtype attribute passes through as text.
    EXPECT_EQ(animals->fieldByName("BMP").def().blobSubtype, "TypedBinary");
    auto events = sample("emb_events_time_graphics_memo_LARGE.xml");
    const QByteArray photo = events->rowValue(0, events->fieldIndex("Event_Photo")).toBytes();
    EXPECT_EQ(photo.size(), 27286);
    EXPECT_EQ(photo.left(10), QByteArray::fromHex("010000018E6A0000424D"));
}

// The file has no XML declaration and holds raw single-byte text, yet must read as Windows-1252.
TEST_F(DataPacketSamples, windows1252BytesWithoutDeclarationAndTheChangeLogResolved)
{
    auto ds = sample("bartbk_dados_changelog_win1252_raw_no_decl_memo.xml");
    ASSERT_EQ(ds->recordCount(), 4);
    // The change log leaves four live records with ids 5 to 8. They go into a set because their
    // order is not checked here.
    QSet<qint64> ids;
    for (int row = 0; row < 4; ++row)
        ids.insert(ds->rowValue(row, ds->fieldIndex("Id")).toInt64());
    EXPECT_EQ(ids, QSet<qint64>({5, 6, 7, 8}));
    // locate makes the Id 7 row current, so fieldByName then reads from it.
    ASSERT_TRUE(ds->locate("Id", fb::Value(7)));
    EXPECT_EQ(ds->fieldByName("Descricao").asString(), "Ex Eva");
    const QString programa = ds->fieldByName("Programa").asString();
    // 116 characters after decoding. The curly quotes and accented letters must come from single
    // bytes, and the CR LF and tab pairs must stay.
    EXPECT_EQ(programa.size(), 116);
    EXPECT_EQ(programa, QString::fromUtf8("int main(){\r\n\tx = 8;\r\n\twhile(x<=10){\r\n\t\tprintf(x);\r\n\t\tx++;\r\n\t\t"
                                          "if(x==10){\r\n\t\t\tprintf(“última execução”);\r\n\t\t}\r\n\t}\t\r\n}"));
    // Every live record was inserted after the packet's last merge.
    EXPECT_EQ(ds->changeCount(), 4);
    // With every live record inserted, the located record reports Inserted.
    EXPECT_EQ(ds->updateStatus(), UpdateStatus::Inserted);
}

TEST_F(DataPacketSamples, aChainOfEditsResolvesToTheLastVersionInTheFirstPlace)
{
    // Each record must sit in the position of its first version while holding the values of its
    // last edit. Booleans read as True/False, and date fields show no time part.
    auto dmvc = sample("dmvc_samplecds_changelog_5_13_12_boolean_date.xml");
    ASSERT_EQ(dmvc->recordCount(), 3);
    const char *expected[3][5] = {{"1", "Daniele", "Teti", "1979-11-04", "True"},
                                  {"2", "Pater", "Parker", "1978-01-01", "True"},
                                  {"3", "Sue", "Storm", "1982-08-05", "False"}};
    const char *fields[5] = {"id", "first_name", "last_name", "born_date", "is_male"};
    for (int row = 0; row < 3; ++row) {
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(valueText(*dmvc, row, fields[f]), QString::fromLatin1(expected[row][f])) << row << fields[f];
    }
    // The memo keeps its CR LF pairs, trailing one included, and Capital gives the edited record's
    // final value.
    auto jv = sample("jvdbgrid_country_changelog_rowstate_5_4_12_memo_crlf.xml");
    EXPECT_EQ(valueText(*jv, 0, "Text"),
              "This is memo line 1\r\nThis is memo line 2\r\nThis is memo line 3\r\nThis is memo line 4\r\n");
    EXPECT_EQ(valueText(*jv, 0, "Capital"), "Buenos Aires");
}

// Lengths are in characters after entities are decoded. The Error value must keep seven CR LF
// pairs, and quotes inside Order must come through as plain characters.
TEST_F(DataPacketSamples, longStringsWithQuotesAndLineBreaks)
{
    auto ds = sample("avimark_test_long_strings_quot_crlf_no_decl.xml");
    const QString order = valueText(*ds, 0, "Order");
    EXPECT_EQ(order.size(), 1917);
    EXPECT_TRUE(order.startsWith(R"({"member":{"id":""},"id":0,"cSRNbr":0,"sourceCode":"AVI",)"));
    const QString error = valueText(*ds, 0, "Error");
    EXPECT_EQ(error.size(), 217);
    EXPECT_EQ(error.count("\r\n"), 7);
    EXPECT_EQ(valueText(*ds, 2, "Order").size(), 1332);
    // fieldByName size is the declared width, 6000, not the length of any value.
    EXPECT_EQ(ds->fieldByName("Order").size(), 6000);
}

// A nested field exposes a child DataSet through nestedDataSet. Its rows are read like top-level
// ones, returned by reference from the parent.
TEST_F(DataPacketSamples, nestedRowsOfAHandMadePacket)
{
    auto ds = sample("aspelsae_pedido_nested_rowdtfield_handmade.mod.xml");
    EXPECT_EQ(ds->fieldByName("dtfield").dataType(), FieldType::Nested);
    DataSet &items = ds->nestedDataSet("dtfield");
    ASSERT_EQ(items.recordCount(), 2);
    EXPECT_EQ(valueText(items, 0, "CANT"), "2");
    EXPECT_EQ(valueText(items, 0, "CVE_ART"), "ALS.1");
    EXPECT_EQ(valueText(items, 0, "PREC"), "599");
    EXPECT_EQ(valueText(items, 0, "STR_OBS"), "dwadawd");
    // An empty UNI_VENTA stays "" while PREC_SINREDO is null, the same rule as for top-level rows.
    EXPECT_EQ(valueText(items, 0, "UNI_VENTA"), "");
    EXPECT_EQ(valueText(items, 0, "PREC_SINREDO"), "<null>");
    EXPECT_EQ(valueText(items, 0, "LINK_FIELD"), "1");
    EXPECT_EQ(valueText(items, 1, "CVE_ART"), "ALS.25");
    EXPECT_EQ(valueText(items, 1, "LINK_FIELD"), "2");
}
