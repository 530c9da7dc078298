/*
 * Builds the expense-authoriser dialog around a Tdm_AgPoliticoOrdenador it owns: an edit panel
 * bound to cdsOrdenador, a sortable list over the same dataset, and a row of buttons. Button
 * handlers call the data module's operations and switch the screen between browse and edit mode.
 * preencheTela hands the widget pointers to the module's Tela, so the module's Comando can focus
 * or click them. eventFilter watches the three text inputs and runs the module's check for each
 * when focus moves to another control. The dataset opens on first show, and closing the dialog
 * cancels pending changes.
 */
#include "registers/authorisers/TFrmAgPoliticoOrdenador.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/TEvDBDateEdit.h"
#include "core/errors/Aplicacao.h"
#include "core/forms/Modos.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "platform/ui/DigitsOnly.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EditDados.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/NavegacaoPainel.h"
#include "registers/frame/OrdenacaoTitulo.h"
#include "registers/frame/PrimeiraExibicao.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Auto-default is off so that Enter in an input does not press a button of the dialog.
QPushButton *botao(const QString &nome, const QString &legenda, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

/// An input that takes digits only, typed or pasted.
EditDados *editNumerico(const QString &nome, int tamanho, QWidget *pai)
{
    auto *edit = new EditDados(pai);
    edit->setObjectName(nome);
    edit->setMaxLength(tamanho);
    // The numeric inputs combine a character limit with the digits-only validator, so a CPF holds
    // at most 11 digits and an entity code at most 5.
    ui::acceptDigitsOnly(*edit);
    return edit;
}

/// Leaving an input for another control of the screen, as opposed to the
/// window losing the focus to a message box or a menu.
bool saidaParaOutroControle(const QFocusEvent *evento)
{
    // A message box opening gives ActiveWindowFocusReason and a menu gives PopupFocusReason;
    // ignoring both stops a validation message from setting off another validation of the same
    // input.
    return evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason;
}

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget *parent)
    : QDialog(parent), m_dm(std::make_unique<Tdm_AgPoliticoOrdenador>())
{
    setObjectName(QStringLiteral("FrmAgPoliticoOrdenador"));
    setWindowTitle(QStringLiteral("Cadastro de Ordenador de Despesa"));
    // Wide enough for every column of the list, period dates included, on a 1280x720 screen.
    resize(1180, 640);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaTituloCadastro(QStringLiteral("  Cadastro de Ordenadores de Despesa"), this));
    layout->addWidget(montaPainel());
    layout->addWidget(montaLista(), 1);
    // The buttons must exist before the loops below add them; montaPainel has already created
    // BtnPasta1 and BtnPasta2, which ligaBotoes connects.
    montaBotoes();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitInserir, BitAlterar, BitExcluir, BitExcluirTodos})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton *b : {BitOk, BitCancelar, BitSair})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    ligaBotoes();
    // preencheTela runs after every widget is built, because it copies their pointers into the
    // data module.
    preencheTela();
    // The closure reports whether cdsOrdenador still holds pending changes; it is evaluated only
    // when the helper asks.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm->cdsOrdenador); }, BitCancelar);
    // Deferred to the first show: the dataset opens, the screen enters browse mode, and the six
    // columns take the listed widths in the model's order (CPF 110, name 300, entity 80,
    // description 340, dates 100 each; 1030 px in all).
    AoMostrarPrimeiraVez(*this, [this] {
        m_dm->_Show();
        mudaModo(false);
        const int larguras[] = {110, 300, 80, 340, 100, 100};
        for (int i = 0; i < 6; ++i)
            DbGrid1->horizontalHeader()->resizeSection(i, larguras[i]);
    });
}

TFrmAgPoliticoOrdenador::~TFrmAgPoliticoOrdenador()
{
    // Detaches the description link from cdsOrdenador explicitly in the destructor body, before
    // any member is destroyed.
    m_linkDescricao.setDataSource(nullptr);
}

QWidget *TFrmAgPoliticoOrdenador::montaPainel()
{
    auto *painel = new QGroupBox(this);
    data::DataSet &cds = m_dm->cdsOrdenador;
    DbEdit1 = editNumerico(QStringLiteral("DbEdit1"), 11, painel);
    DbEdit1->ligaCampo(cds, QStringLiteral("CODIGO"));
    Dbedit2 = editNumerico(QStringLiteral("Dbedit2"), 5, painel);
    Dbedit2->ligaCampo(cds, QStringLiteral("UNIDADE"));
    DbEdit3 = new EditDados(painel);
    DbEdit3->setObjectName(QStringLiteral("DbEdit3"));
    DbEdit3->setMaxLength(50);
    DbEdit3->ligaCampo(cds, QStringLiteral("NOME"));
    EvDBDateEdit1 = new TEvDBDateEdit(painel);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    EvDBDateEdit1->setDataSource(&cds);
    EvDBDateEdit1->setDataField(QStringLiteral("DTPRESTACAO"));
    EvDBDateEdit2 = new TEvDBDateEdit(painel);
    EvDBDateEdit2->setObjectName(QStringLiteral("EvDBDateEdit2"));
    EvDBDateEdit2->setDataSource(&cds);
    EvDBDateEdit2->setDataField(QStringLiteral("DTPRESTACAO_FIM"));
    BtnPasta1 = botao(QStringLiteral("BtnPasta1"), QStringLiteral("..."), painel);
    BtnPasta1->setToolTip(QStringLiteral("Pesquisar entidade"));
    BtnPasta2 = botao(QStringLiteral("BtnPasta2"), QStringLiteral("Cadastrar Ordenador para todas as Entidades Contábeis"),
                      painel);
    lblEntidade = new QLabel(painel);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    // The entity label mirrors DESCRICAO, the name filled in from the join or by the entity
    // checks; a missing field shows empty text.
    m_linkDescricao.setDataSource(&cds);
    m_linkDescricao.setFieldName(QStringLiteral("DESCRICAO"));
    m_linkDescricao.onDataChange = [this] {
        const data::Field *campo = m_linkDescricao.field();
        lblEntidade->setText(campo ? campo->asString() : QString());
    };

    // The container places the entity code, its search button and the name label in one grid cell,
    // with the label taking the spare width.
    auto *entidade = new QWidget(painel);
    auto *linhaEntidade = new QHBoxLayout(entidade);
    linhaEntidade->setContentsMargins(0, 0, 0, 0);
    linhaEntidade->addWidget(Dbedit2);
    linhaEntidade->addWidget(BtnPasta1);
    linhaEntidade->addWidget(lblEntidade, 1);
    BtnPasta1->setFixedWidth(32);
    Dbedit2->setFixedWidth(80);
    DbEdit1->setFixedWidth(140);
    DbEdit3->setMinimumWidth(420);
    for (QWidget *data : {static_cast<QWidget *>(EvDBDateEdit1), static_cast<QWidget *>(EvDBDateEdit2)})
        data->setFixedWidth(140);

    auto *grade = new QGridLayout(painel);
    // Each pair is a caption and the control shown beside it; the captions are UTF-16 literals
    // because they contain accented letters.
    const std::pair<const char16_t *, QWidget *> linhas[] = {
        {u"CPF do Ordenador:", DbEdit1},          {u"Selecione a Entidade:", entidade},
        {u"Nome do Ordenador:", DbEdit3},         {u"Data de Início:", EvDBDateEdit1},
        {u"Data do Fim: ", EvDBDateEdit2},
    };
    int linha = 0;
    for (const auto &[legenda, controle] : linhas) {
        auto *rotulo = new QLabel(QString::fromUtf16(legenda), painel);
        // The entity row's buddy is its code input, because the container widget cannot take the
        // focus itself.
        rotulo->setBuddy(controle == entidade ? static_cast<QWidget *>(Dbedit2) : controle);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(controle, linha++, 1, Qt::AlignLeft);
    }
    // The copy-to-every-entity button sits under the last row, in the control column.
    grade->addWidget(BtnPasta2, linha, 1, Qt::AlignLeft);
    grade->setColumnStretch(1, 1);

    auto *navegacao = new NavegacaoPainel(*painel);
    for (QWidget *controle : std::initializer_list<QWidget *>{DbEdit1, Dbedit2, DbEdit3, EvDBDateEdit1, EvDBDateEdit2})
        navegacao->Acompanha(*controle);
    // Only the three text inputs are validated on exit; the two date inputs are not watched.
    for (QWidget *controle : std::initializer_list<QWidget *>{DbEdit1, Dbedit2, DbEdit3})
        controle->installEventFilter(this);
    return painel;
}

QWidget *TFrmAgPoliticoOrdenador::montaLista()
{
    auto *grupo = new QGroupBox(QStringLiteral("Lista de Ordenadores de Despesa"), this);
    DbGrid1 = new QTableView(grupo);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    // The column order here must match the titles below and the widths set on first show.
    auto *modelo = new ModeloGradePesquisa(m_dm->cdsOrdenador, DbGrid1);
    modelo->setColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                        QStringLiteral("DESCRICAO"), QStringLiteral("DTPRESTACAO"), QStringLiteral("DTPRESTACAO_FIM")});
    PreparaGradePesquisa(*DbGrid1, *modelo);
    const char16_t *titulos[] = {u" CPF", u" NOME", u" ENTIDADE", u" DESCRIÇÃO DA ENTIDADE", u" DATA ÍNICIO",
                                 u" DATA FIM"};
    for (int i = 0; i < 6; ++i)
        modelo->setTitulo(i, QString::fromUtf16(titulos[i]));
    DbGrid1->setItemDelegate(new DelegadoGradeCadastro(PaletaCadastro::Padrao(), DbGrid1));
    LigaOrdenacaoTitulo(*DbGrid1, *modelo);
    DbGrid1->setWordWrap(false);
    // Rows are 6 px taller than one line of the table's font.
    DbGrid1->verticalHeader()->setDefaultSectionSize(DbGrid1->fontMetrics().height() + 6);
    auto *layout = new QVBoxLayout(grupo);
    layout->addWidget(DbGrid1);
    return grupo;
}

void TFrmAgPoliticoOrdenador::montaBotoes()
{
    BitInserir = botao(QStringLiteral("BitInserir"), QStringLiteral("&Inserir"), this);
    BitAlterar = botao(QStringLiteral("BitAlterar"), QStringLiteral("&Alterar"), this);
    BitExcluir = botao(QStringLiteral("BitExcluir"), QStringLiteral("&Excluir"), this);
    BitExcluirTodos = botao(QStringLiteral("BitExcluirTodos"), QStringLiteral("&Excluir Todos"), this);
    BitOk = botao(QStringLiteral("BitOk"), QStringLiteral("&Ok"), this);
    BitCancelar = botao(QStringLiteral("BitCancelar"), QStringLiteral("&Cancelar"), this);
    BitSair = botao(QStringLiteral("BitSair"), QStringLiteral("&Voltar"), this);
}

void TFrmAgPoliticoOrdenador::ligaBotoes()
{
    Tdm_AgPoliticoOrdenador *dm = m_dm.get();
    // Builds a slot for a data-module operation. Alterar on an empty dataset returns before the
    // mode changes. Otherwise the screen enters edit mode before the operation runs, so DbEdit1 is
    // already writable when the operation moves the focus there.
    const auto emEdicao = [this](void (Tdm_AgPoliticoOrdenador::*operacao)()) {
        return [this, operacao] {
            Protegido([&] {
                if (operacao == &Tdm_AgPoliticoOrdenador::Alterar && m_dm->cdsOrdenador.isEmpty())
                    return;
                mudaModo(true);
                (m_dm.get()->*operacao)();
            });
        };
    };
    connect(BitInserir, &QPushButton::clicked, this, emEdicao(&Tdm_AgPoliticoOrdenador::Inserir));
    connect(BitAlterar, &QPushButton::clicked, this, emEdicao(&Tdm_AgPoliticoOrdenador::Alterar));
    // The screen leaves edit mode only when Gravar reports success; after a failed save the user
    // stays in edit mode with the row intact.
    connect(BitOk, &QPushButton::clicked, this, [this, dm] {
        Protegido([&] {
            if (dm->Gravar())
                mudaModo(false);
        });
    });
    // mudaModo is outside Protegido, so the screen returns to browse mode even if Cancelar fails.
    connect(BitCancelar, &QPushButton::clicked, this, [this, dm] {
        Protegido([dm] { dm->Cancelar(); });
        mudaModo(false);
    });
    connect(BitExcluir, &QPushButton::clicked, this, [dm] { Protegido([dm] { dm->Excluir(); }); });
    connect(BitExcluirTodos, &QPushButton::clicked, this, [dm] { Protegido([dm] { dm->Excluir_todos(); }); });
    // "&Voltar" goes through reject(), so it also cancels pending changes.
    connect(BitSair, &QPushButton::clicked, this, &TFrmAgPoliticoOrdenador::reject);
    connect(BtnPasta1, &QPushButton::clicked, this, [this, dm] { Protegido([&] { dm->Pesquisa_entidade(this); }); });
    connect(BtnPasta2, &QPushButton::clicked, this, [this, dm] {
        Protegido([&] {
            // The typed text is written into the row first. The copy, however, takes its values
            // from the inputs' text, because Replicar_Ordenador discards the row before inserting.
            dm->cdsOrdenador.updateRecord();
            dm->Replicar_Ordenador(DbEdit1->text().trimmed(), DbEdit3->text().trimmed(), EvDBDateEdit1->DateValue(),
                                   EvDBDateEdit2->DateValue());
        });
    });
}

void TFrmAgPoliticoOrdenador::preencheTela()
{
    Tdm_AgPoliticoOrdenador::TTela &tela = m_dm->Tela;
    // Assigned by position, so this list must follow the order of TTela's members.
    tela = {BitInserir, BitAlterar, BitExcluir, BitExcluirTodos, BitOk,     BitCancelar, BitSair, DbEdit1,
            Dbedit2,    DbEdit3,    EvDBDateEdit1, EvDBDateEdit2, BtnPasta1, BtnPasta2,   DbGrid1};
}

void TFrmAgPoliticoOrdenador::mudaModo(bool edicao)
{
    // ModoEdicao and ModoConsulta act on the whole dialog; the list is handled separately below.
    edicao ? ModoEdicao(this) : ModoConsulta(this);
    // The list follows the row being edited; it comes back with browse mode.
    DbGrid1->setEnabled(!edicao);
}

bool TFrmAgPoliticoOrdenador::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving for "&Cancelar" drops the row: there is nothing to check.
    if (event->type() == QEvent::FocusOut && saidaParaOutroControle(static_cast<QFocusEvent *>(event))
        && !m_validando && !static_cast<EditDados *>(watched)->isReadOnly()
        && QApplication::focusWidget() != BitCancelar) {
        // m_validando blocks re-entry: a check shows messages and moves the focus, which produces
        // further FocusOut events on the watched inputs.
        m_validando = true;
        Protegido([&] { validaAoSair(watched); });
        m_validando = false;
    }
    // The event is always passed on; the filter never consumes it.
    return QDialog::eventFilter(watched, event);
}

void TFrmAgPoliticoOrdenador::validaAoSair(QObject *controle)
{
    // The typed text goes into the row first, so that what the check sets
    // is not overwritten by the input afterwards.
    m_dm->cdsOrdenador.updateRecord();
    // Each watched input has its own check; the checks' return values are not used here.
    if (controle == DbEdit1)
        m_dm->Valida_cpf(DbEdit1->text().trimmed());
    else if (controle == Dbedit2)
        m_dm->Valida_entidade(Dbedit2->text().trimmed());
    else if (controle == DbEdit3)
        m_dm->Valida_nome(DbEdit3->text().trimmed());
}

void TFrmAgPoliticoOrdenador::reject()
{
    // Pending changes are cancelled through Protegido, and the dialog closes afterwards even if
    // that cancel fails.
    Protegido([this] { m_dm->Cancelar(); });
    QDialog::reject();
}

namespace {

// Static registration: the factory can create this screen by its class name, parented to the given
// main window.
const FabricaTelas::Registro registro(QStringLiteral("TFrmAgPoliticoOrdenador"),
                                      [](QWidget *principal) { return new TFrmAgPoliticoOrdenador(principal); });

} // namespace
