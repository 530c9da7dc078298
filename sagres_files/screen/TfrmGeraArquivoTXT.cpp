#include "sagres_files/screen/TfrmGeraArquivoTXT.h"

#include "core/config/Ajuda.h"
#include "core/errors/Aplicacao.h"
#include "core/helpers/Formatadores.h"
#include "core/app/FabricaTelas.h"
#include "core/forms/Grades.h"
#include "core/forms/JanelaComComandos.h"
#include "core/forms/MostraModalComFundo.h"
#include "core/dates/TEvDateEdit.h"
#include "platform/data/DataSetTableModel.h"
#include "platform/ui/DigitsOnly.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "sagres_files/screen/DivisorGeracao.h"
#include "sagres_files/screen/GradeErros.h"
#include "sagres_files/screen/TelaWidgets.h"
#include "sagres_files/screen/TfrmCaminhoNotas.h"
#include "sagres_files/screen/TfrmOpenDiretorio.h"
#include "sagres_files/run/TiposArquivo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Connects a signal to a handler that runs under the application's guard.
template <typename Emissor, typename Sinal, typename Acao>
void trata(QObject *contexto, Emissor *emissor, Sinal sinal, Acao acao)
{
    QObject::connect(emissor, sinal, contexto, [acao] { Protegido(acao); });
}

template <typename W>
W *nomeado(W *widget, const QString &nome)
{
    widget->setObjectName(nome);
    return widget;
}

/// A code input that takes digits only, typed or pasted: the codes are
/// integers in the database.
QLineEdit *editCodigo(const QString &nome)
{
    auto *edit = nomeado(new QLineEdit, nome);
    ui::acceptDigitsOnly(*edit);
    return edit;
}

QPushButton *botao(const QString &nome, const QString &legenda)
{
    return nomeado(new QPushButton(legenda), nome);
}

/// The label in bold, `aumento` points larger.
QLabel *negrito(QLabel *rotulo, int aumento = 0)
{
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + aumento);
    rotulo->setFont(fonte);
    return rotulo;
}

/// A page inside a frameless scroll area that scrolls up and down only: the
/// area is as wide as the page needs, so that nothing of it hides sideways.
class RolagemVertical final : public QScrollArea {
public:
    explicit RolagemVertical(QWidget *pagina)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(pagina);
    }
    QSize sizeHint() const override { return {largura(), QScrollArea::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {largura(), QScrollArea::minimumSizeHint().height()}; }

private:
    int largura() const
    {
        return widget()->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    }
};

/// Cuts a text too long for its column at its start.
class CorteNoInicio final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->textElideMode = Qt::ElideLeft;
    }
};

/// The status list's height for `linhas` rows between its titles and the
/// sideways bar its columns bring on a narrow screen.
int alturaStatus(QTreeWidget &lista, int linhas)
{
    // A row's height is the view's to say: measured on a row with a state picture.
    QTreeWidgetItem amostra(QStringList{u"X"_s});
    amostra.setIcon(0, ImagemEstadoArquivo(4));
    lista.addTopLevelItem(&amostra);
    const int linha = lista.sizeHintForRow(0);
    lista.takeTopLevelItem(0);
    return lista.header()->sizeHint().height() + linhas * linha + lista.horizontalScrollBar()->sizeHint().height()
           + 2 * lista.frameWidth();
}

/// The error grid's columns, left to right.
const QStringList colunasErros{u"STATUS"_s, u"SEQ"_s, u"TIPO"_s, u"ID"_s, u"ERRO"_s, u"CORRIGIR"_s};

QGroupBox *grupo(const QString &titulo, QLayout *conteudo)
{
    auto *caixa = new QGroupBox(titulo);
    caixa->setLayout(conteudo);
    return caixa;
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmGeraArquivoTXT"_s);
    setWindowTitle(u"Gerar Arquivos para o SAGRES"_s);

    PgGerar = nomeado(new QTabWidget, u"PgGerar"_s);
    PgGerar->addTab(montaPaginaGerar(), u"Gerar"_s);
    PgGerar->addTab(montaPaginaSelecionar(), u"Selecionar"_s);
    // As wide as the wider page needs (both pages count while both tabs
    // show), so that neither hides a box label; the status list takes the rest.
    PgGerar->setFixedWidth(PgGerar->sizeHint().width());
    // The error log takes the whole width under the pages and the status
    // list, so its long texts wrap into few lines. Above the divider the
    // "Gerar" page shows whole and the status list its least rows however
    // much room the log is given: the log takes the rest.
    auto *geracao = new QWidget;
    auto *meio = new QHBoxLayout(geracao);
    meio->setContentsMargins(0, 0, 0, 0);
    meio->addWidget(PgGerar);
    meio->addWidget(montaStatus(), 1);
    RzSplitter1 = nomeado(new DivisorGeracao, u"RzSplitter1"_s);
    RzSplitter1->addWidget(geracao);
    RzSplitter1->addWidget(montaErros());
    // A drag stops at the log's least height (its titles and one row)
    // instead of collapsing it, so the errors never seem gone; only the
    // screen itself collapses the log (the divider's hot spot), before a run
    // has any error to show.
    RzSplitter1->setCollapsible(0, false);
    RzSplitter1->setCollapsible(1, false);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(montaTitulo());
    principal->addWidget(RzSplitter1, 1);
    principal->addWidget(montaBotoes());

    m_tela = std::make_unique<TelaWidgets>(*this);
    m_modulo = std::make_unique<TDM_GeraArquivoTXT>(m_tela->tela(), EscritoresPrograma());
    m_modeloErros = std::make_unique<data::DataSetTableModel>(m_modulo->cdsXML_Erros);
    m_modeloErros->setColumns(colunasErros);
    m_modeloErros->setReadOnly(true);
    m_gradeErros = std::make_unique<ModeloGradeErros>(*m_modeloErros);
    DBGridLog->setModel(m_gradeErros.get());
    MostraTextosInteiros(*DBGridLog, [this] { ajustaAlturaErros(); });
    const int larguras[] = {30, 40, 120, 120};
    for (int coluna = 0; coluna < int(std::size(larguras)); ++coluna)
        DBGridLog->setColumnWidth(coluna, larguras[coluna]);
    ajustaAlturaErros();
    // ERRO and SOLUÇÃO share the rest of the width (see reparteTextosErros),
    // so their wrapped texts read whole without scrolling sideways.
    DBGridLog->horizontalHeader()->setSectionResizeMode(int(colunasErros.indexOf(u"CORRIGIR"_s)), QHeaderView::Stretch);
    liga();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    DBGridLog->setModel(nullptr);
}

QWidget *TfrmGeraArquivoTXT::montaTitulo()
{
    auto *painel = nomeado(new QFrame, u"pnlTitulo"_s);
    painel->setStyleSheet(u"#pnlTitulo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1F3F73, "
                          u"stop:1 #2F5FA8); } #pnlTitulo QLabel, #pnlTitulo QCheckBox { color: white; }"_s);
    auto *linha = new QHBoxLayout(painel);
    pTitulo = negrito(nomeado(new QLabel(u"S A G R E S"_s), u"pTitulo"_s), 6);
    cboMesSAGRES = nomeado(new QComboBox, u"cboMesSAGRES"_s);
    cboMesSAGRES->addItems(MesesSAGRES());
    cboMesSAGRES->setCurrentIndex(-1);
    cboMesSAGRES->setMinimumWidth(160);
    CHECKDIARIO = nomeado(new QCheckBox(u"DIÁRIO"_s), u"CHECKDIARIO"_s);
    DATA = nomeado(new TEvDateEdit, u"DATA"_s);
    DATA->setEnabled(false);
    auto *versao = new QLabel(u"Vureza 2019 - [25.20]"_s);
    versao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The period's inputs in one piece, locked as one during a run.
    auto *periodo = new QWidget;
    auto *escolha = new QHBoxLayout(periodo);
    escolha->setContentsMargins(0, 0, 0, 0);
    escolha->addWidget(cboMesSAGRES);
    escolha->addWidget(CHECKDIARIO);
    escolha->addWidget(DATA);
    m_entradas.push_back(periodo);
    linha->addWidget(pTitulo);
    linha->addSpacing(20);
    linha->addWidget(periodo);
    linha->addStretch(1);
    linha->addWidget(versao);
    return painel;
}

QWidget *TfrmGeraArquivoTXT::montaStatus()
{
    auto *painel = new QWidget;
    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    lstStatus = nomeado(new QTreeWidget, u"lstStatus"_s);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->setHeaderLabels({u"Arquivo Gerado"_s, u"Linhas"_s, u"Data"_s, u"Tamanho"_s, u"Arquivo Gerado em..."_s});
    // A path longer than its column keeps its folder's start and the file's
    // name; a file's name, its end: every name begins with the same managing
    // unit, month and year, and ends with the file's kind.
    lstStatus->setTextElideMode(Qt::ElideMiddle);
    lstStatus->setItemDelegateForColumn(ListaTela::Arquivo, new CorteNoInicio(lstStatus));
    lstStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    lstStatus->setMinimumHeight(alturaStatus(*lstStatus, LinhasStatusVisiveis));
    coluna->addWidget(lstStatus, 1);

    // Three states a row, so the legend fits beside the page on a laptop;
    // the bars beside it, so the list keeps the height.
    auto *legenda = new QGridLayout;
    const std::pair<int, QString> estados[] = {{4, u"Não Gerado"_s},
                                               {3, u"Nenhuma Informação"_s},
                                               {2, u"Sendo Preenchido"_s},
                                               {0, u"Dados incorretos"_s},
                                               {1, u"Gerado com Sucesso"_s}};
    int posicao = 0;
    for (const auto &[estado, texto] : estados) {
        auto *imagem = new QLabel;
        imagem->setPixmap(ImagemEstadoArquivo(estado).pixmap(16, 16));
        legenda->addWidget(imagem, posicao / 3, 2 * (posicao % 3));
        legenda->addWidget(new QLabel(texto), posicao / 3, 2 * (posicao % 3) + 1);
        ++posicao;
    }
    auto *barras = new QVBoxLayout;
    GParte = nomeado(new QProgressBar, u"GParte"_s);
    GTodos = nomeado(new QProgressBar, u"GTodos"_s);
    for (QProgressBar *barra : {GParte, GTodos}) {
        barra->setRange(0, 1);
        barra->setValue(0);
        barras->addWidget(barra);
    }
    auto *pe = new QHBoxLayout;
    pe->addLayout(legenda);
    pe->addLayout(barras, 1);
    coluna->addLayout(pe);
    return painel;
}

QWidget *TfrmGeraArquivoTXT::montaErros()
{
    auto *painel = new QWidget;
    auto *coluna = new QVBoxLayout(painel);
    coluna->addWidget(negrito(new QLabel(u"Loq de Erros - Arquivos Exportados"_s)));
    DBGridLog = nomeado(new QTableView, u"DBGridLog"_s);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->horizontalHeader()->setSectionsClickable(true);
    DBGridLog->verticalHeader()->hide();
    coluna->addWidget(DBGridLog, 1);
    return painel;
}

QWidget *TfrmGeraArquivoTXT::montaBotoes()
{
    auto *barra = new QWidget;
    auto *linha = new QHBoxLayout(barra);
    BitParar = botao(u"BitParar"_s, u"Cancelar"_s);
    btnGeraArq = botao(u"btnGeraArq"_s, u"Gerar Arquivos"_s);
    btnVisualizar = botao(u"btnVisualizar"_s, u"Imprimir Erros"_s);
    btnVisualizar->hide();
    BtnSair = botao(u"BtnSair"_s, u"Sair"_s);
    btnAjuda = botao(u"btnAjuda"_s, u"?"_s);
    btnAjuda->setToolTip(u"Abrir Arquivo de Ajuda"_s);
    linha->addWidget(btnAjuda);
    linha->addStretch(1);
    // Each button keeps its place while its neighbours hide and show, so a
    // second click on "Gerar Arquivos" never lands on "Cancelar".
    for (QPushButton *b : {BitParar, btnGeraArq, btnVisualizar, BtnSair}) {
        b->setAutoDefault(true); // Enter presses the button with the focus, as Space does
        QSizePolicy lugar = b->sizePolicy();
        lugar.setRetainSizeWhenHidden(true);
        b->setSizePolicy(lugar);
        linha->addWidget(b);
    }
    return barra;
}

QWidget *TfrmGeraArquivoTXT::montaPaginaGerar()
{
    auto *pagina = new QWidget;
    auto *coluna = new QVBoxLayout(pagina);
    lblStatus = negrito(nomeado(new QLabel(u"..."_s), u"lblStatus"_s));
    coluna->addWidget(lblStatus);

    edCaminho = nomeado(new QLineEdit, u"edCaminho"_s);
    btnAbrir = botao(u"btnAbrir"_s, u"..."_s);
    auto *pasta = new QHBoxLayout;
    pasta->addWidget(edCaminho, 1);
    pasta->addWidget(btnAbrir);
    m_entradas.push_back(grupo(u"Local onde serão salvos os arquivos gerados:"_s, pasta));
    coluna->addWidget(m_entradas.back());

    edUnidade = editCodigo(u"edUnidade"_s);
    auto *unidade = new QHBoxLayout;
    unidade->addWidget(edUnidade);
    m_entradas.push_back(grupo(u" Unidade Gestora: "_s, unidade));
    coluna->addWidget(m_entradas.back());

    edEmpresa = editCodigo(u"edEmpresa"_s);
    edEmpresa->setMaximumWidth(80);
    btnEntidade = botao(u"btnEntidade"_s, u"..."_s);
    lblNome = nomeado(new QLabel, u"lblNome"_s);
    lblNome->setWordWrap(true);
    auto *entidade = new QGridLayout;
    entidade->addWidget(edEmpresa, 0, 0);
    entidade->addWidget(btnEntidade, 0, 1);
    entidade->addWidget(lblNome, 1, 0, 1, 3);
    entidade->setColumnStretch(2, 1);
    m_entradas.push_back(grupo(u" Entidade Contábil: "_s, entidade));
    coluna->addWidget(m_entradas.back());

    chConsolidado = nomeado(new QCheckBox(u"Exportar Dados Consolidados"_s), u"chConsolidado"_s);
    chConsolidado->setEnabled(false);
    chValidar = nomeado(new QCheckBox(u"Exportar Apenas Registros Válidos"_s), u"chValidar"_s);
    chValidar->hide();
    coluna->addWidget(chConsolidado);
    coluna->addWidget(chValidar);
    btnselecionaarq = botao(u"btnselecionaarq"_s, u"Selecionar Arquivos"_s);
    coluna->addWidget(btnselecionaarq);
    coluna->addStretch(1);
    return pagina;
}

QWidget *TfrmGeraArquivoTXT::montaPaginaSelecionar()
{
    auto *pagina = new QWidget;
    auto *coluna = new QVBoxLayout(pagina);
    btnMarcar = botao(u"btnMarcar"_s, u"Marcar Todos"_s);
    BtnDesmarcar = botao(u"BtnDesmarcar"_s, u"Desmarcar Todos"_s);
    BtnFecharSelecao = botao(u"BtnFecharSelecao"_s, u"Fechar Seleção"_s);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnMarcar, BtnDesmarcar, BtnFecharSelecao})
        botoes->addWidget(b);
    coluna->addLayout(botoes);
    // The 43 boxes scroll inside the page, so the screen fits a laptop's height.
    auto *quadro = new QWidget;
    m_entradas.insert(m_entradas.end(), {btnMarcar, BtnDesmarcar, quadro});
    auto *caixas = new QGridLayout(quadro);
    const auto &tipos = TiposArquivo();
    const int porColuna = (int(tipos.size()) + 1) / 2;
    for (const TipoArquivo &tipo : tipos) {
        Ch[tipo.caixa] = nomeado(new QCheckBox(tipo.legendaCaixa), u"Ch"_s + QString::number(tipo.caixa));
        caixas->addWidget(Ch[tipo.caixa], tipo.caixa % porColuna, tipo.caixa / porColuna);
    }
    caixas->setRowStretch(porColuna, 1);
    coluna->addWidget(new RolagemVertical(quadro), 1);
    return pagina;
}

void TfrmGeraArquivoTXT::mostraSelecao(bool selecao)
{
    PgGerar->setTabVisible(0, !selecao);
    PgGerar->setTabVisible(1, selecao);
    PgGerar->setCurrentIndex(selecao ? 1 : 0);
}

void TfrmGeraArquivoTXT::liga()
{
    TDM_GeraArquivoTXT &m = *m_modulo;
    trata(this, cboMesSAGRES, &QComboBox::activated, [this, &m] { m._CboMesChange(Apara(cboMesSAGRES->currentText())); });
    trata(this, CHECKDIARIO, &QCheckBox::clicked, [this, &m] { m._ChDiario(DATA->Text()); });
    trata(this, DATA, &TEvDateEdit::changed, [this, &m] { m._DataChange(DATA->Text()); });
    trata(this, btnEntidade, &QPushButton::clicked, [&m] { m._Procurar_Entidade(); });
    trata(this, btnAbrir, &QPushButton::clicked, [this] { abrePasta(); });
    trata(this, btnselecionaarq, &QPushButton::clicked, [this] { mostraSelecao(true); });
    trata(this, BtnFecharSelecao, &QPushButton::clicked, [this] { mostraSelecao(false); });
    trata(this, btnMarcar, &QPushButton::clicked, [&m] { m._Marcar_todos(); });
    trata(this, BtnDesmarcar, &QPushButton::clicked, [&m] { m._CHECKBOX(2); });
    trata(this, btnGeraArq, &QPushButton::clicked, [&m] { m._Gerar(); });
    trata(this, btnVisualizar, &QPushButton::clicked, [&m] { m._Imprimir(); });
    trata(this, BitParar, &QPushButton::clicked, [&m] { m._Cancelar(); });
    trata(this, BtnSair, &QPushButton::clicked, [this] {
        // The main window holds the screen in an MDI window: closing that closes both.
        if (auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget()))
            janela->close();
        else
            close();
    });
    // What would open a box that waits for a click, or change the log the
    // run is filling, waits for the run's end and says so.
    trata(this, btnAjuda, &QPushButton::clicked, [this] {
        if (!adiaDuranteExecucao(u"abrir a ajuda"_s))
            AbreAjuda(u"::/IDH_Topic1820.htm"_s);
    });
    trata(this, lstStatus, &QTreeWidget::itemDoubleClicked, [&m] { m._AbrirArquivo(); });
    connect(DBGridLog->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        Protegido([this, coluna] {
            const int campo = m_modeloErros->fieldAt(coluna);
            if (campo >= 0 && !adiaDuranteExecucao(u"ordenar o log de erros"_s))
                OrdenaColunaGrid(&m_modulo->cdsXML_Erros, m_modulo->cdsXML_Erros.field(campo).fieldName());
        });
    });
    // The menu pops up without a loop of its own, so a run goes on under it.
    auto *menu = new QMenu(this);
    menu->addAction(u"Selecionar Editor de Texto"_s, this, [this] {
        Protegido([this] {
            if (!adiaDuranteExecucao(u"selecionar o editor de texto"_s))
                abreEditor();
        });
    });
    connect(lstStatus, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &ponto) { menu->popup(lstStatus->viewport()->mapToGlobal(ponto)); });
    edEmpresa->installEventFilter(this);
    RzSplitter1->installEventFilter(this);
    DBGridLog->viewport()->installEventFilter(this);
    lstStatus->viewport()->installEventFilter(this);
    // A run fills the list row by row: its columns are shared out again
    // once the burst of changes is over.
    auto *reparte = new QTimer(this);
    reparte->setSingleShot(true);
    reparte->setInterval(0);
    connect(reparte, &QTimer::timeout, this, &TfrmGeraArquivoTXT::reparteColunasStatus);
    const auto remede = [reparte] { reparte->start(); };
    connect(lstStatus->model(), &QAbstractItemModel::rowsInserted, reparte, remede);
    connect(lstStatus->model(), &QAbstractItemModel::dataChanged, reparte, remede);
    connect(lstStatus->model(), &QAbstractItemModel::modelReset, reparte, remede);
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == edEmpresa && event->type() == QEvent::FocusOut)
        Protegido([this] { m_modulo->_EmpresaExit(Apara(edEmpresa->text())); });
    if (objeto == RzSplitter1 && event->type() == QEvent::Resize)
        ajustaAlturaErros();
    if (objeto == DBGridLog->viewport() && event->type() == QEvent::Resize)
        reparteTextosErros();
    if (objeto == lstStatus->viewport() && event->type() == QEvent::Resize)
        reparteColunasStatus();
    return QWidget::eventFilter(objeto, event);
}

void TfrmGeraArquivoTXT::reparteTextosErros()
{
    // The solutions are the longer texts: SOLUÇÃO (stretched) takes three
    // fifths of the room the two texts share, so that neither wraps to more
    // lines than it must.
    const int erro = int(colunasErros.indexOf(u"ERRO"_s));
    int outras = 0;
    for (int coluna = 0; coluna < erro; ++coluna)
        outras += DBGridLog->columnWidth(coluna);
    DBGridLog->setColumnWidth(erro, std::max(80, (DBGridLog->viewport()->width() - outras) * 2 / 5));
}

void TfrmGeraArquivoTXT::reparteColunasStatus()
{
    // The lines, date and size take what their texts need; the file's name
    // as much as it needs, short of the room the path's title reads in; the
    // path the rest. Nothing hides behind a sideways bar: what a column cuts
    // (a name at its start, a path in its middle) reads whole over the mouse.
    const QHeaderView *titulos = lstStatus->header();
    const QAbstractItemView &vista = *lstStatus; // where the measure of a column's texts is public
    const auto precisa = [&](int coluna) {
        return std::max(titulos->sectionSizeHint(coluna), vista.sizeHintForColumn(coluna));
    };
    int resto = lstStatus->viewport()->width();
    for (const int coluna : {ListaTela::Linhas, ListaTela::Data, ListaTela::Tamanho}) {
        const int largura = precisa(coluna);
        lstStatus->setColumnWidth(coluna, largura);
        resto -= largura;
    }
    const int caminho = titulos->sectionSizeHint(ListaTela::Caminho);
    const int nome = titulos->sectionSizeHint(ListaTela::Arquivo);
    lstStatus->setColumnWidth(ListaTela::Arquivo, std::max(nome, std::min(precisa(ListaTela::Arquivo), resto - caminho)));
}

void TfrmGeraArquivoTXT::ajustaAlturaErros()
{
    // The log's titles and its tallest row whole, whatever share of the
    // divider the run gives the log, as far as the divider's height allows
    // with the pages and the status list above at their least.
    const int outros = RzSplitter1->widget(0)->minimumSizeHint().height() + RzSplitter1->handleWidth()
                       + DBGridLog->parentWidget()->minimumSizeHint().height() - DBGridLog->minimumHeight();
    const int cabe = RzSplitter1->height() - outros;
    const int linhas = AlturaLinhasInteiras(*DBGridLog, LinhasErrosVisiveis);
    DBGridLog->setMinimumHeight(std::max(0, cabe > 0 ? std::min(linhas, cabe) : linhas));
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Protegido([this] {
        m_modulo->_Show();
        mostraSelecao(false);
        if (!DiretorioExiste(Apara(edCaminho->text())))
            edCaminho->clear();
    });
}

void TfrmGeraArquivoTXT::execucaoEmAndamento(bool emAndamento)
{
    // The page and its scroll bar stay: the user may look at the boxes.
    for (QWidget *entrada : m_entradas)
        entrada->setEnabled(!emAndamento);
    if (auto *principal = dynamic_cast<JanelaComComandos *>(window()))
        principal->GeracaoEmAndamento(emAndamento);
    // A cancelled run says so where the user looks, after its closing box:
    // its files stopped short of the end.
    if (!emAndamento && m_modulo->Resultado() == ResultadoExecucao::Cancelada) {
        const QString cancelada = u"Operação Cancelada pelo Usuário!"_s;
        lblStatus->setText(cancelada);
        avisaDuranteExecucao(cancelada);
    }
}

void TfrmGeraArquivoTXT::keyPressEvent(QKeyEvent *event)
{
    // Esc during a run, wherever the focus is on the screen, is "Cancelar".
    if (event->key() == Qt::Key_Escape && m_modulo->EmExecucao()) {
        BitParar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmGeraArquivoTXT::adiaDuranteExecucao(const QString &acao)
{
    if (!m_modulo->EmExecucao())
        return false;
    avisaDuranteExecucao(u"Aguarde o fim da geração para "_s + acao + u'.');
    return true;
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    // Closing frees the data module: never while its run is on the stack.
    if (m_modulo->EmExecucao()) {
        event->ignore();
        avisaDuranteExecucao(u"Aguarde o fim da geração ou clique em Cancelar."_s);
        return;
    }
    Protegido([this] { m_modulo->_SalvarParametros(); });
    QWidget::closeEvent(event);
}

void TfrmGeraArquivoTXT::avisaDuranteExecucao(const QString &texto)
{
    if (auto *principal = dynamic_cast<JanelaComComandos *>(window()))
        principal->AvisaDuranteGeracao(texto);
    else
        QToolTip::showText(BitParar->mapToGlobal(BitParar->rect().topLeft()), texto, BitParar);
}

void TfrmGeraArquivoTXT::abrePasta()
{
    TfrmOpenDiretorio seletor(this);
    seletor.abreEm(edCaminho->text());
    MostraModalComFundo(seletor);
    if (DiretorioExiste(seletor.DiretorioSelecionado))
        edCaminho->setText(seletor.DiretorioSelecionado);
}

void TfrmGeraArquivoTXT::abreEditor()
{
    TfrmCaminhoNotas editor(this);
    MostraModalComFundo(editor);
}

namespace {

const FabricaTelas::Registro registroGeracao(u"TfrmGeraArquivoTXT"_s,
                                             [](QWidget *principal) { return new TfrmGeraArquivoTXT(principal); });

} // namespace
