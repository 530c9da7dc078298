/*
 * Court code pick list: LISTA is copied into the data module on first show, before the first
 * search, which reads it for the table and the filter.
 */
#include "registers/picklists/TFLista.h"

TFLista::TFLista(QWidget *parent) : FormListaTCE(parent), m_dm(std::make_unique<TDM_Lista>())
{
    setObjectName(QStringLiteral("FLista"));
    ligaDados(m_dm->cdsLista, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
}

TFLista::~TFLista() = default;

void TFLista::aoMostrar()
{
    m_dm->LISTA = LISTA;
    pesquisar();
}

void TFLista::pesquisar()
{
    m_dm->_pesquisar(codigoDigitado(), descricaoDigitada());
}
