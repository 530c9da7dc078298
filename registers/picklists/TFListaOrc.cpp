/*
 * Budget revenue pick list: rows the data module marks synthetic are painted teal, each search
 * moves focus as FocoNaDescricao decides, and podeFechar refuses to close on a synthetic current
 * row.
 */
#include "registers/picklists/TFListaOrc.h"

#include "core/helpers/Mensagem.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/DelegadoGradeCadastro.h"

#include <QLineEdit>

TFListaOrc::TFListaOrc(QWidget *parent) : FormListaTCE(parent), m_dm(std::make_unique<TDM_ListaOrc>())
{
    setObjectName(QStringLiteral("FListaOrc"));
    ligaDados(m_dm->cdsOrc, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    // Set after ligaDados, which creates the delegate; row is the view row that LinhaSintetica
    // checks.
    delegado->destaqueLinha = [this](int row) -> std::optional<QColor> {
        if (m_dm->LinhaSintetica(row))
            return QColor(0x00, 0x80, 0x80);
        return std::nullopt;
    };
}

TFListaOrc::~TFListaOrc() = default;

void TFListaOrc::pesquisar()
{
    const QString codigo = codigoDigitado();
    m_dm->_Pesquisar(codigo, descricaoDigitada());
    (TDM_ListaOrc::FocoNaDescricao(codigo) ? edPesquisa : edCodigo)->setFocus();
}

bool TFListaOrc::podeFechar()
{
    if (!m_dm->ContaSintetica())
        return true;
    // The message is shown, and done leaves the dialog open.
    Mensagem(QStringLiteral("Conta Sintética não pode ser Relacionada!"));
    return false;
}

void TFListaOrc::mostraAjuda()
{
    Mensagem(TextoAjudaListas());
}
