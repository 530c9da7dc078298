/*
 * Rebuilds an in-memory dataset from scratch with the fixed retention types, leaving it on the
 * first row with every delete refused.
 */
#include "registers/picklists/TabelaRetencao.h"

#include "platform/data/DataSet.h"

void MontaTabelaRetencao(data::DataSet &tabela)
{
    tabela.close();
    tabela.clearFields();
    tabela.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::FixedChar, 1));
    tabela.addField(data::FieldDef(QStringLiteral("DESCRICAO"), data::FieldType::FixedChar, 256));
    tabela.createDataSet();
    tabela.beforeDelete = nullptr;
    // A grid showing the table would move the cursor off each new row.
    tabela.disableControls();
    // Change logging is off while filling, so the five rows are not recorded as pending changes of
    // the table.
    tabela.setLogChanges(false);
    tabela.appendRecord({fb::Value("1"), fb::Value("ISS")});
    tabela.appendRecord({fb::Value("2"), fb::Value("IRRF")});
    tabela.appendRecord({fb::Value("3"), fb::Value("INSS")});
    tabela.appendRecord({fb::Value("4"), fb::Value("Previdência Própria")});
    tabela.appendRecord({fb::Value("5"), fb::Value("Outras Consignações")});
    tabela.setLogChanges(true);
    tabela.enableControls();
    // Any delete is aborted, so a picklist row cannot be removed once the table is built.
    tabela.beforeDelete = [](data::DataSet &) { throw data::Abort(); };
    tabela.first();
}
