/*
 * Keeps the grouping codes of TCEPB_TIPOFOLHA in cds, backed by a provider on the whole table and
 * a save helper. _Inserir, _Alterar and _Excluir start a change. _Gravar checks the typed code and
 * description, saves through m_gravacao and reads the list again only when the save succeeds.
 * _Cancelar discards pending changes.
 */
#include "registers/payroll/TDM_TipoFolha.h"

#include "core/db/Tdm.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"

using data::FieldDef;
using data::FieldType;

TDM_TipoFolha::TDM_TipoFolha()
    : m_provedor(dm->Conexao, QStringLiteral("select * from TCEPB_TIPOFOLHA")),
      m_gravacao(cds, dm->Conexao, dm->TransacaoBanco, Reconciliacao::CancelaExclusao)
{
    // Turns off the save helper's success notice, so saving does not show one.
    m_gravacao.mostraSucesso = false;
    m_provedor.setUpdateTableName(QStringLiteral("TCEPB_TIPOFOLHA"));
    cds.setName(QStringLiteral("cdsTipoFolha"));
    cds.setProvider(&m_provedor);
    cds.addField(FieldDef(QStringLiteral("CODIGO"), FieldType::String, 10).setRequired().setKey());
    cds.addField(FieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 60));
    cds.addField(FieldDef(QStringLiteral("DATACAD"), FieldType::Date));
    PostErroParaTrataErroBanco(cds);
}

QString TDM_TipoFolha::CodigoGravado(const QString &digitado)
{
    const QString codigo = digitado.trimmed();
    // A code that is only blanks stays empty, so _Gravar still rejects it as CodigoVazio.
    return codigo.isEmpty() ? codigo : ZerosEsquerdaCorta(10, codigo);
}

void TDM_TipoFolha::Abre()
{
    cds.close();
    cds.open();
}

void TDM_TipoFolha::_Inserir()
{
    // The list is read again before appending, so the new row goes at the end of fresh data.
    Abre();
    cds.append();
}

bool TDM_TipoFolha::_Alterar()
{
    if (!cds.isActive() || cds.isEmpty())
        return false;
    cds.edit();
    return true;
}

TDM_TipoFolha::Gravacao TDM_TipoFolha::_Excluir()
{
    if (!cds.isActive() || cds.isEmpty())
        return Gravacao::Gravada;
    cds.remove();
    // The deletion is saved at once with empty strings. The empty-field checks apply only in Edit
    // or Insert state.
    return _Gravar(QString(), QString());
}

TDM_TipoFolha::Gravacao TDM_TipoFolha::_Gravar(const QString &codigo, const QString &descricao)
{
    if (cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert) {
        if (codigo.isEmpty()) {
            Mensagem(QStringLiteral(u"O Campo Código não pode Ficar Vázio!"));
            return Gravacao::CodigoVazio;
        }
        if (descricao.isEmpty()) {
            Mensagem(QStringLiteral(u"O Campo Descrição não pode Ficar Vázio!"));
            return Gravacao::DescricaoVazia;
        }
    }
    // On failure the list is not read again, so the pending row stays for the screen to reopen for
    // correction.
    if (!m_gravacao.Salvar())
        return Gravacao::Recusada;
    Abre();
    return Gravacao::Gravada;
}

void TDM_TipoFolha::_Cancelar()
{
    m_gravacao.Cancelar();
}
