// Packets we write: their exact form, reading them back, byte stability, and
// hand-made packets for what the shared samples lack.
#include "DataSetTestSupport.h"

#include "platform/data/DataPacketReader.h"
#include "platform/data/DataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace data;

namespace {

// Every packet we write starts with exactly these bytes, all on one line: an XML declaration with
// standalone="yes" and no encoding attribute, two spaces, then the DATAPACKET root with Version
// 2.0.
const QByteArray prolog = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">";

// One field of every kind, two rows: one full of awkward values, one of NULLs.
std::unique_ptr<DataSet> everyType()
{
    // Fields are added before createDataSet, and appendRecord then takes its values in this same
    // field order.
    auto ds = std::make_unique<DataSet>();
    ds->addField(FieldDef("S", FieldType::String, 30));
    ds->addField(FieldDef("FC", FieldType::FixedChar, 4));
    ds->addField(FieldDef("W", FieldType::WideString, 10));
    ds->addField(FieldDef("I2", FieldType::SmallInt));
    // I4 is the only required field, which is why the second row, otherwise NULL, must still
    // supply 0 in the fifth position.
    ds->addField(FieldDef("I4", FieldType::Integer).setRequired());
    ds->addField(FieldDef("I8", FieldType::LargeInt));
    ds->addField(FieldDef("B", FieldType::Boolean));
    ds->addField(FieldDef("R8", FieldType::Float));
    ds->addField(FieldDef("MONEY", FieldType::Currency));
    ds->addField(FieldDef::decimal("BCD", 15, 2, FieldType::Bcd));
    ds->addField(FieldDef::decimal("FMT", 18, 4));
    ds->addField(FieldDef("D", FieldType::Date));
    ds->addField(FieldDef("T", FieldType::Time));
    ds->addField(FieldDef("DT", FieldType::DateTime));
    ds->addField(FieldDef("TS", FieldType::TimeStamp));
    ds->addField(FieldDef("MEMO", FieldType::Memo));
    ds->addField(FieldDef("BLOB", FieldType::Blob));
    ds->createDataSet();
    // Each value sits at an edge. The string mixes XML specials, a backslash, characters with and
    // without a Windows-1252 byte, and an emoji outside the BMP. -32768 and 2147483647 are the
    // SmallInt minimum and the Integer maximum. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold exactly, so it only survives if I8 never passes through a double. The dates are
    // given as dd/mm/yyyy text, the memo holds CR, LF and a tab, and the blob's explicit length of
    // 3 keeps its leading zero byte.
    ds->appendRecord({fb::Value(QString::fromUtf8("Ação \"<&>\" 'ç' € \\ テ 😀")), fb::Value("AB  "),
                      fb::Value(QString::fromUtf8("ｗｉｄｅ")), fb::Value(-32768), fb::Value(2147483647),
                      fb::Value(std::int64_t(9007199254740993)), fb::Value(true), fb::Value(-0.1), fb::Value(1234.5),
                      fb::Value("-12.30"), fb::Value("0.0001"), fb::Value(QDate(1900, 1, 31)), fb::Value(QTime(23, 59, 58, 7)),
                      fb::Value("28/12/1988"), fb::Value("02/02/1995 01:05:03"),
                      fb::Value(QString::fromUtf8("linha 1\r\nlinha\t2\n")), fb::Value(QByteArray("\x00\x01\xFF", 3))});
    // Only five values are given: the first four are NULL, and I4 gets 0 because it is required;
    // the fields after it are not listed.
    ds->appendRecord({fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(0)});
    return ds;
}

// Compares two datasets field by field, checking name, type, size, scale and required flag, then
// every row's value in that column. The counts are ASSERTed first so the loops never index past
// the shorter dataset, and each failure message carries the field name and row.
void expectSameData(DataSet &a, DataSet &b)
{
    ASSERT_EQ(a.fieldCount(), b.fieldCount());
    ASSERT_EQ(a.recordCount(), b.recordCount());
    for (int f = 0; f < a.fieldCount(); ++f) {
        const FieldDef &x = a.fieldDefs()[std::size_t(f)];
        const FieldDef &y = b.fieldDefs()[std::size_t(f)];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.type, y.type) << x.name.toStdString();
        EXPECT_EQ(x.size, y.size) << x.name.toStdString();
        EXPECT_EQ(x.scale, y.scale) << x.name.toStdString();
        EXPECT_EQ(x.required, y.required) << x.name.toStdString();
        for (int row = 0; row < a.recordCount(); ++row)
            EXPECT_EQ(a.rowValue(row, f), b.rowValue(row, f)) << x.name.toStdString() << " row " << row;
    }
}

} // namespace

// The error-log layout pins the exact metadata text: Integer is written as i4, FixedChar as string
// with SUBTYPE FixedChar and its WIDTH, and Memo as bin.hex with SUBTYPE Text. An empty dataset
// still writes empty PARAMS and ROWDATA elements.
TEST(DataPacketWriting, theErrorLogIsWrittenAsThePlatformWritesIt)
{
    DataSet log(QStringLiteral("cdsXML_Erros"));
    log.addField(FieldDef("SEQ", FieldType::Integer));
    log.addField(FieldDef("STATUS", FieldType::FixedChar, 1));
    log.addField(FieldDef("TIPO", FieldType::FixedChar, 60));
    log.addField(FieldDef("SOLUCAO", FieldType::Memo));
    log.createDataSet();
    EXPECT_EQ(log.toXml(), prolog + "<METADATA><FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                                    "<FIELD attrname=\"STATUS\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"1\"/>"
                                    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"60\"/>"
                                    "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/></FIELDS>"
                                    "<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");
    // The appended row is still in the change log, so PARAMS gains CHANGE_LOG and the row carries
    // RowState="4". Text is written as single Windows-1252 bytes (Ç as C7, Ã as C3), and CR, LF
    // and the backslash become zero-padded three-digit character references.
    log.appendRecord({fb::Value(3), fb::Value("E"), fb::Value(QString::fromUtf8("AÇÃO")), fb::Value("a\r\nb\\c")});
    const QByteArray withLog = log.toXml();
    EXPECT_TRUE(withLog.endsWith("<PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA><ROW RowState=\"4\" SEQ=\"3\" STATUS=\"E\" "
                                 "TIPO=\"A\xC7\xC3O\" SOLUCAO=\"a&#013;&#010;b&#092;c\"/></ROWDATA></DATAPACKET>"))
        << withLog.toStdString();
    // Merging empties the change log, so PARAMS is written bare again and the row loses its
    // RowState attribute while its values stay byte-identical.
    log.mergeChangeLog();
    EXPECT_TRUE(log.toXml().endsWith("<PARAMS/></METADATA><ROWDATA><ROW SEQ=\"3\" STATUS=\"E\" TIPO=\"A\xC7\xC3O\" "
                                     "SOLUCAO=\"a&#013;&#010;b&#092;c\"/></ROWDATA></DATAPACKET>"));
}

TEST(DataPacketWriting, whatWeWriteReadsBackIdentically)
{
    auto ds = everyType();
    // Merging first means the written rows carry no RowState, so the reloaded dataset compares as
    // plain data.
    ds->mergeChangeLog();
    const QByteArray first = ds->toXml();
    // The output has no UTF-8 byte order mark, no line breaks and no encoding declaration.
    // Characters with no Windows-1252 byte, such as the katakana and the emoji, are written as
    // decimal references of their code points.
    EXPECT_FALSE(first.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(first.contains('\n'));
    EXPECT_FALSE(first.contains("encoding="));
    EXPECT_TRUE(first.contains("&#12486;")) << "テ has no Windows-1252 byte";
    EXPECT_TRUE(first.contains("&#128512;"));
    DataSet back;
    back.loadFromXml(first);
    expectSameData(*ds, back);
    // Writing what was read must reproduce the first bytes exactly, not just equal values.
    EXPECT_EQ(back.toXml(), first);
}

TEST(DataPacketWriting, theChangeLogSurvivesSaveLoadAndSaveByteForByte)
{
    // Starting from the people sample (003 Zélia, 001 Ana, 004 álvaro, 002 Bruno), the steps edit
    // Zélia, delete Ana, edit and then delete álvaro, and append 009, and changeCount must count
    // these as four.
    auto ds = datatest::people();
    ds->setRecNo(1);
    ds->edit();
    ds->fieldByName("NOME").setAsString("Zélia Editada");
    ds->post();
    ds->setRecNo(2);
    ds->remove();
    ds->setRecNo(2);
    ds->edit();
    ds->fieldByName("IDADE").setAsInteger(26);
    ds->post();
    ds->remove(); // modified, then deleted
    datatest::addPerson(*ds, "009", "Nova", 50, "1");
    ASSERT_EQ(ds->changeCount(), 4);

    // The change log travels inside the packet: after reload the count, the hidden deleted rows
    // and Zélia's old value all come back, and rewriting yields the same bytes.
    const QByteArray first = ds->toXml();
    DataSet back;
    back.loadFromXml(first);
    EXPECT_EQ(back.toXml(), first);
    EXPECT_EQ(back.changeCount(), 4);
    EXPECT_EQ(datatest::column(back, "CODIGO"), QStringList({"003", "002", "009"}));
    back.first();
    EXPECT_EQ(back.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(back.fieldByName("NOME").oldValue().toString(), "Zélia");
    // Undoing everything: 001 and 004 reappear in their original places, 009 goes, and álvaro's
    // age returns from 26 to 25.
    back.cancelUpdates();
    EXPECT_EQ(datatest::column(back, "CODIGO"), QStringList({"003", "001", "004", "002"}));
    EXPECT_EQ(datatest::column(back, "IDADE"), QStringList({"40", "30", "25", "30"}));
}

TEST(DataPacketWriting, aCourtTableWithDefaultRowsLoadsIntoDeclaredFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TCEPB_DESPESAEXT_2014.XML");
    DataSet table;
    // The file is written with FixedChar fields, but the reading dataset declares String fields of
    // the same names before loading. The loaded data keeps the declared types, as dataType checks,
    // and an index built afterwards still finds a key.
    table.addField(FieldDef("CODIGO", FieldType::FixedChar, 256));
    table.addField(FieldDef("DESCRICAO", FieldType::FixedChar, 256));
    table.createDataSet();
    table.appendRecord({fb::Value("20000010"), fb::Value("Restos a Pagar")});
    table.appendRecord({fb::Value("20000011"), fb::Value(QString::fromUtf8("Serviços da Dívida"))});
    table.saveToFile(path);

    DataSet list(QStringLiteral("cdsLista"));
    list.addField(FieldDef("CODIGO", FieldType::String, 256));
    list.addField(FieldDef("DESCRICAO", FieldType::String, 256));
    list.loadFromFile(path);
    EXPECT_EQ(datatest::column(list, "DESCRICAO"), QStringList({"Restos a Pagar", QString::fromUtf8("Serviços da Dívida")}));
    EXPECT_EQ(list.fieldByName("CODIGO").dataType(), FieldType::String);
    list.setIndexFieldNames("CODIGO");
    EXPECT_TRUE(list.findKey({fb::Value("20000011")}));
}

TEST(DataPacketWriting, nestedRowsAreWrittenOurWayAndReadBack)
{
    DataSet master;
    master.addField(FieldDef("PEDIDO", FieldType::Integer));
    master.addField(FieldDef("ITENS", FieldType::Nested)
                        .setChildren({FieldDef("PRODUTO", FieldType::String, 10), FieldDef::decimal("VALOR", 15, 2)}));
    master.createDataSet();
    // Orders 1, 2 and 3 get items A and B, none, and C; nestedDataSet follows the current master
    // record, which is the one just appended.
    master.appendRecord({fb::Value(1)});
    master.nestedDataSet("ITENS").appendRecord({fb::Value("A"), fb::Value("1.50")});
    master.nestedDataSet("ITENS").appendRecord({fb::Value("B"), fb::Value("2")});
    master.appendRecord({fb::Value(2)});
    master.appendRecord({fb::Value(3)});
    master.nestedDataSet("ITENS").appendRecord({fb::Value("C"), fb::Value()});
    // The master merge is followed by merging the items under the first and the last record, each
    // after moving to it. The only change left is item D, appended afterwards under order 3.
    master.mergeChangeLog();
    master.first();
    master.nestedDataSet("ITENS").mergeChangeLog();
    master.last();
    master.nestedDataSet("ITENS").mergeChangeLog();
    master.nestedDataSet("ITENS").appendRecord({fb::Value("D"), fb::Value("4")});

    const QByteArray first = master.toXml();
    // Order 3 is therefore marked RowState="64", item C has no RowState, and D has 4. D's VALOR
    // "4" is written with the field's two decimals as 4.00, and C's NULL VALOR is omitted.
    EXPECT_TRUE(first.contains("<ROW RowState=\"64\" PEDIDO=\"3\"><ITENS><ROWITENS PRODUTO=\"C\"/>"
                               "<ROWITENS RowState=\"4\" PRODUTO=\"D\" VALOR=\"4.00\"/></ITENS></ROW>"))
        << first.toStdString();
    DataSet back;
    back.loadFromXml(first);
    EXPECT_EQ(back.toXml(), first);
    back.first();
    // After reload, order 1 has A and B, order 2 has none, and order 3 has C and D, with only D in
    // its own change log.
    EXPECT_EQ(datatest::column(back.nestedDataSet("ITENS"), "PRODUTO"), QStringList({"A", "B"}));
    back.next();
    EXPECT_EQ(back.nestedDataSet("ITENS").recordCount(), 0);
    back.next();
    DataSet &items = back.nestedDataSet("ITENS");
    EXPECT_EQ(datatest::column(items, "PRODUTO"), QStringList({"C", "D"}));
    EXPECT_EQ(items.changeCount(), 1);
}

TEST(DataPacketReading, handMadePacketsWithWideStringsI8AndDeclaredWindows1252)
{
    // This packet differs from what we write: it declares a windows-1252 encoding, has newlines,
    // puts attributes in another order, places a comment before ROWDATA, and uses a raw E3 byte in
    // NOME alongside both decimal and hexadecimal character references.
    const QByteArray packet = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<DATAPACKET Version=\"2.0\">\n"
                              " <METADATA><FIELDS>\n"
                              "  <FIELD fieldtype=\"string.uni\" attrname=\"NOME\" WIDTH=\"40\"/>\n"
                              "  <FIELD attrname=\"GRANDE\" fieldtype=\"i8\"/>\n"
                              "  <FIELD attrname=\"TAXA\" fieldtype=\"fixedFMT\" DECIMALS=\"8\" WIDTH=\"19\"/>\n"
                              "  <FIELD attrname=\"DADOS\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>\n"
                              " </FIELDS><PARAMS/></METADATA>\n"
                              " <!-- a comment --><ROWDATA>\n"
                              "  <ROW NOME=\"Jo\xE3o &#12486;&#x30B9;\" GRANDE=\"-9223372036854775808\" TAXA=\"1.00000000\" DADOS=\"AAH/\"/>\n"
                              "  <ROW NOME=\"\" GRANDE=\"\"/>\n"
                              " </ROWDATA>\n</DATAPACKET>\n";
    DataSet ds;
    ds.loadFromXml(packet);
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("NOME").dataType(), FieldType::WideString);
    // string.uni with WIDTH 40 reads as a WideString of size 20.
    EXPECT_EQ(ds.fieldByName("NOME").size(), 20);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), QString::fromUtf8("João テス"));
    EXPECT_EQ(ds.fieldByName("GRANDE").asInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ds.fieldByName("TAXA").asDecimal(), text::Decimal(1, 0));
    // The fixedFMT value equals 1 and keeps the eight decimals declared by DECIMALS.
    EXPECT_EQ(ds.fieldByName("TAXA").value().toDecimal().scale(), 8);
    EXPECT_EQ(ds.fieldByName("DADOS").asBytes(), QByteArray("\x00\x01\xFF", 3));
    ds.next();
    // An empty NOME attribute reads as an empty, non-NULL string, while an empty GRANDE reads as
    // NULL for the integer field.
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "");
    EXPECT_FALSE(ds.fieldByName("NOME").isNull());
    EXPECT_TRUE(ds.fieldByName("GRANDE").isNull());
    // Writing the hand-made data our way and reading it back must keep types, sizes and values.
    DataSet again;
    again.loadFromXml(ds.toXml());
    expectSameData(ds, again);
}

TEST(DataPacketReading, aMalformedPacketRaisesAndLeavesTheDataSetAsItWas)
{
    auto ds = datatest::people();
    // The cursor is put on record 3 (álvaro) so that each failed load can be checked to leave the
    // records, the position and the current values untouched.
    ds->setRecNo(3);
    const QByteArray good = ds->toXml();
    struct Case {
        QByteArray bytes;
        const char *reason;
    };
    // Each case pairs bad input with text its error must contain: truncation at half length and at
    // one byte short, empty input, a mismatched closing tag, a wrong root, an unparseable integer,
    // an unknown fieldtype and an undefined entity.
    const Case cases[] = {
        {good.left(good.size() / 2), "unexpected end of data"},
        {good.left(good.size() - 1), "unexpected end of data"},
        {QByteArray(), "no root element"},
        {"<DATAPACKET><METADATA><FIELDS></FIELDS></METADATA><ROWDATA></ROWDATAX></DATAPACKET>", "closes"},
        {"<PACOTE/>", "not <DATAPACKET>"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW X=\"doze\"/></ROWDATA></DATAPACKET>",
         "'doze' is not a valid Integer value for field X"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"weird\"/></FIELDS></METADATA></DATAPACKET>",
         "unknown field type 'weird'"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"string\" WIDTH=\"2\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW X=\"a&bogus;\"/></ROWDATA></DATAPACKET>",
         "invalid reference &bogus;"},
    };
    for (const Case &c : cases) {
        // errorOf gives back the message raised by the load, and every such message must start
        // with the common prefix.
        const QString message = datatest::errorOf([&] { ds->loadFromXml(c.bytes); });
        EXPECT_TRUE(message.startsWith("Invalid data packet: ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.reason))) << message.toStdString();
        EXPECT_EQ(ds->recordCount(), 4);
        EXPECT_EQ(ds->recNo(), 3);
        EXPECT_EQ(ds->fieldByName("NOME").asString(), QString::fromUtf8("álvaro"));
    }
    // A packet without the declared fields of the dataset is refused the same way.
    DataSet declared(QStringLiteral("cdsLista"));
    // These declared fields include DESCRICAO, which the people packet lacks, so the load fails
    // naming the dataset and the missing field, and the dataset stays closed.
    declared.addField(FieldDef("CODIGO", FieldType::String, 10));
    declared.addField(FieldDef("DESCRICAO", FieldType::String, 10));
    EXPECT_EQ(datatest::errorOf([&] { declared.loadFromXml(good); }), "cdsLista: Field 'DESCRICAO' not found");
    EXPECT_FALSE(declared.isActive());
}

TEST(DataPacketReading, aMissingFileIsAClearError)
{
    DataSet ds;
    // The message for a file that cannot be opened starts with the quoted path.
    const QString message = datatest::errorOf([&] { ds.loadFromFile("/nonexistent/TCEPB_FONTE_RECURSO_2019.XML"); });
    EXPECT_TRUE(message.startsWith("Cannot open file \"/nonexistent/TCEPB_FONTE_RECURSO_2019.XML\"")) << message.toStdString();
}
