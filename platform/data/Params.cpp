/*
 * Keeps parameter values in a small list that is searched linearly by name without regard to case.
 * value() throws when a name was never set.
 */
#include "platform/data/Params.h"

#include "platform/data/DatabaseError.h"

namespace data {

const Params::Item *Params::find(const QString &name) const
{
    for (const Item &item : m_items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

void Params::setValue(const QString &name, const fb::Value &value)
{
    if (const Item *item = find(name)) {
        // Setting a known name replaces its value in place, so the entry keeps its first position
        // and the spelling it was first set with, which names() returns.
        const_cast<Item *>(item)->value = value;
        return;
    }
    m_items.push_back({name, value});
}

const fb::Value &Params::value(const QString &name) const
{
    if (const Item *item = find(name))
        return item->value;
    throw DatabaseError(errors::parameterNotFound(name));
}

bool Params::contains(const QString &name) const { return find(name) != nullptr; }

QStringList Params::names() const
{
    QStringList result;
    for (const Item &item : m_items)
        result << item.name;
    return result;
}

} // namespace data
