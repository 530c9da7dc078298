/*
 * Builds the table relations dialog: a tab control whose pages each show one kind of record in a
 * grid over the data module's datasets, with only the page chosen through MostraAba visible. The
 * data module learns its tab on the dialog's first show, and every button, key and click goes
 * through executa, which runs the data module's action under Protegido and repaints the current
 * grid. Voltar cancels through reject, and PerguntaAntesDeDescartar gets a check for pending
 * changes in all three datasets. The dialog is registered with the screen factory under "TFM9".
 */
#include "registers/relations/TFM9.h"

#include "core/app/FabricaTelas.h"
#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"
#include "registers/frame/TeclasGradeCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

/// The revenue grid draws the export mark as a box, ticked when marked.
class DelegadoExportacao : public DelegadoGradeCadastro {
public:
    using DelegadoGradeCadastro::DelegadoGradeCadastro;

    // Column 0, which the revenue tab fills with EXP_TCE, is drawn as a 14 by 14 check box centred
    // over the cell's normal background; other columns use the base painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0)
            return DelegadoGradeCadastro::paint(painter, option, index);
        // Focus counts as selected, so the focused cell keeps the selection background.
        const bool selecionada = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, pinturaDaCelula(index.row(), index.column(), selecionada).fundo);
        QStyleOptionButton caixa;
        caixa.rect = QRect(option.rect.center() - QPoint(7, 7), QSize(14, 14));
        caixa.state = QStyle::State_Enabled
            | (index.data().toString() == QLatin1String("S") ? QStyle::State_On : QStyle::State_Off);
        const QWidget *grade = option.widget;
        (grade ? grade->style() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, grade);
    }
};

/// A tab: its page's name, its caption and the title its menu item gives the screen.
struct DefinicaoAba {
    AbaRelacao aba;
    const char *objeto;
    const char16_t *legenda;
    const char16_t *titulo;
};

// Indexed by int(AbaRelacao), so the rows must stay in the enum's order: Receita, Despesa,
// Orcamentaria, Deducao.
const DefinicaoAba abas[] = {
    {AbaRelacao::Receita, "tReceita", u"FICHA DE RECEITA", u"   Relacionamento da Receita Extra"},
    {AbaRelacao::Despesa, "tDespesa", u"FICHA DE DESPESA", u"   Relacionamento da Despesa Extra"},
    {AbaRelacao::Orcamentaria, "tabOrcamentaria", u"RECEITA ORÇAMENTÁRIA", u"   Relacionamento da Receita Orçamentária"},
    {AbaRelacao::Deducao, "tabDeducao", u"RECEITA DE DEDUÇÃO", u"   Relacionamento das Receitas de Deduções"},
};

const char *nomeGrade(AbaRelacao aba)
{
    switch (aba) {
    case AbaRelacao::Receita: return "wwDbGrid1";
    case AbaRelacao::Despesa: return "wwDbGrid2";
    case AbaRelacao::Orcamentaria: return "wwDbGrid4";
    case AbaRelacao::Deducao: break;
    }
    return "wwDbGrid5";
}

// Deductions have no help topic, so the help button does nothing on that tab.
std::optional<TopicoCadastro> topicoAjuda(AbaRelacao aba)
{
    switch (aba) {
    case AbaRelacao::Receita: return TopicoCadastro::RelacaoReceitaExtra;
    case AbaRelacao::Despesa: return TopicoCadastro::RelacaoDespesaExtra;
    case AbaRelacao::Orcamentaria: return TopicoCadastro::RelacaoReceitaOrcamentaria;
    case AbaRelacao::Deducao: break;
    }
    return std::nullopt;
}

QStringList textos(std::initializer_list<const char16_t *> lista)
{
    QStringList saida;
    for (const char16_t *texto : lista)
        saida << QString::fromUtf16(texto);
    return saida;
}

} // namespace

TFM9::TFM9(QWidget *parent) : QDialog(parent), m_dm(std::make_unique<TDM_UM9>())
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("Relacionamento das Tabelas"));
    resize(1000, 620);

    // This first page is an empty placeholder; MostraAba hides it with every page but the chosen
    // one.
    Folhas = new QTabWidget(this);
    Folhas->setObjectName(QStringLiteral("PageControl1"));
    auto *obras = new QWidget;
    obras->setObjectName(QStringLiteral("tConta"));
    Folhas->addTab(obras, QStringLiteral("EMPENHOS RELACIONADOS A OBRAS"));
    // Column names and titles pair by position, so both lists must keep the same order and length.
    montaAba(AbaRelacao::Receita, textos({u"EXP_TCE", u"COD_TCE", u"TIPO_RET_PB", u"BALCOEMP", u"FICHA", u"NOMRE", u"CODRE"}),
             textos({u"TCE", u"PLANO TCE [F2]", u"TIPO RETENÇÃO [F3]", u"CONTA", u"FICHA", u"NOME RECEITA",
                     u"COD. RECEITA"}));
    montaAba(AbaRelacao::Despesa, textos({u"EXP_TCE", u"COD_TCE", u"BALCOEMP", u"FICHA", u"NOME", u"CODLO"}),
             textos({u"TCE", u"PLANO TCE [F2]", u"CONTA", u"FICHA", u"NOME", u"COD. DESPESA"}));
    montaAba(AbaRelacao::Orcamentaria, textos({u"EXP_TCE", u"COD_TCE", u"TIPO_RET_PB", u"CODRE", u"FICHA", u"NOMRE"}),
             textos({u"TCE", u"PLANO TCE [F2]", u"TIPO RETENCAO [F3]", u"COD. RECEITA", u"FICHA", u"NOME RECEITA"}));
    montaAba(AbaRelacao::Deducao, textos({u"COD_TCE", u"CODRE", u"FICHA", u"NOMRE"}),
             textos({u"PLANO TCE [F2]", u"REFERÊNCIA", u"FICHA", u"NOME RECEITA"}));

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("F2 - para Relacionar com o TCE "), this));
    dicas->addStretch();
    dicas->addWidget(new QLabel(QStringLiteral(u"Setas de Direção = Navegação"), this));
    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    BtnOk = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    // With autoDefault off, Enter in the grid or combo does not press one of these buttons.
    for (QPushButton *botao : {btnAjuda, BtnOk, BtnCancelar})
        botao->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(montaTopo());
    layout->addWidget(Folhas, 1);
    layout->addLayout(dicas);
    layout->addLayout(botoes);

    // Salvar saves with the success message; Voltar goes through reject, which cancels.
    connect(BtnOk, &QPushButton::clicked, this, [this] { executa([this] { m_dm->_Gravar(true); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &TFM9::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [this] {
        if (const std::optional<TopicoCadastro> topico = topicoAjuda(abaMostrada()))
            Protegido([topico] { AbreAjudaCadastro(*topico); });
    });
    // abreAbaMostrada reads the shown tab only on the first show, so MostraAba must run before
    // then; Receita is the default here.
    MostraAba(AbaRelacao::Receita);
    PerguntaAntesDeDescartar(*this, [this] {
        return HaPendencias(m_dm->QRRECDIS) || HaPendencias(m_dm->QRDESDIS) || HaPendencias(m_dm->QRDEDUS);
    });
    // Opening waits for the first show so the chosen tab is known.
    AoMostrarPrimeiraVez(*this, [this] { abreAbaMostrada(); });
}

void TFM9::abreAbaMostrada()
{
    m_dm->aba = abaMostrada();
    setWindowTitle(TDM_UM9::Legenda(m_dm->aba));
    // Items are appended, so this runs only on the first show.
    CboEnt->addItems(m_dm->ListaEntidades());
    CboEnt->setCurrentIndex(0);
    const bool corrigiu = m_dm->_Show();
    // lblCorrigido is created with the budget revenue page, which the constructor always builds,
    // so it exists whatever tab is shown.
    lblCorrigido->setVisible(corrigiu);
    QTableView *grade = Grade(m_dm->aba);
    grade->resizeColumnsToContents();
    grade->setFocus();
}

TFM9::~TFM9() = default;

QWidget *TFM9::montaTopo()
{
    pNome = CriaTituloCadastro(QString(), this);
    pNome->setObjectName(QStringLiteral("pNome"));
    auto *caixa = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    CboEnt = new QComboBox(caixa);
    CboEnt->setMaxVisibleItems(12);
    CboEnt->setMinimumWidth(420);
    BitAplicar = new QPushButton(QStringLiteral("Filtrar"), caixa);
    BitAplicar->setAutoDefault(false);
    auto *linha = new QHBoxLayout(caixa);
    linha->addWidget(CboEnt);
    linha->addWidget(BitAplicar);
    linha->addStretch();
    connect(BitAplicar, &QPushButton::clicked, this, [this] {
        executa([this] {
            // Only a successful filter on the deduction tab changes the title; a refused entity
            // leaves it as it is.
            if (m_dm->_Aplicar(CboEnt->currentText()) && m_dm->aba == AbaRelacao::Deducao)
                setWindowTitle(QStringLiteral(u"Relacionamento das Receitas de Deduções"));
        });
    });
    auto *topo = new QWidget(this);
    auto *coluna = new QVBoxLayout(topo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(pNome);
    coluna->addWidget(caixa);
    return topo;
}

void TFM9::montaAba(AbaRelacao aba, const QStringList &colunas, const QStringList &titulos)
{
    const DefinicaoAba &definicao = abas[int(aba)];
    auto *pagina = new QWidget;
    pagina->setObjectName(QLatin1String(definicao.objeto));
    auto *grade = new QTableView(pagina);
    grade->setObjectName(QLatin1String(nomeGrade(aba)));
    // Budget revenue shares QRRECDIS with extra-budget revenue, as in TDM_UM9::Dados.
    data::DataSet &cds = aba == AbaRelacao::Despesa   ? m_dm->QRDESDIS
                         : aba == AbaRelacao::Deducao ? m_dm->QRDEDUS
                                                      : m_dm->QRRECDIS;
    auto *modelo = new ModeloGradePesquisa(cds, grade);
    modelo->setColumns(colunas);
    PreparaGradeCadastro(*grade, *modelo);
    // The extra-budget records change by keys and clicks only.
    modelo->setReadOnly(aba == AbaRelacao::Receita || aba == AbaRelacao::Despesa);
    for (int i = 0; i < titulos.size(); ++i)
        modelo->setTitulo(i, titulos.at(i));
    grade->setItemDelegate(aba == AbaRelacao::Receita ? new DelegadoExportacao(PaletaCadastro::Padrao(), grade)
                                                      : new DelegadoGradeCadastro(PaletaCadastro::Padrao(), grade));
    grade->horizontalHeader()->setStretchLastSection(true);

    auto *teclas = new TeclasGradeCadastro(*grade);
    // Both keys are wired on every tab; _GridKeyDown ignores F3 outside the revenue tabs.
    teclas->aoF2 = [this] { executa([this] { m_dm->_GridKeyDown(Qt::Key_F2, this); }); };
    teclas->aoF3 = [this] { executa([this] { m_dm->_GridKeyDown(Qt::Key_F3, this); }); };
    // A click anywhere in a row flips its export mark, whatever the column.
    if (aba != AbaRelacao::Deducao)
        connect(grade, &QTableView::clicked, this, [this] { executa([this] { m_dm->AlternaExportacao(); }); });

    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(grade, 1);
    if (aba != AbaRelacao::Deducao)
        montaBotoesMarcacao(aba, *pagina);
    // These maps tie each tab to its widgets for Grade, MostraAba and abaMostrada.
    m_grades[aba] = grade;
    m_paginas[aba] = pagina;
    Folhas->addTab(pagina, QString::fromUtf16(definicao.legenda));
}

void TFM9::montaBotoesMarcacao(AbaRelacao aba, QWidget &pagina)
{
    auto *marcar = new QPushButton(QStringLiteral("Marcar Todos"), &pagina);
    auto *desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), &pagina);
    auto *linha = new QHBoxLayout;
    linha->addWidget(marcar);
    linha->addWidget(desmarcar);
    if (aba == AbaRelacao::Orcamentaria) {
        btnClassificar = new QPushButton(QStringLiteral(u"Classificação Automática"), &pagina);
        lblCorrigido = new QLabel(
            QStringLiteral(u"Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\""), &pagina);
        lblCorrigido->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
        lblCorrigido->setVisible(false);
        linha->addWidget(btnClassificar);
        linha->addWidget(lblCorrigido);
        connect(btnClassificar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->_Classificar(); }); });
    }
    linha->addStretch();
    for (QPushButton *botao : {marcar, desmarcar})
        botao->setAutoDefault(false);
    connect(marcar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->_Marcar(); }); });
    connect(desmarcar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->_Desmarcar(); }); });
    // Relies on the page's layout being the QVBoxLayout set in montaAba; the buttons go below the
    // grid.
    static_cast<QVBoxLayout *>(pagina.layout())->addLayout(linha);
}

void TFM9::MostraAba(AbaRelacao aba)
{
    // Every page but the chosen one is hidden, the placeholder included, so the user cannot switch
    // tabs.
    for (int i = 0; i < Folhas->count(); ++i)
        Folhas->setTabVisible(i, Folhas->widget(i) == m_paginas.at(aba));
    Folhas->setCurrentWidget(m_paginas.at(aba));
    pNome->setText(QString::fromUtf16(abas[int(aba)].titulo));
}

AbaRelacao TFM9::abaMostrada() const
{
    for (const auto &[aba, pagina] : m_paginas)
        if (pagina == Folhas->currentWidget())
            return aba;
    // Receita is returned when the current page is none of the four, e.g. the placeholder.
    return AbaRelacao::Receita;
}

void TFM9::executa(const std::function<void()> &passo)
{
    Protegido(passo);
    // The current tab's grid is repainted after each step so the marks and codes it set show at
    // once.
    Grade(m_dm->aba)->viewport()->update();
}

void TFM9::reject()
{
    // The tab's changes are cancelled and the datasets closed before the dialog closes.
    Protegido([this] { m_dm->_Cancelar(); });
    QDialog::reject();
}

namespace {

// Registered during static initialisation under "TFM9"; the factory creates the dialog with the
// main window as parent.
const FabricaTelas::Registro registro(QStringLiteral("TFM9"), [](QWidget *principal) { return new TFM9(principal); });

} // namespace
