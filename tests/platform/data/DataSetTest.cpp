/*
 * Tests DataSet on the people sample from DataSetTestSupport, whose four records in natural order
 * are 003 Zélia 40, 001 Ana 30, 004 álvaro 25 and 002 Bruno 30; in it IDADE is limited to 0..150,
 * CODIGO holds five characters and NOME is required. The groups follow the cursor through moves
 * with bof and eof, the Browse, Edit and Insert states with post and cancel, and the change log
 * that keeps old values until merged or cancelled. Other groups cover indexes and searches that
 * reorder or move the cursor, filters, Brazilian field formatting, observers told of changes, and
 * saving to a file on close.
 */
#include "DataSetTestSupport.h"

#include "platform/data/DataSet.h"
#include "platform/text/Conversion.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using namespace data;
using datatest::addPerson;
using datatest::column;
using datatest::errorOf;
using datatest::people;

TEST(DataSetCursor, walksForwardAndBackWithBofAndEof)
{
    // A new dataset sits on record 1 with bof set; walking past the last record sets eof while
    // recNo stays 4.
    auto ds = people();
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);
    QStringList names;
    while (!ds->eof()) {
        names << ds->fieldByName("NOME").asString();
        ds->next();
    }
    EXPECT_EQ(names, QStringList({"Zélia", "Ana", "álvaro", "Bruno"}));
    EXPECT_EQ(ds->recNo(), 4);
    ds->prior();
    EXPECT_FALSE(ds->eof());
    EXPECT_EQ(ds->recNo(), 3);
    // last() also reports eof here. moveBy(-10) from record 4 moves only the three records
    // available, returns -3 and sets bof.
    ds->last();
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->moveBy(-10), -3);
    EXPECT_TRUE(ds->bof());
    ds->setRecNo(2);
    EXPECT_EQ(ds->fieldByName("CODIGO").asString(), "001");
}

TEST(DataSetCursor, emptyDataSetIsBofAndEofWithNullFields)
{
    DataSet ds;
    datatest::definePeople(ds);
    ds.createDataSet();
    EXPECT_TRUE(ds.bof());
    EXPECT_TRUE(ds.eof());
    // An empty dataset reports recNo 0, and its fields read as NULL, with asString giving an empty
    // string.
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.fieldByName("NOME").isNull());
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "");
}

TEST(DataSetCursor, closedDataSetRefusesWithItsName)
{
    DataSet ds(QStringLiteral("cdsAux"));
    datatest::definePeople(ds);
    // Fields are defined but createDataSet was not called, so both cursor moves and field lookups
    // fail with the dataset's name as prefix.
    EXPECT_EQ(errorOf([&] { ds.next(); }), "cdsAux: Cannot perform this operation on a closed dataset");
    EXPECT_EQ(errorOf([&] { ds.fieldByName("X"); }), "cdsAux: Field 'X' not found");
}

TEST(DataSetEditing, editAndCancelRestoresTheOriginalValues)
{
    auto ds = people();
    ds->edit();
    ds->fieldByName("NOME").setAsString("Outra");
    ds->fieldByName("IDADE").clear();
    // cancel discards both the new name and the cleared age, and nothing is logged.
    ds->cancel();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Zélia");
    EXPECT_EQ(ds->fieldByName("IDADE").asInteger(), 40);
    EXPECT_EQ(ds->changeCount(), 0);
}

TEST(DataSetEditing, movingTheCursorPostsTheEdit)
{
    auto ds = people();
    ds->edit();
    ds->fieldByName("NOME").setAsString("Zélia Maria");
    // next posts the edit; oldValue keeps the value from before it, and updateStatus marks the
    // record Modified.
    ds->next();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->changeCount(), 1);
    ds->first();
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Zélia Maria");
    EXPECT_EQ(ds->fieldByName("NOME").oldValue().toString(), "Zélia");
    EXPECT_EQ(ds->updateStatus(), UpdateStatus::Modified);
}

TEST(DataSetEditing, movingAfterAnUntouchedAppendDropsIt)
{
    auto ds = people();
    ds->append();
    // While appending, recNo is -1; moving away with nothing typed drops the new record without
    // logging it.
    EXPECT_EQ(ds->recNo(), -1);
    ds->first();
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->changeCount(), 0);
}

TEST(DataSetEditing, requiredFieldLeftEmptyRaisesMustHaveAValue)
{
    auto ds = people();
    ds->append();
    ds->fieldByName("CODIGO").setAsString("009");
    // The failed post leaves the state in Insert so the value can still be supplied; an empty
    // string counts as no value for the required NOME.
    EXPECT_EQ(errorOf([&] { ds->post(); }), "Field 'NOME' must have a value");
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->fieldByName("NOME").setAsString("");
    EXPECT_EQ(errorOf([&] { ds->post(); }), "Field 'NOME' must have a value");
    ds->fieldByName("NOME").setAsString("Nova");
    ds->post();
    EXPECT_EQ(ds->recordCount(), 5);
}

TEST(DataSetEditing, requiredErrorUsesTheDisplayLabel)
{
    auto ds = people();
    ds->fieldByName("NOME").setDisplayLabel("Nome do Cliente");
    ds->append();
    ds->fieldByName("CODIGO").setAsString("009");
    // The message names the display label rather than the field name.
    EXPECT_EQ(errorOf([&] { ds->post(); }), "Field 'Nome do Cliente' must have a value");
}

TEST(DataSetEditing, outOfRangeValueRaisesTheRangeText)
{
    auto ds = people();
    ds->edit();
    // The refused value leaves the field as it was. SmallInt has its own range even though no
    // range was set on it.
    EXPECT_EQ(errorOf([&] { ds->fieldByName("IDADE").setAsInteger(151); }),
              "151 não é um valor válido para o campo 'IDADE'. A faixa permitida é de 0 a 150");
    EXPECT_EQ(ds->fieldByName("IDADE").asInteger(), 40);
    DataSet small;
    small.addField(FieldDef("N", FieldType::SmallInt));
    small.createDataSet();
    small.append();
    EXPECT_EQ(errorOf([&] { small.fieldByName("N").setAsInteger(40000); }),
              "40000 não é um valor válido para o campo 'N'. A faixa permitida é de -32768 a 32767");
}

TEST(DataSetEditing, conversionErrorsUseThePlatformTexts)
{
    auto ds = people();
    ds->edit();
    // Conversion messages use the Portuguese platform text; an impossible date raises
    // text::ConversionError instead.
    EXPECT_EQ(errorOf([&] { ds->fieldByName("IDADE").setAsString("abc"); }),
              "'abc' não é um valor inteiro válido para o campo 'IDADE'");
    EXPECT_EQ(errorOf([&] { ds->fieldByName("SALDO").setAsString("1x"); }),
              "'1x' não é um número válido para o campo 'SALDO'");
    DataSet dates;
    dates.addField(FieldDef("D", FieldType::Date));
    dates.createDataSet();
    dates.append();
    EXPECT_THROW(dates.fieldByName("D").setAsString("31/02/2019"), text::ConversionError);
}

TEST(DataSetEditing, writingInBrowseModeRaisesNotEditing)
{
    auto ds = people();
    EXPECT_EQ(errorOf([&] { ds->fieldByName("NOME").setAsString("x"); }),
              "cdsPessoas: Dataset not in edit or insert mode");
}

TEST(DataSetEditing, readOnlyFieldCannotBeModified)
{
    auto ds = people();
    ds->fieldByName("CODIGO").setReadOnly(true);
    ds->edit();
    EXPECT_EQ(errorOf([&] { ds->fieldByName("CODIGO").setAsString("x"); }), "Field 'CODIGO' cannot be modified");
}

TEST(DataSetEditing, textIsCutToTheFieldSize)
{
    auto ds = people();
    ds->edit();
    // CODIGO holds five characters, so longer text is cut rather than refused.
    ds->fieldByName("CODIGO").setAsString("1234567");
    EXPECT_EQ(ds->fieldByName("CODIGO").asString(), "12345");
}

TEST(DataSetEditing, beforeInsertMayRefuseTheNewRecord)
{
    auto ds = people();
    ds->beforeInsert = [](DataSet &) { throw Abort(); };
    // An Abort thrown from beforeInsert leaves append and insert without effect: the state is
    // still Browse and there are still four records.
    EXPECT_THROW(ds->append(), Abort);
    EXPECT_THROW(ds->insert(), Abort);
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST(DataSetEditing, insertGoesBeforeTheCurrentRecordAndAppendAtTheEnd)
{
    auto ds = people();
    ds->setRecNo(2);
    // insert at record 2 puts 010 before 001 and keeps recNo 2 after post; appendRecord adds at
    // the end and moves there, to record 6.
    ds->insert();
    ds->fieldByName("CODIGO").setAsString("010");
    ds->fieldByName("NOME").setAsString("Inserida");
    ds->post();
    EXPECT_EQ(ds->recNo(), 2);
    ds->appendRecord({fb::Value("011"), fb::Value("Final"), fb::Value(), fb::Value()});
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"003", "010", "001", "004", "002", "011"}));
    EXPECT_EQ(ds->recNo(), 6);
}

TEST(DataSetEditing, editOnAnEmptyDataSetInserts)
{
    DataSet ds;
    datatest::definePeople(ds);
    ds.createDataSet();
    // With no record to edit, edit starts an insert.
    ds.edit();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

TEST(DataSetEditing, postErrorGoesToTheEventWhichMayRetryOrAbort)
{
    auto ds = people();
    int calls = 0;
    // The first post error fixes NOME and asks for a retry, which then posts. The second returns
    // Abort, which post raises as Abort after one more call.
    ds->onPostError = [&](DataSet &d, const DatabaseError &e) {
        EXPECT_EQ(e.message(), "Field 'NOME' must have a value");
        if (++calls == 1) {
            d.fieldByName("NOME").setAsString("Corrigida");
            return DataAction::Retry;
        }
        return DataAction::Abort;
    };
    ds->append();
    ds->fieldByName("CODIGO").setAsString("020");
    ds->post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Corrigida");
    ds->append();
    ds->fieldByName("CODIGO").setAsString("021");
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_EQ(calls, 2);
}

TEST(DataSetEditing, uniqueIndexRefusesADuplicateKey)
{
    auto ds = people();
    // A non-unique index on the same field is added first, and only the unique one refuses 001.
    // Editing record 2 keeps its own key, which must not count as a duplicate.
    ds->addIndex(IndexDef{"idxCodigo", {"CODIGO"}});
    IndexDef unique("idxUnico", {"CODIGO"});
    unique.unique = true;
    ds->addIndex(unique);
    ds->append();
    ds->fieldByName("CODIGO").setAsString("001");
    ds->fieldByName("NOME").setAsString("Dup");
    EXPECT_EQ(errorOf([&] { ds->post(); }), "Key violation.");
    ds->cancel();
    ds->setRecNo(2);
    ds->edit();
    ds->fieldByName("NOME").setAsString("Ana B");
    ds->post(); // its own key does not collide with itself
}

TEST(DataSetCalcFields, areComputedForEveryRecordAndWhileEditing)
{
    DataSet ds;
    ds.addField(FieldDef("SOLUCAO", FieldType::Memo));
    // CORRIGIR is recomputed by onCalcFields after each append and after each field change during
    // an edit, and it cannot be written directly.
    ds.addField(FieldDef("CORRIGIR", FieldType::String, 5).setCalculated());
    ds.onCalcFields = [](DataSet &d) { d.fieldByName("CORRIGIR").setAsString(d.fieldByName("SOLUCAO").asString().left(5)); };
    ds.createDataSet();
    ds.appendRecord({fb::Value("INFORME NO MODULO")});
    EXPECT_EQ(ds.fieldByName("CORRIGIR").asString(), "INFOR");
    ds.edit();
    ds.fieldByName("SOLUCAO").setAsString("abcdefgh");
    EXPECT_EQ(ds.fieldByName("CORRIGIR").asString(), "abcde");
    EXPECT_THROW(ds.fieldByName("CORRIGIR").setAsString("x"), DatabaseError);
}

TEST(DataSetChangeLog, deleteRevertAndCancelUpdates)
{
    auto ds = people();
    ds->setRecNo(2);
    // remove leaves the cursor on the next record, 004, and SALDO accepts comma decimals. After
    // addPerson the cursor is on 005, so revertRecord undoes only that insert; cancelUpdates then
    // restores the natural order and 004's SALDO of 0.
    ds->remove();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->fieldByName("CODIGO").asString(), "004");
    ds->edit();
    ds->fieldByName("SALDO").setAsString("99,90");
    ds->post();
    addPerson(*ds, "005", "Eva", 20, "1");
    EXPECT_EQ(ds->changeCount(), 3);
    ds->revertRecord(); // the inserted one goes
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(ds->recordCount(), 3);
    ds->cancelUpdates();
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"003", "001", "004", "002"}));
    EXPECT_EQ(column(*ds, "SALDO"), QStringList({"10,5", "-2", "0", "7,25"}));
}

TEST(DataSetChangeLog, mergeMakesTheCurrentValuesOriginal)
{
    auto ds = people();
    ds->edit();
    ds->fieldByName("IDADE").setAsInteger(41);
    ds->post();
    // After merging, the posted age becomes the old value and the log is empty.
    ds->mergeChangeLog();
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->fieldByName("IDADE").oldValue().toInt64(), 41);
}

TEST(DataSetChangeLog, anEditWithoutChangesLogsNothing)
{
    auto ds = people();
    ds->edit();
    // Posting the value already stored logs no change.
    ds->fieldByName("NOME").setAsString("Zélia");
    ds->post();
    EXPECT_EQ(ds->changeCount(), 0);
}

TEST(DataSetIndexes, titleClicksSortAscendingDescendingAscending)
{
    // The column-title sorting: two indexes per column, toggled.
    auto ds = people();
    // Clearing the index definitions first leaves only the two NOME indexes; clearing again resets
    // indexName to empty and brings back natural order.
    ds->clearIndexDefs();
    ds->addIndex("idxNOMEAsc", "NOME");
    ds->addIndex(IndexDef("idxNOMEDec", {"NOME"}, true));
    ds->setIndexName("idxNOMEAsc");
    EXPECT_EQ(column(*ds, "NOME"), QStringList({"álvaro", "Ana", "Bruno", "Zélia"}));
    ds->setIndexName("idxNOMEDec");
    EXPECT_EQ(column(*ds, "NOME"), QStringList({"Zélia", "Bruno", "Ana", "álvaro"}));
    EXPECT_TRUE(ds->currentIndex()->descending);
    ds->setIndexName("idxNOMEAsc");
    EXPECT_TRUE(ds->currentIndex()->hasNoOptions());
    ds->clearIndexDefs();
    EXPECT_EQ(ds->indexName(), "");
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"003", "001", "004", "002"}));
}

TEST(DataSetIndexes, twoFieldIndexAndPostedRecordsTakeTheirPlace)
{
    auto ds = people();
    // Ordered by age, then code: 004 (25), 001 and 002 (30), 003 (40). The new 000 aged 30 lands
    // before 001, and the cursor stays on it. Raising 004's age to 99 moves it to the end, record
    // 5, and the cursor follows.
    ds->setIndexFieldNames("IDADE;CODIGO");
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"004", "001", "002", "003"}));
    ds->appendRecord({fb::Value("000"), fb::Value("Nova"), fb::Value(30), fb::Value()});
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"004", "000", "001", "002", "003"}));
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Nova");
    ds->first();
    ds->edit();
    ds->fieldByName("IDADE").setAsInteger(99);
    ds->post();
    EXPECT_EQ(ds->recNo(), 5);
    EXPECT_EQ(ds->indexFieldNames(), "IDADE;CODIGO");
}

TEST(DataSetIndexes, unknownIndexNameRaises)
{
    auto ds = people();
    EXPECT_EQ(errorOf([&] { ds->setIndexName("idxNada"); }), "cdsPessoas: Index 'idxNada' not found");
}

TEST(DataSetSearch, findKeyUsesTheCurrentIndex)
{
    auto ds = people();
    ds->setIndexFieldNames("CODIGO");
    // A missed findKey leaves the cursor where it was; findNearest with 0035 stops at the first
    // key after it, 004.
    EXPECT_TRUE(ds->findKey({fb::Value("002")}));
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Bruno");
    EXPECT_FALSE(ds->findKey({fb::Value("009")}));
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Bruno");
    ds->findNearest({fb::Value("0035")});
    EXPECT_EQ(ds->fieldByName("CODIGO").asString(), "004");
}

TEST(DataSetSearch, locateWithPartialKeyAndCaseOptions)
{
    auto ds = people();
    struct Case {
        const char *field;
        fb::Value value;
        LocateOptions options;
        const char *found; // CODIGO, or nullptr
    };
    // The first LocateOptions flag allows a partial match and the second ignores case, as the Br
    // and bruno cases show; with both set, ÁL matches álvaro. The IDADE case finds 001, the first
    // age 30 in natural order, and a decimal matches SALDO 7,25.
    const Case cases[] = {
        {"NOME", fb::Value("Bruno"), {}, "002"},
        {"NOME", fb::Value("bruno"), {}, nullptr},
        {"NOME", fb::Value("bruno"), {false, true}, "002"},
        {"NOME", fb::Value("Br"), {}, nullptr},
        {"NOME", fb::Value("Br"), {true, false}, "002"},
        {"NOME", fb::Value("ÁL"), {true, true}, "004"},
        {"IDADE", fb::Value("30"), {}, "001"},
        {"SALDO", fb::Value(text::Decimal(725, 2)), {}, "002"},
    };
    for (const Case &c : cases) {
        ds->first();
        const bool found = ds->locate(QString::fromLatin1(c.field), c.value, c.options);
        EXPECT_EQ(found, c.found != nullptr) << c.field << " " << c.value.toString().toStdString();
        if (c.found) {
            EXPECT_EQ(ds->fieldByName("CODIGO").asString(), QString::fromLatin1(c.found));
        }
    }
    // Several fields are joined with semicolons and take one value each; lookup gives NULL when no
    // record matches.
    EXPECT_TRUE(ds->locate("IDADE;NOME", {fb::Value(30), fb::Value("Bruno")}));
    EXPECT_EQ(ds->lookup("CODIGO", {fb::Value("004")}, "NOME").toString(), "álvaro");
    EXPECT_TRUE(ds->lookup("CODIGO", {fb::Value("999")}, "NOME").isNull());
}

TEST(DataSetFilter, predicateHidesRecordsUntilSwitchedOff)
{
    auto ds = people();
    // setFilter alone changes nothing until setFiltered(true). A posted edit that makes the
    // predicate false hides the record at once.
    ds->setFilter([](DataSet &d) { return d.fieldByName("IDADE").asInteger() == 30; });
    EXPECT_EQ(ds->recordCount(), 4);
    ds->setFiltered(true);
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"001", "002"}));
    ds->edit();
    ds->fieldByName("IDADE").setAsInteger(31);
    ds->post();
    EXPECT_EQ(column(*ds, "CODIGO"), QStringList({"002"}));
    ds->setFiltered(false);
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST(DataSetFields, asStringUsesTheBrazilianFormats)
{
    DataSet ds;
    ds.addField(FieldDef("F", FieldType::Float));
    ds.addField(FieldDef::decimal("B", 15, 2));
    ds.addField(FieldDef("D", FieldType::Date));
    ds.addField(FieldDef("T", FieldType::TimeStamp));
    ds.addField(FieldDef("L", FieldType::Boolean));
    ds.addField(FieldDef("M", FieldType::Currency));
    ds.createDataSet();
    ds.appendRecord({fb::Value(1234.5), fb::Value("10,50"), fb::Value(QDate(2019, 3, 5)),
                     fb::Value("05/03/2019 14:07:09"), fb::Value(true), fb::Value(1234.5)});
    // asString uses a comma decimal and drops trailing zeros. displayText applies the Currency
    // form with R$ or the field's display format, including Portuguese month names.
    EXPECT_EQ(ds.fieldByName("F").asString(), "1234,5");
    EXPECT_EQ(ds.fieldByName("B").asString(), "10,5");
    EXPECT_EQ(ds.fieldByName("B").asDecimal(), text::Decimal(1050, 2));
    EXPECT_EQ(ds.fieldByName("D").asString(), "05/03/2019");
    EXPECT_EQ(ds.fieldByName("T").asString(), "05/03/2019 14:07:09");
    EXPECT_EQ(ds.fieldByName("L").asString(), "True");
    EXPECT_EQ(ds.fieldByName("M").displayText(), "R$ 1.234,50");
    ds.fieldByName("B").setDisplayFormat("#,##0.00");
    EXPECT_EQ(ds.fieldByName("B").displayText(), "10,50");
    ds.fieldByName("D").setDisplayFormat("dd \"de\" mmmm \"de\" yyyy");
    EXPECT_EQ(ds.fieldByName("D").displayText(), "05 de março de 2019");
}

TEST(DataSetFields, nullIsKeptApartFromEmpty)
{
    auto ds = people();
    ds->edit();
    // For a String field an empty string stays distinct from NULL, but for an integer field it
    // sets NULL.
    ds->fieldByName("NOME").setAsString("");
    EXPECT_FALSE(ds->fieldByName("NOME").isNull());
    ds->fieldByName("NOME").clear();
    EXPECT_TRUE(ds->fieldByName("NOME").isNull());
    ds->fieldByName("IDADE").setAsString("");
    EXPECT_TRUE(ds->fieldByName("IDADE").isNull());
}

TEST(DataSetViews, disabledControlsHearOfChangesOnceWhenEnabled)
{
    struct Counter : DataSetObserver {
        int events = 0;
        void dataSetEvent(DataSet &, DataEvent) override { ++events; }
    } counter;
    auto ds = people();
    ds->addObserver(&counter);
    // While controls are disabled, the three moves and the edit produce no events; enableControls
    // then sends exactly one.
    ds->disableControls();
    for (int i = 0; i < 3; ++i)
        ds->next();
    ds->edit();
    ds->fieldByName("NOME").setAsString("x");
    ds->post();
    EXPECT_EQ(counter.events, 0);
    ds->enableControls();
    EXPECT_EQ(counter.events, 1);
    ds->removeObserver(&counter);
}

namespace {

// A control holding typed text it writes only when asked.
struct PendingControl : DataSetObserver {
    QString typed;
    int asked = 0;
    // On UpdateRecord it counts the request and writes any typed text to NOME; std::exchange
    // empties typed, so the same text is never written twice.
    void dataSetEvent(DataSet &ds, DataEvent event) override
    {
        if (event != DataEvent::UpdateRecord)
            return;
        ++asked;
        if (!typed.isEmpty())
            ds.fieldByName("NOME").setAsString(std::exchange(typed, QString()));
    }
};

} // namespace

TEST(DataSetViews, postAndCheckBrowseModeFirstAskTheViewsToWriteTheirText)
{
    auto ds = people();
    PendingControl control;
    ds->addObserver(&control);
    ds->edit();
    control.typed = "Typed";
    // post first sends UpdateRecord, so the typed text is written and logged as a modification.
    ds->post();
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Typed");
    EXPECT_EQ(ds->updateStatus(), UpdateStatus::Modified);

    ds->edit();
    control.typed = "Typed again";
    // checkBrowseMode also asks first, so the record now has a change and is posted instead of
    // cancelled.
    ds->checkBrowseMode();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->fieldByName("NOME").asString(), "Typed again") << "posted, not cancelled as untouched";

    control.asked = 0;
    ds->edit();
    ds->disableControls();
    // With controls disabled no UpdateRecord is sent; calling updateRecord in Browse state raises
    // DatabaseError.
    ds->post();
    ds->enableControls();
    EXPECT_EQ(control.asked, 0) << "disabled controls are not asked";
    EXPECT_THROW(ds->updateRecord(), DatabaseError) << "only an edit has a record to write";
    ds->removeObserver(&control);
}

TEST(DataSetFields, asIntegerRoundsFractionsHalfToEven)
{
    DataSet ds;
    ds.addField(FieldDef::decimal("V", 15, 2));
    ds.addField(FieldDef("F", FieldType::Float));
    ds.createDataSet();
    ds.appendRecord({fb::Value("2.50"), fb::Value(3.5)});
    // Half-way fractions round to the even integer: 2.50 gives 2 and 3.5 gives 4.
    EXPECT_EQ(ds.fieldByName("V").asInteger(), 2);
    EXPECT_EQ(ds.fieldByName("F").asInteger(), 4);
}

TEST(DataSetFile, openLoadsTheFileAndCloseSavesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LOG_ERROS.XML");
    DataSet log(QStringLiteral("cdsXML_Erros"));
    log.addField(FieldDef("SEQ", FieldType::Integer));
    log.addField(FieldDef("ERRO", FieldType::FixedChar, 256));
    // With a file name set, close saves to that file and open loads it back.
    log.setFileName(path);
    log.createDataSet();
    log.appendRecord({fb::Value(1), fb::Value("DENOMINACAO DA ACAO INVALIDA")});
    log.close();
    ASSERT_TRUE(QFile::exists(path));
    log.open();
    EXPECT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.fieldByName("ERRO").asString(), "DENOMINACAO DA ACAO INVALIDA");

    log.setFileName(dir.filePath("no/such/folder/LOG_ERROS.XML"));
    // A save that cannot create its file raises and leaves the dataset open with its data; once
    // the file name is emptied, close succeeds.
    EXPECT_THROW(log.close(), DatabaseError);
    EXPECT_TRUE(log.isActive()); // nothing is lost when the save fails
    log.setFileName(QString());
    log.close();
}
