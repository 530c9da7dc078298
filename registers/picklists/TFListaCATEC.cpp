/*
 * Sub-element pick list: the constructor adds column-title sorting and a search on each code edit,
 * and the first show hands the element and unfolding to _Show.
 */
#include "registers/picklists/TFListaCATEC.h"

#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/OrdenacaoTitulo.h"

#include <QLineEdit>
#include <QTableView>

TFListaCATEC::TFListaCATEC(QWidget *parent) : FormListaTCE(parent), m_dm(std::make_unique<TDM_ListaCATEC>())
{
    setObjectName(QStringLiteral("FListaCATEC"));
    ligaDados(m_dm->cdsCATEC, {QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")});
    LigaOrdenacaoTitulo(*grade, *modelo);
    connect(edCodigo, &QLineEdit::textChanged, this, [this] { Protegido([this] { pesquisar(); }); });
}

TFListaCATEC::~TFListaCATEC() = default;

void TFListaCATEC::aoMostrar()
{
    // edCodigo's signals are blocked while _Show runs, so no textChanged search runs in the middle
    // of it.
    QSignalBlocker semEco(edCodigo);
    m_dm->_Show(codigoDigitado(), ELEMENTO, DESDOBRO);
}

void TFListaCATEC::pesquisar()
{
    m_dm->_Pesquisar(codigoDigitado(), descricaoDigitada(), ELEMENTO);
}
