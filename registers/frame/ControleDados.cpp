#include "registers/frame/ControleDados.h"

#include "platform/data/DataSet.h"

ControleDados::ControleDados()
{
    m_link.onDataChange = [this] {
        const data::Field *f = m_link.field();
        mostraTexto(f && !f->isNull() ? f->asString() : QString());
    };
    m_link.onUpdateData = [this] { escreveCampo(); };
}

void ControleDados::ligaCampo(data::DataSet &dados, const QString &campo)
{
    m_link.setDataSource(&dados);
    m_link.setFieldName(campo);
}

void ControleDados::alteradoPeloUsuario()
{
    if (!m_link.edit()) {
        m_link.reset();
        return;
    }
    m_link.modified();
}

bool ControleDados::desfazAlteracao()
{
    if (!m_link.isModified())
        return false;
    m_link.reset();
    return true;
}

void ControleDados::escreveCampo()
{
    data::Field *f = m_link.field();
    if (!f)
        return;
    QString texto = textoControle().trimmed();
    // A text column keeps what fits, as the product's own screens store it
    // (the unit type keeps the first 20 characters of its item).
    if (f->dataType() == data::FieldType::String && f->size() > 0)
        texto = texto.left(f->size());
    if (texto.isEmpty())
        f->setValue(fb::Value());
    else
        f->setAsString(texto);
}
