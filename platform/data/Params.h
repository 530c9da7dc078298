#pragma once

#include "platform/fb/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

/// The named parameters of a command text (":CPF" in the SQL), case-insensitive
/// by name, kept in the order they were first set. Values are always bound,
/// never written into the SQL.
class Params {
public:
    void setValue(const QString &name, const fb::Value &value);
    /// The value set for `name`; throws DatabaseError "No value for parameter
    /// 'X'" when none was set.
    const fb::Value &value(const QString &name) const;
    bool contains(const QString &name) const;
    void clear() { m_items.clear(); }
    QStringList names() const;
    bool isEmpty() const { return m_items.empty(); }

private:
    struct Item {
        QString name;
        fb::Value value;
    };
    const Item *find(const QString &name) const;

    std::vector<Item> m_items;
};

} // namespace data
