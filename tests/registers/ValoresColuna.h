#pragma once

#include "platform/data/DataSet.h"

#include <QStringList>

namespace testsupport {

/// The texts of one column over the dataset's view, in order; the cursor
/// ends where it was.
inline QStringList valoresColuna(data::DataSet &dados, const QString &campo)
{
    QStringList lista;
    const int atual = dados.recNo();
    for (dados.first(); !dados.eof(); dados.next())
        lista << dados.fieldByName(campo).asString();
    if (atual > 0)
        dados.setRecNo(atual);
    return lista;
}

} // namespace testsupport
