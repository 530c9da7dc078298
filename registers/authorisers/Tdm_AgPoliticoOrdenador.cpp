/*
 * Data module for the authoriser register. cdsOrdenador reads TCEPB_ORDENADOR, joined to
 * TABEMPRESA for the entity name, through m_provedor; m_gravacao applies its pending changes
 * within m_transacao. The screen's buttons and exit checks call these operations, which steer the
 * screen back through Comando on the widget pointers in Tela, so Tela must be filled first.
 * Lookups reuse dm's shared auxiliary datasets, closing and reopening them with new SQL and bound
 * parameters. Copying an authoriser to every entity bypasses the dataset and inserts directly in
 * one explicit transaction.
 */
#include "registers/authorisers/Tdm_AgPoliticoOrdenador.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"
#include "core/helpers/Utilitarios.h"
#include "core/lookup/TFrmPesqUnidadeOrc.h"
#include "platform/ui/Interaction.h"

#include <QAbstractButton>

using data::FieldDef;
using data::FieldType;

// LEFT JOIN keeps an authoriser in the list even when its UNIDADE has no TABEMPRESA row; DESCRICAO
// is then NULL.
const QString Tdm_AgPoliticoOrdenador::sqlORDENADOR = QStringLiteral(
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, O.DTPRESTACAO_FIM FROM TCEPB_ORDENADOR O"
    "  LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE");

namespace {

bool pergunta(const QString &texto)
{
    // Only a Yes answer counts as consent; closing the box or answering No returns false.
    return ui::Interaction::current().message(ui::MessageKind::Confirmation, QStringLiteral("TCE-PE"), texto,
                                              ui::Buttons::YesNo)
           == ui::Answer::Yes;
}

bool editando(const data::DataSet &cds)
{
    return cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert;
}

} // namespace

Tdm_AgPoliticoOrdenador::Tdm_AgPoliticoOrdenador()
    : cdsOrdenador(QStringLiteral("cdsOrdenador")), m_provedor(dm->Conexao, sqlORDENADOR),
      m_transacao(dm->Conexao), m_gravacao(cdsOrdenador, dm->Conexao, m_transacao, Reconciliacao::CancelaExclusao)
{
    m_gravacao.mostraSucesso = false;
    m_provedor.setUpdateTableName(QStringLiteral("TCEPB_ORDENADOR"));
    cdsOrdenador.setProvider(&m_provedor);
    // CODIGO and UNIDADE together form the required key, so one CPF can appear once per entity.
    cdsOrdenador.addField(FieldDef(QStringLiteral("CODIGO"), FieldType::String, 11).setRequired().setKey());
    cdsOrdenador.addField(FieldDef(QStringLiteral("NOME"), FieldType::String, 80));
    cdsOrdenador.addField(FieldDef(QStringLiteral("UNIDADE"), FieldType::String, 10).setRequired().setKey());
    // DESCRICAO comes from the joined TABEMPRESA, not from TCEPB_ORDENADOR, and carries no
    // provider flags.
    cdsOrdenador.addField(FieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 60)
                              .setProviderFlags(data::ProviderFlags::none()));
    cdsOrdenador.addField(FieldDef(QStringLiteral("DTPRESTACAO"), FieldType::Date));
    cdsOrdenador.addField(FieldDef(QStringLiteral("DTPRESTACAO_FIM"), FieldType::Date));
    PostErroParaTrataErroBanco(cdsOrdenador);
}

void Tdm_AgPoliticoOrdenador::_Show()
{
    // Opens only once, so showing the screen again keeps the current rows and position.
    if (!cdsOrdenador.isActive())
        cdsOrdenador.open();
}

void Tdm_AgPoliticoOrdenador::Inserir()
{
    cdsOrdenador.append();
    Comando(QStringLiteral("FOCO"), Tela.DbEdit1);
}

void Tdm_AgPoliticoOrdenador::Alterar()
{
    if (cdsOrdenador.isEmpty())
        return;
    cdsOrdenador.edit();
    Comando(QStringLiteral("FOCO"), Tela.DbEdit1);
}

bool Tdm_AgPoliticoOrdenador::Gravar()
{
    // A row still in edit or insert state is posted first, so that Salvar sees it.
    if (editando(cdsOrdenador))
        cdsOrdenador.post();
    // The key is read before saving because the close and reopen below lose the cursor; locate
    // then returns to the same row, for example CPF plus entity 101.
    const std::vector<fb::Value> chave = {cdsOrdenador.fieldByName(QStringLiteral("CODIGO")).value(),
                                          cdsOrdenador.fieldByName(QStringLiteral("UNIDADE")).value()};
    // On failure the dataset is left as it is, without reloading.
    if (!m_gravacao.Salvar())
        return false;
    cdsOrdenador.close();
    cdsOrdenador.open();
    cdsOrdenador.locate(QStringLiteral("CODIGO;UNIDADE"), chave);
    return true;
}

void Tdm_AgPoliticoOrdenador::Cancelar()
{
    m_gravacao.Cancelar();
}

void Tdm_AgPoliticoOrdenador::Excluir()
{
    if (cdsOrdenador.isEmpty())
        return;
    cdsOrdenador.remove();
    // The deletion is saved at once, with no confirmation; Gravar's result is ignored here.
    Gravar();
}

void Tdm_AgPoliticoOrdenador::Excluir_todos()
{
    if (!pergunta(QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?")))
        return;
    // Deletes every row of the table for every entity, through dm's auxiliary query and not
    // through m_transacao, then reloads the list.
    dm->qrAux.SQL = QStringLiteral("DELETE FROM TCEPB_ORDENADOR");
    dm->qrAux.ExecSQL();
    cdsOrdenador.close();
    cdsOrdenador.open();
    Mensagem(QStringLiteral("Operação Realizada com Sucesso!"));
}

void Tdm_AgPoliticoOrdenador::Pesquisa_entidade(QWidget *pai)
{
    TFrmPesqUnidadeOrc pesquisa(pai);
    if (ui::Interaction::current().execDialog(pesquisa) == 1)
        defineEntidade(fb::Value(pesquisa.EMPRESA), fb::Value(pesquisa.NOME));
    else
        defineEntidade({}, {});
    Comando(QStringLiteral("FOCO"), Tela.DbEdit1);
}

QStringList Tdm_AgPoliticoOrdenador::Replicar_Ordenador(const QString &CPF, const QString &NOME,
                                                        const QDate &DATAINI, const QDate &DATAFIM)
{
    if (!pergunta(QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?")))
        return {};
    // The row being typed is what is copied: it is not saved on its own.
    Cancelar();
    const QStringList todas = entidades();
    QStringList gravadas;
    QStringList repetidas;
    QString atual;
    Transacao(QStringLiteral("BEGIN"));
    try {
        dm->qrAux.SQL = QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO, "
                                       "DTPRESTACAO_FIM) VALUES (?, ?, ?, ?, ?)");
        // The loop goes over every entity code in TABEMPRESA, in code order.
        for (const QString &unidade : todas) {
            atual = unidade;
            // An entity that already has this CPF is skipped and listed afterwards, so the key is
            // never inserted twice.
            if (jaCadastrado(CPF, unidade)) {
                repetidas << unidade;
                continue;
            }
            // An empty name is inserted as NULL.
            dm->qrAux.ExecSQL({fb::Value(CPF), fb::Value(unidade), NOME.isEmpty() ? fb::Value() : fb::Value(NOME),
                               fb::Value(DATAINI), fb::Value(DATAFIM)});
            gravadas << unidade;
        }
        Transacao(QStringLiteral("COMMIT"));
    } catch (const std::exception &erro) {
        Transacao(QStringLiteral("ROLLBACK"));
        Mensagem(QStringLiteral("Não foi possível cadastrar o ordenador na entidade %1:\n%2\n\n"
                                "Nenhuma entidade foi alterada.")
                     .arg(atual, QString::fromUtf8(erro.what())));
        return {};
    }
    Mensagem(QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
    if (!repetidas.isEmpty())
        Mensagem(QStringLiteral("O ordenador já estava cadastrado nas entidades %1, que ficaram como estavam.")
                     .arg(repetidas.join(QStringLiteral(", "))));
    cdsOrdenador.close();
    cdsOrdenador.open();
    // Clicking "&Ok" runs its slot: the save, which now has nothing pending, and the return to
    // browse mode.
    Comando(QStringLiteral("CLICK"), Tela.BitOk);
    return gravadas;
}

bool Tdm_AgPoliticoOrdenador::Valida_cpf(const QString &cpf_informado)
{
    // Text of 10 characters or fewer, including empty text, is rejected before ValidaCPF; with the
    // 11-character input limit, only full-length text reaches ValidaCPF.
    if (cpf_informado.size() <= 10) {
        Mensagem(QStringLiteral("CPF incorreto. Verifique!"));
        Comando(QStringLiteral("FOCO"), Tela.DbEdit1);
        return false;
    }
    if (ValidaCPF(cpf_informado)) {
        Comando(QStringLiteral("FOCO"), Tela.DbEdit3);
        return true;
    }
    Mensagem(QStringLiteral("CPF inválido!"));
    // Clearing the invalid CODIGO needs the row in edit state.
    editaLinha();
    cdsOrdenador.fieldByName(QStringLiteral("CODIGO")).clear();
    Comando(QStringLiteral("FOCO"), Tela.DbEdit1);
    return false;
}

bool Tdm_AgPoliticoOrdenador::Valida_entidade(const QString &entidade)
{
    // An empty entity passes this check unchanged.
    if (entidade.isEmpty())
        return true;
    // The input takes digits only; the number is bound, never pasted into the SQL.
    bool numero = false;
    // Text that does not parse as an int binds -1 instead of the text.
    const int empresa = entidade.toInt(&numero);
    data::DataSet &aux = dm->CdsAux2;
    aux.close();
    aux.setCommandText(QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    aux.params().clear();
    aux.params().setValue(QStringLiteral("EMPRESA"), fb::Value(numero ? empresa : -1));
    aux.open();
    const bool achou = !aux.isEmpty();
    // On a match, UNIDADE takes the stored EMPRESA and DESCRICAO its name; on no match both are
    // cleared, after aux has been closed.
    if (achou)
        defineEntidade(aux.fieldByName(QStringLiteral("EMPRESA")).value(), aux.fieldByName(QStringLiteral("NOME")).value());
    aux.close();
    if (!achou) {
        defineEntidade({}, {});
        Mensagem(QStringLiteral("Unidade Orçamentária não Encontrada!"));
    }
    return achou;
}

bool Tdm_AgPoliticoOrdenador::Valida_nome(const QString &nome)
{
    if (!nome.isEmpty())
        return true;
    Mensagem(QStringLiteral("O campo \"Nome do Ordenador\" é obrigatório!"));
    Comando(QStringLiteral("FOCO"), Tela.DbEdit3);
    return false;
}

void Tdm_AgPoliticoOrdenador::Comando(const QString &acao, QWidget *controle)
{
    if (!controle)
        return;
    if (acao == QLatin1String("FOCO")) {
        controle->setFocus(Qt::OtherFocusReason);
    } else if (acao == QLatin1String("CLICK")) {
        // CLICK acts only on buttons; any other widget or action name is ignored, as is a null
        // control above.
        if (auto *botao = qobject_cast<QAbstractButton *>(controle))
            botao->click();
    }
}

void Tdm_AgPoliticoOrdenador::Transacao(const QString &palavra)
{
    m_transacao.Transacao(palavra);
}

void Tdm_AgPoliticoOrdenador::editaLinha()
{
    if (!editando(cdsOrdenador))
        cdsOrdenador.edit();
}

void Tdm_AgPoliticoOrdenador::defineEntidade(const fb::Value &empresa, const fb::Value &nome)
{
    editaLinha();
    data::Field &unidade = cdsOrdenador.fieldByName(QStringLiteral("UNIDADE"));
    // A null code clears UNIDADE; DESCRICAO takes the given name even when it is null.
    if (empresa.isNull())
        unidade.clear();
    else
        unidade.setAsString(empresa.toString());
    cdsOrdenador.fieldByName(QStringLiteral("DESCRICAO")).setValue(nome);
}

QStringList Tdm_AgPoliticoOrdenador::entidades()
{
    data::DataSet &aux = dm->cdsAux;
    aux.close();
    aux.setCommandText(QStringLiteral(
        "SELECT DISTINCT   TABEMPRESA.EMPRESA AS EMPRESA,   TABEMPRESA.NOME FROM TABEMPRESA ORDER BY 1"));
    aux.params().clear();
    aux.open();
    QStringList lista;
    // Collects every EMPRESA as text, in the query's ascending order.
    for (aux.first(); !aux.eof(); aux.next())
        lista << aux.fieldByName(QStringLiteral("EMPRESA")).asString();
    aux.close();
    return lista;
}

bool Tdm_AgPoliticoOrdenador::jaCadastrado(const QString &cpf, const QString &unidade)
{
    data::DataSet &aux = dm->CdsAux2;
    aux.close();
    aux.setCommandText(
        QStringLiteral("SELECT COUNT(*) AS N FROM TCEPB_ORDENADOR WHERE CODIGO = :CODIGO AND UNIDADE = :UNIDADE"));
    aux.params().clear();
    aux.params().setValue(QStringLiteral("CODIGO"), fb::Value(cpf));
    aux.params().setValue(QStringLiteral("UNIDADE"), fb::Value(unidade));
    aux.open();
    // Any count above zero means the CPF already exists for that entity.
    const bool existe = aux.fieldByName(QStringLiteral("N")).asInteger() > 0;
    aux.close();
    return existe;
}
