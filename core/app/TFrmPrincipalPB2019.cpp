/*
 * Builds the program's main window, generated from the table ComandosPrincipal: a black banner
 * with the exit button, a column of command groups, an MDI area, a four-panel status bar and two
 * popup menus. liga binds every control to executa. executa drops a disabled command, refuses to
 * open screens during a generation run, and dispatches on the command's kind, building screens
 * through the injected factory or the program's own. The database module is created only after the
 * window's first exposure, through a queued call to Inicia. A close goes through open dialogs,
 * then MDI children, and any refusal keeps the window open unless a termination signal arrived.
 */
#include "core/app/TFrmPrincipalPB2019.h"

#include <iterator>

#include "core/config/Ajuda.h"
#include "core/errors/Aplicacao.h"
#include "core/errors/SinaisTermino.h"
#include "core/config/Configuracao.h"
#include "core/app/FabricaTelas.h"
#include "core/app/Sobras.h"
#include "core/forms/MostraModalComFundo.h"
#include "core/db/MoveCodigosTCE.h"
#include "core/forms/Tag.h"
#include "core/db/Tdm.h"
#include "core/helpers/Utilitarios.h"
#include "platform/ui/Interaction.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// Points to the live main window: the constructor sets it, and the destructor clears it only while
// it still points to that window.
TFrmPrincipalPB2019 *FrmPrincipalPB2019 = nullptr;

namespace {

// Background of the group tabs and top of the column's gradient.
const QColor teal(0, 128, 127);       // TColor 8355584
// Highlight of the selected item in the two popup menus.
const QColor selecaoMenu(0, 159, 159); // TColor 10460928

QWidget *painelPreto(QWidget *pai, const QString &nome)
{
    // The palette's black fills the panel only because auto-fill is on.
    auto *painel = new QWidget(pai);
    painel->setObjectName(nome);
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, Qt::black);
    painel->setPalette(cores);
    return painel;
}

QToolButton *botaoPlano(QWidget *pai, const ComandoPrincipal &comando)
{
    auto *botao = new QToolButton(pai);
    // The control's object name is the command's name, which comandoDe and the control map look up
    // later.
    botao->setObjectName(comando.controle);
    botao->setText(comando.legenda);
    botao->setToolTip(comando.dica);
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    // Keeps keyboard focus away from the flat buttons, so Escape handling in keyPressEvent still
    // sees the window as focused.
    botao->setFocusPolicy(Qt::NoFocus);
    DefineTag(botao, TagPadrao);
    return botao;
}

// The flat buttons of the banner and of the navigation column.
const QString estiloBotoes = QStringLiteral("QToolButton { color: white; border: none; text-align: left; }"
                                            "QToolButton:hover { text-decoration: underline; }"
                                            "QToolButton:disabled { color: gray; }");

/// The glyph above "Sair": a cross in a ring, drawn in the word's white so
/// that it reads on the banner's black as the word does (the style's own
/// close glyph is dark grey).
QIcon glifoSair()
{
    QIcon glifo;
    for (const int lado : {16, 24, 32, 48}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        // The stroke is a seventh of the side, so 16 px gives about 2.3 px. The ring is inset by
        // one stroke so its edge is not cut off.
        const double traco = lado / 7.0; // bold, as the word is
        pintor.setPen(QPen(Qt::white, traco, Qt::SolidLine, Qt::RoundCap));
        const QRectF anel = QRectF(0, 0, lado, lado).adjusted(traco, traco, -traco, -traco);
        pintor.drawEllipse(anel);
        // The cross's ends sit 22% of the side inside the ring on each edge.
        const QRectF cruz = anel.adjusted(lado * 0.22, lado * 0.22, -lado * 0.22, -lado * 0.22);
        pintor.drawLine(cruz.topLeft(), cruz.bottomRight());
        pintor.drawLine(cruz.topRight(), cruz.bottomLeft());
        glifo.addPixmap(imagem);
    }
    return glifo;
}

const ComandoPrincipal *comandoDe(const QString &controle)
{
    // A linear search by control name that gives null when no command matches. The banner and help
    // buttons dereference the result directly, so their names must be in the table.
    for (const ComandoPrincipal &comando : ComandosPrincipal()) {
        if (comando.controle == controle)
            return &comando;
    }
    return nullptr;
}

/// Window updates of the main window stay off while an MDI child is built
/// and maximised, and come back also when building it fails.
class SemAtualizacao {
public:
    explicit SemAtualizacao(QWidget *janela) : m_janela(janela) { m_janela->setUpdatesEnabled(false); }
    ~SemAtualizacao() { m_janela->setUpdatesEnabled(true); }

private:
    QWidget *m_janela;
};

} // namespace

// With no injected factory the program's table is used. With no destroy hook, the window ends
// leftover copies (FinalizaSobras) when it goes.
TFrmPrincipalPB2019::TFrmPrincipalPB2019(DependenciasPrincipal dependencias)
    : m_fabrica(dependencias.fabrica ? *dependencias.fabrica : FabricaTelas::Programa()),
      m_aoDestruir(dependencias.aoDestruir ? std::move(dependencias.aoDestruir)
                                           : [] { FinalizaSobras(); }),
      m_criaModulos(std::move(dependencias.criaModulos))
{
    FrmPrincipalPB2019 = this;
    setObjectName(QStringLiteral("FrmPrincipalPB2019"));
    resize(975, 707);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(m_area);
    // The order matters: montaNavegacao moves the MDI area already set as the central widget, and
    // all builders fill the control map before HabilitaComandos reads it.
    montaBanner();
    montaNavegacao();
    montaStatus();
    montaMenus();
    // Commands whose screen is not registered start disabled.
    HabilitaComandos(true);
    Protegido([this] { FormCreate(); });
}

TFrmPrincipalPB2019::~TFrmPrincipalPB2019()
{
    // The database module is destroyed before the global pointer is cleared and before the destroy
    // hook runs.
    m_modulo.reset();
    if (FrmPrincipalPB2019 == this)
        FrmPrincipalPB2019 = nullptr;
    m_aoDestruir();
}

void TFrmPrincipalPB2019::FormCreate()
{
    defineLegenda();
    // Panels 2 and 3 are filled here; panel 1 waits for FormShow, which needs the database.
    m_paineis[2]->setText(QStringLiteral(u"Versão : ") + VersaoExe());
    m_paineis[3]->setText(QStringLiteral(u"Usuário: "));
    const QScreen *tela = QGuiApplication::primaryScreen();
    // Only a primary screen exactly 800 pixels wide forces a maximised state here; there is
    // nothing else to do without a screen.
    if (tela && tela->geometry().width() == 800)
        setWindowState(windowState() | Qt::WindowMaximized);
    update();
}

void TFrmPrincipalPB2019::defineLegenda()
{
    // The program's own file, with or without the Windows extension.
    const QString pasta = PastaExecutavel();
    // The Windows file name is tried first, then the bare one. When neither is a file, the title
    // stays unset.
    QFileInfo programa(localizaArquivo(pasta, QStringLiteral("pravolt2019.exe")));
    if (!programa.isFile())
        programa = QFileInfo(localizaArquivo(pasta, QStringLiteral("pravolt2019")));
    if (!programa.isFile())
        return;
    // The title shows the executable file's last modification time, day first, with seconds.
    setWindowTitle(QStringLiteral("KOVA 8.0 - MODULO TCE-PB - Atualizado dia ")
                   + programa.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   ")
                   + QStringLiteral(u"Versão : ") + VersaoExe());
}

void TFrmPrincipalPB2019::montaBanner()
{
    QWidget *banner = painelPreto(this, QStringLiteral("painel2"));
    // Set as the menu widget at the end, so the banner sits above the column and the MDI area.
    banner->setFixedHeight(71);
    banner->setStyleSheet(estiloBotoes
                          + QStringLiteral("#Image1 { color: white; font: bold 20pt 'DejaVu Sans'; }"
                                           "#lblResolucao { color: white; background: transparent; "
                                           "font: bold 10pt Tahoma; }"
                                           "#SpeedButton1 { font: bold 8pt Tahoma; }"));
    auto *linha = new QHBoxLayout(banner);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);

    auto *imagem = new QLabel(banner);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setText(QStringLiteral(u"  KOVA 8.0  •  Módulo TCE-PB  •  SAGRES"));
    auto *dentro = new QHBoxLayout(imagem);
    dentro->addStretch();
    // A child of the title label, aligned to its bottom right. It stays hidden until a command
    // with mostraResolucao opens a screen.
    m_lblResolucao = new QLabel(QStringLiteral(u"Resolução nº 1.605/2007"), imagem);
    m_lblResolucao->setObjectName(QStringLiteral("lblResolucao"));
    m_lblResolucao->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_lblResolucao->hide();
    dentro->addWidget(m_lblResolucao, 0, Qt::AlignBottom);
    linha->addWidget(imagem, 1);

    QWidget *painel = painelPreto(banner, painelSair);
    painel->setFixedWidth(43);
    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    // The exit command's control name; its command sets the caption, tooltip and action.
    QToolButton *sair = botaoPlano(painel, *comandoDe(QStringLiteral("SpeedButton1")));
    sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sair->setIcon(glifoSair());
    sair->setIconSize(QSize(24, 24));
    coluna->addWidget(sair);
    liga(sair, *comandoDe(sair->objectName()));
    linha->addWidget(painel);

    setMenuWidget(banner);
}

void TFrmPrincipalPB2019::montaNavegacao()
{
    QWidget *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setFixedWidth(193);
    auto *coluna = new QVBoxLayout(barra);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    // One group open at a time over a teal-to-black gradient, as the
    // original's group bar in exclusive mode.
    barra->setStyleSheet(estiloBotoes
                         + QStringLiteral("QToolBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                          "stop:0 %1, stop:1 black); padding: 5px; }"
                                          "QToolBox::tab { background: %1; color: white; font: bold; "
                                          "border: 1px solid black; border-radius: 3px; }"
                                          "QToolBox > QScrollArea, QToolBox QWidget#grupo { background: transparent; }")
                               .arg(teal.name()));
    // QToolBox shows one page at a time. Each group gets a page holding the buttons whose lugar
    // names it, with separators skipped.
    auto *grupos = new QToolBox(barra);
    grupos->setObjectName(QStringLiteral("RzGroupBar1"));
    for (const QString &grupo : GruposPrincipal()) {
        auto *pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("grupo"));
        auto *itens = new QVBoxLayout(pagina);
        itens->setContentsMargins(5, 5, 5, 5);
        for (const ComandoPrincipal &comando : ComandosPrincipal()) {
            if (comando.lugar != grupo || comando.abertura == Abertura::Separador)
                continue;
            QToolButton *botao = botaoPlano(pagina, comando);
            botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
            botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            itens->addWidget(botao);
            liga(botao, comando);
        }
        // The stretch keeps the buttons packed at the top of the page.
        itens->addStretch();
        grupos->addItem(pagina, grupo);
    }
    coluna->addWidget(grupos, 1);

    QWidget *ajuda = painelPreto(barra, painelAjuda);
    ajuda->setFixedHeight(56);
    auto *linha = new QHBoxLayout(ajuda);
    QToolButton *botaoAjuda = botaoPlano(ajuda, *comandoDe(QStringLiteral("BitHelp")));
    // The style's help icon is used here, unlike the drawn glyph of Sair.
    botaoAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    botaoAjuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    linha->addWidget(botaoAjuda);
    liga(botaoAjuda, *comandoDe(botaoAjuda->objectName()));
    coluna->addWidget(ajuda);

    auto *doca = new QWidget(this);
    auto *leiaute = new QHBoxLayout(doca);
    leiaute->setContentsMargins(0, 0, 0, 0);
    leiaute->setSpacing(0);
    leiaute->addWidget(barra);
    // takeCentralWidget detaches the MDI area set in the constructor, so it sits to the right of
    // the column in a new central widget. This works only after m_area is set.
    leiaute->addWidget(takeCentralWidget(), 1);
    setCentralWidget(doca);
}

void TFrmPrincipalPB2019::montaStatus()
{
    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Widths in pixels. Panel 1 later shows the client's name, panel 2 the version and panel 3 the
    // user.
    const QList<int> larguras{108, 360, 110, 40};
    for (qsizetype i = 0; i < larguras.size(); ++i) {
        auto *painel = new QLabel(status);
        painel->setAlignment(Qt::AlignCenter);
        painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel reaches the bar's right edge, as the product's status
        // bars do, so "Usuário: " is never clipped.
        const bool ultimo = i == larguras.size() - 1;
        if (ultimo)
            painel->setMinimumWidth(larguras[i]);
        else
            painel->setFixedWidth(larguras[i]);
        // Stretch 1 on the last panel only makes it take the rest of the bar.
        status->addWidget(painel, ultimo ? 1 : 0);
        m_paineis.push_back(painel);
    }
}

void TFrmPrincipalPB2019::montaMenus()
{
    // Two popup menus, kept by name. Commands whose lugar is one of these names become their
    // items, in table order.
    for (const QString &nome : {popRelacionameto, popUtil}) {
        auto *menu = new QMenu(this);
        menu->setObjectName(nome);
        menu->setStyleSheet(QStringLiteral("QMenu { background: white; }"
                                           "QMenu::item:selected { background: %1; border: 1px solid black; }")
                                .arg(selecaoMenu.name()));
        DefineTag(menu, TagPadrao);
        m_menus[nome] = menu;
    }
    for (const ComandoPrincipal &comando : ComandosPrincipal()) {
        const auto menu = m_menus.find(comando.lugar);
        // Commands placed in a group or in the banner are skipped here.
        if (menu == m_menus.end())
            continue;
        if (comando.abertura == Abertura::Separador) {
            // Separators exist only as menu lines; with no control in the map, HabilitaComandos
            // passes over them.
            menu->second->addSeparator();
            continue;
        }
        QAction *item = menu->second->addAction(comando.legenda);
        item->setObjectName(comando.controle);
        // Hidden items are still bound, so Executa can run them by name while they are enabled.
        item->setVisible(!comando.oculto);
        DefineTag(item, TagPadrao);
        liga(item, comando);
    }
}

void TFrmPrincipalPB2019::liga(QObject *controle, const ComandoPrincipal &comando)
{
    // Keyed by the command's name; a second control with the same name replaces the first in the
    // map, though both stay connected.
    m_controles[comando.controle] = controle;
    // The lambda keeps a reference to the command, so the table entry must outlive every
    // connection made here. Each click goes through Protegido.
    const auto executa = [this, &comando] { Protegido([this, &comando] { this->executa(comando); }); };
    // Controls of any other type are recorded but never connected.
    if (auto *botao = qobject_cast<QAbstractButton *>(controle))
        connect(botao, &QAbstractButton::clicked, this, executa);
    else if (auto *item = qobject_cast<QAction *>(controle))
        connect(item, &QAction::triggered, this, executa);
}

bool TFrmPrincipalPB2019::ligado(const ComandoPrincipal &comando) const
{
    // Only commands that open a screen depend on the factory. Menus, help, exit and separators are
    // always allowed.
    switch (comando.abertura) {
    case Abertura::FilhaMDI:
    case Abertura::ModalComFundo:
    case Abertura::Modal:
        return m_fabrica.Registrada(comando.alvo);
    default:
        return true;
    }
}

void TFrmPrincipalPB2019::HabilitaComandos(bool habilita)
{
    for (const ComandoPrincipal &comando : ComandosPrincipal()) {
        // Disabling turns every command off, while enabling turns on only those that ligado
        // accepts.
        const bool habilitado = habilita && ligado(comando);
        if (QObject *controle = this->controle(comando.controle))
            controle->setProperty("enabled", habilitado);
    }
}

void TFrmPrincipalPB2019::GeracaoEmAndamento(bool emAndamento)
{
    // A run's notes are its own: an earlier run's goes as the next starts.
    m_geracaoEmAndamento = emAndamento;
    // Removes any note left by AvisaDuranteGeracao.
    statusBar()->clearMessage();
}

void TFrmPrincipalPB2019::AvisaDuranteGeracao(const QString &texto)
{
    statusBar()->showMessage(texto);
}

QMenu *TFrmPrincipalPB2019::menu(const QString &nome) const
{
    const auto achado = m_menus.find(nome);
    return achado == m_menus.end() ? nullptr : achado->second;
}

QObject *TFrmPrincipalPB2019::controle(const QString &nome) const
{
    const auto achado = m_controles.find(nome);
    return achado == m_controles.end() ? nullptr : achado->second;
}

bool TFrmPrincipalPB2019::comandoHabilitado(const QString &nome) const
{
    const QObject *c = controle(nome);
    // A name with no control counts as disabled.
    return c && c->property("enabled").toBool();
}

QLabel *TFrmPrincipalPB2019::painelStatus(int indice) const
{
    // Indices run 0 to 3, in montaStatus's order.
    return m_paineis.at(std::size_t(indice));
}

QLabel *TFrmPrincipalPB2019::lblResolucao() const
{
    return m_lblResolucao;
}

void TFrmPrincipalPB2019::Executa(const QString &controle)
{
    // An unknown name does nothing. A known one goes through the same checks as a click.
    if (const ComandoPrincipal *comando = comandoDe(controle))
        Protegido([this, comando] { executa(*comando); });
}

void TFrmPrincipalPB2019::executa(const ComandoPrincipal &comando)
{
    // A command whose control is disabled is dropped, even when it is called by name.
    if (!comandoHabilitado(comando.controle))
        return;
    // A screen opened now would run inside the run's waits, on its connection.
    const bool abreTela = comando.abertura == Abertura::FilhaMDI || comando.abertura == Abertura::ModalComFundo
                          || comando.abertura == Abertura::Modal;
    // Menus, help and exit still work during a run; only screens are refused, with a note in the
    // status bar.
    if (abreTela && m_geracaoEmAndamento) {
        AvisaDuranteGeracao(QStringLiteral(u"Geração de arquivos em andamento."));
        return;
    }
    switch (comando.abertura) {
    case Abertura::FilhaMDI:
        abreFilhaMDI(comando);
        break;
    case Abertura::ModalComFundo:
    case Abertura::Modal:
        abreModal(comando);
        break;
    case Abertura::Menu:
        mostraMenu(comando);
        break;
    case Abertura::Ajuda:
        AbreAjuda(comando.alvo);
        break;
    case Abertura::Sair:
        sair();
        break;
    case Abertura::Separador:
        break;
    }
}

bool TFrmPrincipalPB2019::fechaFilhaAtiva()
{
    // A current subwindow that is not visible counts as none, so sair goes on to end the program.
    QMdiSubWindow *ativa = m_area->currentSubWindow();
    if (!ativa || !ativa->isVisible())
        return false;
    ativa->close();
    return true;
}

void TFrmPrincipalPB2019::abreFilhaMDI(const ComandoPrincipal &comando)
{
    // QPointer turns null when the close deletes the subwindow (WA_DeleteOnClose), which tells a
    // closed screen from one that refused.
    const QPointer<QMdiSubWindow> ativa = m_area->currentSubWindow();
    fechaFilhaAtiva();
    // A screen that refused to close stays the one open.
    if (ativa && ativa->isVisible())
        return;
    {
        // The screen is built before updates are turned off, so a failed build leaves the window's
        // updates alone; release hands the screen to the subwindow.
        std::unique_ptr<QWidget> tela = m_fabrica.Cria(comando.alvo, this);
        // Updates stay off until this block ends, so the screen is not painted before it is
        // maximised.
        const SemAtualizacao semAtualizacao(this);
        QMdiSubWindow *janela = m_area->addSubWindow(tela.release());
        // The subwindow and its screen are deleted when closed, which fechaFilhaAtiva and
        // abreFilhaMDI rely on.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->showMaximized();
    }
    if (comando.mostraResolucao) {
        m_lblResolucao->setVisible(true);
        ProcessaMensagens();
    }
}

void TFrmPrincipalPB2019::abreModal(const ComandoPrincipal &comando)
{
    // The unique_ptr keeps ownership, so the dialog is deleted when this method returns, after its
    // modal run.
    const std::unique_ptr<QWidget> tela = m_fabrica.Cria(comando.alvo, this);
    auto *dialogo = qobject_cast<QDialog *>(tela.get());
    if (!dialogo)
        throw std::logic_error(QStringLiteral(u"A tela %1 não é uma janela de diálogo.").arg(comando.alvo).toStdString());
    // Only commands with a title get their title label and tabs adjusted.
    if (!comando.titulo.isEmpty())
        ajustaTabelas(*dialogo, comando);
    if (comando.abertura == Abertura::ModalComFundo)
        MostraModalComFundo(*dialogo);
    else
        ui::Interaction::current().execDialog(*dialogo);
}

void TFrmPrincipalPB2019::ajustaTabelas(QWidget &tela, const ComandoPrincipal &comando) const
{
    // The child named pNome may be of any type; the title is set through its text property.
    if (QObject *titulo = tela.findChild<QObject *>(QStringLiteral("pNome")))
        titulo->setProperty("text", comando.titulo);
    static const QStringList abas = {QStringLiteral("tConta"), QStringLiteral("tReceita"), QStringLiteral("tDespesa"),
                                     QStringLiteral("tabOrcamentaria"), QStringLiteral("tabDeducao")};
    // In every tab widget the five listed tabs are hidden, then the tab named by comando.aba is
    // shown and made current. When aba names none of them, all five stay hidden.
    for (QTabWidget *folhas : tela.findChildren<QTabWidget *>()) {
        for (int i = 0; i < folhas->count(); ++i) {
            if (abas.contains(folhas->widget(i)->objectName()))
                folhas->setTabVisible(i, false);
        }
        for (int i = 0; i < folhas->count(); ++i) {
            if (folhas->widget(i)->objectName() == comando.aba) {
                folhas->setTabVisible(i, true);
                folhas->setCurrentIndex(i);
            }
        }
    }
}

void TFrmPrincipalPB2019::mostraMenu(const ComandoPrincipal &comando)
{
    auto *botao = qobject_cast<QWidget *>(controle(comando.controle));
    QMenu *popup = menu(comando.alvo);
    // Nothing opens when the control or the menu is missing. Otherwise the popup appears just
    // below the button.
    if (botao && popup)
        popup->popup(botao->mapToGlobal(QPoint(botao->x() + 5, botao->height())));
}

void TFrmPrincipalPB2019::sair()
{
    // A first Sair closes the visible MDI screen; with none open, it ends the program.
    if (!fechaFilhaAtiva())
        PedeTerminoAplicacao();
}

void TFrmPrincipalPB2019::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The filter is installed only on the first show, because the window handle exists only once
    // the window is shown.
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (QWindow *janela = windowHandle())
        janela->installEventFilter(this);
}

// Connecting takes the database engine a moment to start: the window shows its
// first frame before, so the user sees the program at once.
bool TFrmPrincipalPB2019::eventFilter(QObject *objeto, QEvent *event)
{
    // Reacts only to the native window's first exposure, then removes itself. The queued call lets
    // that frame paint before Inicia starts the engine.
    if (event->type() == QEvent::Expose && objeto == windowHandle() && windowHandle()->isExposed()) {
        objeto->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TFrmPrincipalPB2019::Inicia, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(objeto, event);
}

void TFrmPrincipalPB2019::Inicia()
{
    // A second call would create the module again; the flag stops it.
    if (m_iniciada)
        return;
    m_iniciada = true;
    // An injected creator runs instead of building a Tdm here.
    if (m_criaModulos)
        m_criaModulos();
    else
        m_modulo = std::make_unique<Tdm>();
    // The engine took SIGTERM and SIGINT when it loaded: they become a close.
    InstalaSinaisTermino([this] { FechaPorSinal(); });
    // FormShow is skipped once ending has been asked for, as a failed start-up check does.
    if (!TerminoPedido())
        Protegido([this] { FormShow(); });
}

void TFrmPrincipalPB2019::FechaPorSinal()
{
    // A screen whose run is under way refuses to close; the signal stops
    // that run within a few hundred rows, so the close is tried again.
    if (!close()) {
        // Tries the close again every 200 ms until the window closes.
        QTimer::singleShot(200, this, &TFrmPrincipalPB2019::FechaPorSinal);
        return;
    }
    // Closed as by "Sair": the event loop ends even if a hidden window is left.
    PedeTerminoAplicacao();
}

void TFrmPrincipalPB2019::FormShow()
{
    // With no database module there is no client name to show.
    if (!dm)
        return;
    data::DataSet &cliente = dm->CdsCliente;
    // The client table is closed after the read, even when it was already open before.
    if (!cliente.isActive())
        cliente.open();
    // Panel 1 shows the clnt1 field of the current client record.
    m_paineis[1]->setText(cliente.fieldByName(QStringLiteral("clnt1")).asString());
    cliente.close();
    MoveCodigosTCE(*dm);
}

bool TFrmPrincipalPB2019::fechaTelasAbertas()
{
    const QList<QDialog *> telas = findChildren<QDialog *>();
    // The innermost first: a list opened from a register closes before it.
    for (auto tela = telas.rbegin(); tela != telas.rend(); ++tela) {
        // QPointer turns null when closing an earlier dialog deleted this one, so it is skipped.
        const QPointer<QDialog> aberta = *tela;
        if (aberta && aberta->isVisible() && !aberta->close())
            return false;
    }
    return true;
}

bool TFrmPrincipalPB2019::fechaFilhasMDI()
{
    for (QMdiSubWindow *filha : m_area->subWindowList()) {
        // The first child that refuses stops the walk; the children closed before it stay closed.
        if (filha->isVisible() && !filha->close())
            return false;
    }
    return true;
}

void TFrmPrincipalPB2019::closeEvent(QCloseEvent *event)
{
    // The screens open over the window close first, each as its own close
    // would (a register with changes not saved asks whether to drop them),
    // then the screens inside it (a generation screen refuses while its run
    // is under way: going without it would hide the program while the run
    // went on unseen); the window stays while one of them stays. A
    // termination signal asks nobody: it must end the program within a
    // second, as the system's shutdown expects.
    if (!TerminoSinalizado() && (!fechaTelasAbertas() || !fechaFilhasMDI())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFrmPrincipalPB2019::keyPressEvent(QKeyEvent *event)
{
    const QWidget *foco = focusWidget();
    // Escape closes the window only when focus is on no widget, on the window, or on the MDI area
    // or its viewport. Otherwise the key goes on as usual.
    const bool janelaTemFoco = !foco || foco == this || foco == m_area || foco == m_area->viewport();
    if (event->key() == Qt::Key_Escape && janelaTemFoco) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
