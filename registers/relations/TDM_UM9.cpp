/*
 * Holds the datasets, providers and savers behind the relations screen and runs the screen's
 * actions on whichever dataset aba selects. The constructor gives each dataset its provider,
 * fields and guards; abre swaps in the tab's SQL and entity parameter; actions edit rows through
 * defineCampo, which posts each change at once; and _Gravar hands pending changes to the tab's
 * GravacaoCadastro. Dados, gravacao and tabela all follow aba, so it must be set before any action
 * runs.
 */
#include "registers/relations/TDM_UM9.h"

#include "core/db/Tdm.h"
#include "core/helpers/Mensagem.h"
#include "core/helpers/Utilitarios.h"
#include "registers/frame/ExecutaListaTCE.h"
#include "registers/picklists/TFLista.h"
#include "registers/picklists/TFListaOrc.h"
#include "registers/picklists/TFListaRetencao.h"

#include <QLabel>
#include <QLineEdit>

using data::FieldDef;
using data::FieldType;

namespace {

FieldDef texto(const char *nome, int tamanho)
{
    return FieldDef(QString::fromLatin1(nome), FieldType::String, tamanho);
}

/// A joined or computed column: shown, never written.
FieldDef mostrado(FieldDef campo)
{
    return campo.setReadOnly().setProviderFlags(data::ProviderFlags::none());
}

FieldDef chave(FieldDef campo)
{
    return campo.setReadOnly().setRequired().setKey();
}

FieldDef ficha()
{
    return chave(FieldDef(QStringLiteral("FICHA"), FieldType::Integer));
}

/// The account followed by the entity ("00" for none) when there is an account.
void calculaContaEmpresa(data::DataSet &cds)
{
    // Example: BALCO_TCE '451120200' with a null EMPRESA gives '45112020000', with entity 7
    // '45112020007'. A blank account is kept as it is, spaces included.
    const QString conta = cds.fieldByName(QStringLiteral("BALCO_TCE")).asString();
    const data::Field &empresa = cds.fieldByName(QStringLiteral("EMPRESA"));
    cds.fieldByName(QStringLiteral("BALCOEMP"))
        .setAsString(conta.trimmed().isEmpty()
                         ? conta
                         : conta + QStringLiteral("%1").arg(empresa.isNull() ? 0 : empresa.asInteger(), 2, 10,
                                                            QLatin1Char('0')));
}

void preparaDados(data::DataSet &cds, ProvedorConexao &provedor, const QString &tabela, std::vector<FieldDef> campos)
{
    // The query joins several tables, so the provider is told which one its changes are written
    // to.
    provedor.setUpdateTableName(tabela);
    cds.setProvider(&provedor);
    for (FieldDef &campo : campos)
        cds.addField(std::move(campo));
    // Only datasets declaring BALCOEMP get the calculation; the deduction dataset has none.
    if (cds.fieldIndex(QStringLiteral("BALCOEMP")) >= 0)
        cds.onCalcFields = calculaContaEmpresa;
    RecusaInsercao(cds);
    // Ctrl+Del in a grid would delete the revenue record or the deduction itself from the accounting database.
    cds.beforeDelete = [](data::DataSet &) { throw data::Abort(); };
    PostErroParaTrataErroBanco(cds);
}

bool editando(const data::DataSet &cds)
{
    return cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert;
}

// Enters edit mode only when not already editing or inserting, then sets the field and posts at
// once, so each change is pending before the cursor moves on.
void defineCampo(data::DataSet &cds, const QString &campo, const QString &valor)
{
    if (!editando(cds))
        cds.edit();
    cds.fieldByName(campo).setAsString(valor);
    cds.post();
}

} // namespace

// Each provider starts from the unfiltered query with no entity; abre replaces the command text
// before every opening.
TDM_UM9::TDM_UM9()
    : QRRECDIS(QStringLiteral("QRRECDIS")), QRDESDIS(QStringLiteral("QRDESDIS")), QRDEDUS(QStringLiteral("QRDEDUS")),
      cdsXML_RECDIS_EXT(tabelas_tce::ReceitaExtra), cdsXML_DESDIS(tabelas_tce::DespesaExtra),
      cdsXML_RECDIS(tabelas_tce::ReceitaOrcamentaria),
      m_provRecdis(dm->Conexao, ConsultaRelacao(AbaRelacao::Receita, false, false)),
      m_provDesdis(dm->Conexao, ConsultaRelacao(AbaRelacao::Despesa, false, false)),
      m_provDedus(dm->Conexao, ConsultaRelacao(AbaRelacao::Deducao, false, false)),
      m_gravaRecdis(QRRECDIS, dm->Conexao, dm->TransacaoBanco, Reconciliacao::CancelaExclusao),
      m_gravaDesdis(QRDESDIS, dm->Conexao, dm->TransacaoBanco, Reconciliacao::CancelaExclusao),
      m_gravaDedus(QRDEDUS, dm->Conexao, dm->TransacaoBanco, Reconciliacao::CancelaExclusao)
{
    const FieldDef empresa = mostrado(FieldDef(QStringLiteral("EMPRESA"), FieldType::Integer));
    const FieldDef contaEmpresa = texto("BALCOEMP", 30).setCalculated();
    preparaDados(QRRECDIS, m_provRecdis, QStringLiteral("RECDIS"),
                 {texto("COD_TCE", 18), ficha(), mostrado(texto("CODRE", 13)), mostrado(texto("NOMRE", 60)),
                  texto("EXP_TCE", 1), empresa, mostrado(texto("BALCO_TCE", 21)), texto("TIPO_RET_PB", 1),
                  contaEmpresa});
    preparaDados(QRDESDIS, m_provDesdis, QStringLiteral("DESDIS"),
                 {texto("COD_TCE", 18), ficha(), mostrado(texto("CODLO", 7)), mostrado(texto("NOME", 60)),
                  texto("EXP_TCE", 1), mostrado(texto("BALCO_TCE", 21)), empresa, contaEmpresa});
    // Deductions are keyed by FICHA and CODRE_REF together, and COD_TCE is their only writable
    // column.
    preparaDados(QRDEDUS, m_provDedus, QStringLiteral("RECORC_DEDUCOES"),
                 {ficha(), chave(texto("CODRE_REF", 26)), mostrado(texto("CODRE", 15)), texto("COD_TCE", 25),
                  mostrado(texto("CODRE_ORIGEM", 25)), mostrado(texto("NOMRE", 60))});
}

QString TDM_UM9::Legenda(AbaRelacao aba)
{
    switch (aba) {
    case AbaRelacao::Receita: return QStringLiteral(u"Relacionamento da Receita Extra Orçamentária");
    case AbaRelacao::Despesa: return QStringLiteral(u"Relacionamento da Despesa Extra Orçamentária");
    case AbaRelacao::Orcamentaria: return QStringLiteral(u"Relacionamento da Receita Orçamentária");
    case AbaRelacao::Deducao: break;
    }
    return QStringLiteral(u"Relacionamento das Receitas de Dedução");
}

// Budget revenue shares QRRECDIS with extra-budget revenue, so the default covers both Receita and
// Orcamentaria.
data::DataSet &TDM_UM9::Dados()
{
    switch (aba) {
    case AbaRelacao::Despesa: return QRDESDIS;
    case AbaRelacao::Deducao: return QRDEDUS;
    default: return QRRECDIS;
    }
}

GravacaoCadastro &TDM_UM9::gravacao()
{
    switch (aba) {
    case AbaRelacao::Despesa: return m_gravaDesdis;
    case AbaRelacao::Deducao: return m_gravaDedus;
    default: return m_gravaRecdis;
    }
}

// Budget revenue and deductions both use the budget revenue court table.
ConsultaTabelaTCE &TDM_UM9::tabela()
{
    switch (aba) {
    case AbaRelacao::Receita: return cdsXML_RECDIS_EXT;
    case AbaRelacao::Despesa: return cdsXML_DESDIS;
    default: return cdsXML_RECDIS;
    }
}

QStringList TDM_UM9::ListaEntidades()
{
    // The consolidated item comes first as 00, which _Aplicar reads as no entity filter.
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    data::DataSet &empresas = dm->cdsempresa;
    empresas.close();
    empresas.open();
    // Each entity is written with a zero-padded two-digit number, e.g. entity 3 gives "03 - NOME",
    // which _Aplicar reads back from the first two characters.
    for (empresas.first(); !empresas.eof(); empresas.next())
        itens << QStringLiteral("%1 - %2")
                     .arg(empresas.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 2, 10, QLatin1Char('0'))
                     .arg(empresas.fieldByName(QStringLiteral("NOME")).asString());
    empresas.first();
    return itens;
}

void TDM_UM9::abre(bool filtrado, std::optional<int> empresa)
{
    data::DataSet &cds = Dados();
    // Closed before its SQL and parameters change; parameters are cleared so an earlier entity is
    // not bound to a query without :EMPRESA.
    cds.close();
    cds.setCommandText(ConsultaRelacao(aba, filtrado, empresa.has_value()));
    cds.params().clear();
    if (empresa)
        cds.params().setValue(QStringLiteral("EMPRESA"), fb::Value(*empresa));
    cds.open();
    cds.first();
}

// Two steps per row: a null COD_TCE takes CODRE, then a code containing a dot becomes SoNumeros of
// it cut to eight characters. codigo reads the current value, so a null code filled from a dotted
// CODRE is cut too. Only the dot step sets the result.
bool TDM_UM9::corrigeCodigos()
{
    bool corrigiu = false;
    for (QRRECDIS.first(); !QRRECDIS.eof(); QRRECDIS.next()) {
        const data::Field &codigo = QRRECDIS.fieldByName(QStringLiteral("COD_TCE"));
        if (codigo.isNull())
            defineCampo(QRRECDIS, QStringLiteral("COD_TCE"), QRRECDIS.fieldByName(QStringLiteral("CODRE")).asString());
        if (codigo.asString().contains(QLatin1Char('.'))) {
            defineCampo(QRRECDIS, QStringLiteral("COD_TCE"), SoNumeros(codigo.asString()).left(8));
            corrigiu = true;
        }
    }
    return corrigiu;
}

bool TDM_UM9::_Show()
{
    tabela().Carrega();
    abre(false, std::nullopt);
    // Only the budget revenue tab corrects codes; it saves them without a message and reopens so
    // the grid shows what was stored.
    if (aba != AbaRelacao::Orcamentaria)
        return false;
    const bool corrigiu = corrigeCodigos();
    _Gravar(false);
    abre(false, std::nullopt);
    return corrigiu;
}

bool TDM_UM9::_Aplicar(const QString &itemEntidade)
{
    bool numero = false;
    // The first two characters give the entity: "00 - CONSOLIDADO" yields 0, no filter; "05 -
    // NOME" binds 5. A non-numeric start, such as an empty combo, is refused.
    const int empresa = itemEntidade.left(2).toInt(&numero);
    if (!numero) {
        Mensagem(QStringLiteral("Selecione uma Entidade ..."));
        return false;
    }
    const std::optional<int> filtro = empresa < 1 ? std::nullopt : std::optional<int>(empresa);
    if (aba == AbaRelacao::Deducao)
        tabela().Carrega();
    abre(true, filtro);
    // Budget revenue is corrected and saved silently again, then reopened with the same filter.
    if (aba == AbaRelacao::Orcamentaria) {
        corrigeCodigos();
        _Gravar(false);
        abre(true, filtro);
    }
    return true;
}

bool TDM_UM9::_Gravar(bool mostraMensagem)
{
    GravacaoCadastro &g = gravacao();
    // The message flag is set on every call, so the silent saves of _Show and _Aplicar do not keep
    // the Salvar button quiet.
    g.mostraSucesso = mostraMensagem;
    return g.Salvar();
}

void TDM_UM9::_Cancelar()
{
    // Cancels through the tab's saver, then closes all three datasets, not only the tab's.
    gravacao().Cancelar();
    for (data::DataSet *cds : {&QRRECDIS, &QRDESDIS, &QRDEDUS})
        cds->close();
}

void TDM_UM9::_GridKeyDown(int tecla, QWidget *pai)
{
    data::DataSet &cds = Dados();
    // Returns on a closed or empty dataset, since the row's code and name are read below.
    if (!cds.isActive() || cds.isEmpty())
        return;
    const QString codigo = cds.fieldByName(aba == AbaRelacao::Despesa ? QStringLiteral("CODLO")
                                                                       : QStringLiteral("CODRE")).asString();
    const QString nome = cds.fieldByName(aba == AbaRelacao::Despesa ? QStringLiteral("NOME")
                                                                     : QStringLiteral("NOMRE")).asString();
    // E.g. CODRE "1.1" with NOMRE "X" gives "1.1 - X" for the list's status line; expense rows use
    // CODLO and NOME.
    const QString status = codigo + QStringLiteral(" - ") + nome;
    // The chosen CODIGO goes into the row's COD_TCE, with a callback that loads the tab's court
    // table; F3 changes the field to TIPO_RET_PB and drops the callback.
    DestinoListaTCE destino{cds, QStringLiteral("COD_TCE"), QStringLiteral("CODIGO"), [this] { tabela().Carrega(); },
                            {}};
    if (tecla == Qt::Key_F3) {
        // The retention type belongs to revenue records only.
        if (aba != AbaRelacao::Receita && aba != AbaRelacao::Orcamentaria)
            return;
        // The retention list keeps its own status line: it lists types, not the record.
        TFListaRetencao lista(pai);
        lista.pNome->setText(QStringLiteral(u"Código do Tipo de Retenção"));
        destino.campoRegistro = QStringLiteral("TIPO_RET_PB");
        destino.recarregaTabela = nullptr;
        ExecutaListaTCE(lista, lista.dados(), destino);
        return;
    }
    if (tecla != Qt::Key_F2)
        return;
    if (aba == AbaRelacao::Receita || aba == AbaRelacao::Despesa) {
        TFLista lista(pai);
        const bool receita = aba == AbaRelacao::Receita;
        lista.LISTA = receita ? QStringLiteral("09") : QStringLiteral("10");
        lista.pNome->setText(receita ? QStringLiteral(u"Código da Receita Extra")
                                     : QStringLiteral(u"Código da Despesa Extra"));
        lista.lblStatus->setText(status);
        ExecutaListaTCE(lista, lista.dados(), destino);
        return;
    }
    // Budget revenue and deductions share the budget picklist: deductions start at "9" with the
    // code box locked, budget revenue starts at the first four characters of the row's code and
    // can change it.
    TFListaOrc lista(pai);
    const bool deducao = aba == AbaRelacao::Deducao;
    lista.pNome->setText(deducao ? QStringLiteral(u"Códigos das Receitas de Dedução")
                                 : QStringLiteral(u"Código da Receita Orçamentária"));
    lista.edCodigo->setText(deducao ? QStringLiteral("9") : codigo.left(4));
    lista.edCodigo->setEnabled(!deducao);
    lista.lblStatus->setText(status);
    ExecutaListaTCE(lista, lista.dados(), destino);
}

void TDM_UM9::marcaTodos(const QString &marca)
{
    if (aba == AbaRelacao::Deducao)
        return;
    data::DataSet &cds = Dados();
    // Each row is posted as it is marked, then the cursor returns to the first row.
    for (cds.first(); !cds.eof(); cds.next())
        defineCampo(cds, QStringLiteral("EXP_TCE"), marca);
    cds.first();
}

void TDM_UM9::_Marcar()
{
    marcaTodos(QStringLiteral("S"));
}

void TDM_UM9::_Desmarcar()
{
    marcaTodos(QStringLiteral("N"));
}

void TDM_UM9::AlternaExportacao()
{
    data::DataSet &cds = Dados();
    if (aba == AbaRelacao::Deducao || !cds.isActive() || cds.isEmpty())
        return;
    const bool marcado = cds.fieldByName(QStringLiteral("EXP_TCE")).asString() == QLatin1String("N");
    defineCampo(cds, QStringLiteral("EXP_TCE"), marcado ? QStringLiteral("S") : QStringLiteral("N"));
}

void TDM_UM9::_Classificar()
{
    if (aba != AbaRelacao::Orcamentaria || !QRRECDIS.isActive())
        return;
    // Without the court table the loop is skipped and only the cursor reset and the message run.
    if (ExisteTabelaTCE(tabelas_tce::ReceitaOrcamentaria)) {
        data::DataSet &tribunal = cdsXML_RECDIS.dados();
        for (QRRECDIS.first(); !QRRECDIS.eof(); QRRECDIS.next()) {
            if (!QRRECDIS.fieldByName(QStringLiteral("COD_TCE")).asString().trimmed().isEmpty())
                continue;
            // The row's own key is the first ten characters of CODRE without dots, e.g.
            // "1.1.1.2.01.00.00" gives "111201"; only court entries with ESCRITURADA "S" are
            // searched.
            const QString proprio =
                QRRECDIS.fieldByName(QStringLiteral("CODRE")).asString().left(10).remove(QLatin1Char('.'));
            if (tribunal.locate(QStringLiteral("CODIGO;ESCRITURADA"), {fb::Value(proprio), fb::Value(QStringLiteral("S"))},
                                data::LocateOptions{true, false}))
                defineCampo(QRRECDIS, QStringLiteral("COD_TCE"),
                            tribunal.fieldByName(QStringLiteral("CODIGO")).asString());
        }
    }
    QRRECDIS.first();
    Mensagem(QStringLiteral(u"Relacionamento Automático Concluído com Sucesso!"));
}
