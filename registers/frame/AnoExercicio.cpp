/*
 * Reads the exercise year from the client dataset, which is reopened on each call so the value
 * comes fresh from the database.
 */
#include "registers/frame/AnoExercicio.h"

#include "core/db/Tdm.h"
#include "platform/data/DataSet.h"

int AnoExercicio()
{
    data::DataSet &cliente = dm->CdsCliente;
    cliente.close();
    cliente.open();
    bool numero = false;
    // " 2019 " passes after trimming; "24" converts but fails the range check, giving 0.
    const int ano = cliente.isEmpty() ? 0 : cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed().toInt(&numero);
    return numero && ano >= 1900 && ano <= 9999 ? ano : 0;
}
