/*
 * Data module of a code-relating register. The constructor binds cds to a provider on the shared
 * connection that runs the definition's SQL and writes to tabelaAtualizada, then adds the declared
 * fields. Members are built in their declaration order (definicao, cds, tabelaTCE, provider,
 * saver), so cds already exists when the saver is given it. The court table is copied from the
 * definition into tabelaTCE.
 */
#include "registers/codelinks/TDM_RelacionaTCE.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"
#include "registers/frame/ExecutaListaTCE.h"
#include "registers/picklists/TFLista.h"

#include <QLabel>

TDM_RelacionaTCE::TDM_RelacionaTCE(const DefinicaoRelacionaTCE &definicao_)
    : definicao(definicao_), tabelaTCE(*definicao_.tabela), m_provedor(dm->Conexao, definicao_.sql),
      m_gravacao(cds, dm->Conexao, dm->TransacaoBanco)
{
    cds.setName(QStringLiteral("cdsRelaciona"));
    m_provedor.setUpdateTableName(definicao.tabelaAtualizada);
    cds.setProvider(&m_provedor);
    for (const data::FieldDef &campo : definicao.campos)
        cds.addField(campo);
    RecusaInsercao(cds);
}

void TDM_RelacionaTCE::_Show()
{
    // Closing before opening re-runs the query, so each show reads fresh rows.
    cds.close();
    cds.open();
    cds.first();
    tabelaTCE.Carrega();
}

bool TDM_RelacionaTCE::_Salvar()
{
    return m_gravacao.Salvar();
}

void TDM_RelacionaTCE::_Cancelar()
{
    m_gravacao.Cancelar();
    cds.close();
}

void TDM_RelacionaTCE::_AbrirLista(QWidget *pai)
{
    // With no open rows, F2 does nothing.
    if (!cds.isActive() || cds.isEmpty())
        return;
    TFLista lista(pai);
    lista.pNome->setText(definicao.tituloLista);
    lista.LISTA = definicao.lista;
    // Status line such as "001 002 - name": the row's own code, then its name.
    lista.lblStatus->setText(cds.fieldByName(definicao.campoCodigo).asString() + QStringLiteral(" - ")
                             + cds.fieldByName(definicao.campoNome).asString());
    // The chosen row's CODIGO column is the one meant for campoTCE of cds. The reload and the same
    // width check used for typed codes are passed in as callbacks.
    DestinoListaTCE destino{cds, definicao.campoTCE, QStringLiteral("CODIGO"), [this] { tabelaTCE.Carrega(); },
                            [this](const QString &codigo) { return AceitaCodigo(codigo); }};
    ExecutaListaTCE(lista, lista.dados(), destino);
}

QString TDM_RelacionaTCE::CodigoAtual() const
{
    if (!cds.isActive() || cds.isEmpty())
        return {};
    return cds.fieldByName(definicao.campoTCE).asString();
}

bool TDM_RelacionaTCE::AceitaCodigo(const QString &codigo) const
{
    // A width of 0 means the column is an integer, so any length is accepted.
    if (definicao.larguraTCE == 0 || codigo.size() <= definicao.larguraTCE)
        return true;
    Mensagem(QStringLiteral(u"O código SAGRES \"%1\" tem mais de %2 caracteres e não cabe no cadastro.\n"
                            u"Escolha outro código.")
                 .arg(codigo)
                 .arg(definicao.larguraTCE));
    return false;
}
