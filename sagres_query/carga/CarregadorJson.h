#pragma once

#include "sagres_query/kinds/TipoListagem.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace data {
class DataSet;
}

/// A reply of the court's service that cannot be loaded: not JSON, not an
/// array of objects, or a member that does not convert to its field's type.
/// The message is in Portuguese, ready for the screen.
class ErroCarga : public std::runtime_error {
public:
    explicit ErroCarga(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

/// Loads a reply (a JSON array of objects) into a listing's table as the
/// kind says: each element one row, members matched to fields by name (the
/// exact name first, then regardless of case), members without a field
/// ignored, null clearing the field, objects and arrays filling the nested
/// tables. The whole reply is converted into a staging table first; only
/// when every row converted do the rows reach `tabela`, so a reply that fails
/// part-way leaves the table as it was. `tabela` gets the kind's fields when
/// it is closed.
class CarregadorJson {
public:
    explicit CarregadorJson(const TipoListagem &tipo) : m_tipo(tipo) {}

    /// Throws ErroCarga; `tabela` is untouched then.
    void carrega(const QByteArray &resposta, data::DataSet &tabela) const;

    /// The reply (UTF-8) reduced to 7-bit ASCII: accented letters without their
    /// accents, every other character outside it as "?".
    static QByteArray paraAscii(const QByteArray &resposta);

private:
    const TipoListagem &m_tipo;
};
