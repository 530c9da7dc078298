/*
 * Shows a court pick list and copies the chosen row's code into a register's row, leaving that row
 * posted but not yet saved to the database.
 */
#include "registers/frame/ExecutaListaTCE.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Interaction.h"

#include <QDialog>

bool ExecutaListaTCE(QDialog &lista, data::DataSet &dadosLista, const DestinoListaTCE &destino)
{
    // Anything but OK (1), or a list dataset that is closed or empty, copies nothing and returns
    // false.
    if (ui::Interaction::current().execDialog(lista) != 1 || !dadosLista.isActive() || dadosLista.isEmpty())
        return false;
    if (destino.recarregaTabela)
        destino.recarregaTabela();
    const QString codigo = dadosLista.fieldByName(destino.campoLista).asString();
    if (destino.aceitaCodigo && !destino.aceitaCodigo(codigo))
        return false;
    data::DataSet &registro = destino.registro;
    // A row already in edit or insert state is written as it stands, with no second edit().
    if (registro.state() != data::DataSetState::Edit && registro.state() != data::DataSetState::Insert)
        registro.edit();
    registro.fieldByName(destino.campoRegistro).setAsString(codigo);
    registro.post();
    return true;
}
