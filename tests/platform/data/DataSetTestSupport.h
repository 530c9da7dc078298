#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"

#include <QString>
#include <functional>
#include <memory>

namespace datatest {

/// An in-memory table of a few people, the shape most tests need:
/// CODIGO (key, required, 5), NOME (required, 40), IDADE (integer 0..150),
/// SALDO (NUMERIC(15,2)).
inline void definePeople(data::DataSet &ds)
{
    using namespace data;
    ds.addField(FieldDef("CODIGO", FieldType::String, 5).setRequired().setKey());
    ds.addField(FieldDef("NOME", FieldType::String, 40).setRequired());
    ds.addField(FieldDef("IDADE", FieldType::Integer).setRange(fb::Value(0), fb::Value(150)));
    ds.addField(FieldDef::decimal("SALDO", 15, 2));
}

inline void addPerson(data::DataSet &ds, const QString &codigo, const QString &nome, int idade, const char *saldo)
{
    ds.appendRecord({fb::Value(codigo), fb::Value(nome), fb::Value(idade), fb::Value(QString::fromLatin1(saldo))});
}

/// The people table open with four rows, the change log merged.
inline std::unique_ptr<data::DataSet> people()
{
    auto ds = std::make_unique<data::DataSet>(QStringLiteral("cdsPessoas"));
    definePeople(*ds);
    ds->createDataSet();
    addPerson(*ds, QStringLiteral("003"), QStringLiteral("Zélia"), 40, "10.50");
    addPerson(*ds, QStringLiteral("001"), QStringLiteral("Ana"), 30, "-2.00");
    addPerson(*ds, QStringLiteral("004"), QStringLiteral("álvaro"), 25, "0.00");
    addPerson(*ds, QStringLiteral("002"), QStringLiteral("Bruno"), 30, "7.25");
    ds->mergeChangeLog();
    ds->first();
    return ds;
}

/// The values of one field over the whole view, in view order.
inline QStringList column(data::DataSet &ds, const QString &field)
{
    QStringList values;
    const int f = ds.fieldByName(field).index();
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.field(f).displayTextOf(ds.rowValue(row, f));
    return values;
}

/// The message of the DatabaseError the action raises, or "<no error>".
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const data::DatabaseError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace datatest
