/*
 * Builds the shared pick-list dialog: montaTela lays out and wires the title, search row, grid,
 * status line and buttons, and each list's constructor then calls ligaDados to show its dataset.
 * Searches, the close check and help go through virtual hooks run under Protegido. OK, Voltar,
 * reject and Enter in the grid all end in done, which asks podeFechar first; the first showEvent
 * calls aoMostrar once.
 */
#include "registers/picklists/FormListaTCE.h"

#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Interaction.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/DelegadoGradeCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Title of a known field; any other field name is shown as it is.
QString tituloColuna(const QString &campo)
{
    if (campo == QLatin1String("CODIGO"))
        return QStringLiteral("Código");
    if (campo == QLatin1String("DESCRICAO"))
        return QStringLiteral("Descrição");
    if (campo == QLatin1String("SUB"))
        return QStringLiteral("Sub");
    if (campo == QLatin1String("ELEMENTO"))
        return QStringLiteral("Elemento");
    return campo;
}

} // namespace

FormListaTCE::FormListaTCE(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("LISTA"));
    resize(720, 480);
    montaTela();
}

void FormListaTCE::ligaDados(data::DataSet &dados, const QStringList &colunas)
{
    // The model and delegate are parented to the form and the grid. Titles are indexed by position
    // in colunas, so grid column i shows field colunas[i].
    modelo = new ModeloGradePesquisa(dados, this);
    modelo->setColumns(colunas);
    PreparaGradePesquisa(*grade, *modelo);
    for (int i = 0; i < colunas.size(); ++i)
        modelo->setTitulo(i, tituloColuna(colunas.at(i)));
    delegado = new DelegadoGradeCadastro(PaletaCadastro::Padrao(), grade);
    grade->setItemDelegate(delegado);
    grade->horizontalHeader()->setDefaultSectionSize(110);
    grade->horizontalHeader()->setStretchLastSection(true);
    // Rows are the font height plus 6 pixels, e.g. 19 for a 13-pixel font.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
}

void FormListaTCE::montaTela()
{
    pNome = new QLabel(this);
    pNome->setObjectName(QStringLiteral("pNome"));
    pNome->setAlignment(Qt::AlignCenter);
    pNome->setMinimumHeight(32);
    pNome->setStyleSheet(QStringLiteral("QLabel { background: #008080; color: white; font-weight: bold;"
                                        " font-size: 12pt; border: 1px solid #004040; }"));

    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaximumWidth(140);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btnPesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    // Like the three buttons below, the search button never becomes the dialog's default, so what
    // Enter does is decided in eventFilter rather than by a focused button.
    btnPesquisa->setAutoDefault(false);
    // The search row is one widget, so semPesquisa can hide its labels, edits and button together.
    m_linhaPesquisa = new QWidget(this);
    auto *pesquisa = new QHBoxLayout(m_linhaPesquisa);
    pesquisa->setContentsMargins(0, 0, 0, 0);
    pesquisa->addWidget(new QLabel(QStringLiteral("Código:"), this));
    pesquisa->addWidget(edCodigo);
    pesquisa->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    pesquisa->addWidget(edPesquisa, 1);
    pesquisa->addWidget(btnPesquisa);

    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("grade"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #000080; }"));
    // A long code and name wrap instead of widening the list past the screen.
    lblStatus->setWordWrap(true);

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    for (QPushButton *botao : {btnAjuda, btnOK, btnVoltar})
        botao->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnVoltar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pNome);
    layout->addWidget(m_linhaPesquisa);
    layout->addWidget(grade, 1);
    layout->addWidget(lblStatus);
    layout->addLayout(botoes);

    // OK and Voltar go through done with results 1 and 2, and a double click is passed on as a
    // click on OK.
    connect(btnPesquisa, &QPushButton::clicked, this, [this] { Protegido([this] { pesquisar(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnAjuda, &QPushButton::clicked, this, [this] { Protegido([this] { mostraAjuda(); }); });
    connect(grade, &QTableView::doubleClicked, btnOK, &QPushButton::click);
    // One filter serves both edits and the grid; eventFilter tells them apart by pointer and by
    // type.
    for (QWidget *controle : std::initializer_list<QWidget *>{edCodigo, edPesquisa, grade})
        controle->installEventFilter(this);
}

void FormListaTCE::done(int resultado)
{
    // pode starts false, so the dialog closes only when podeFechar ran under Protegido and
    // returned true; otherwise it stays open on the current row.
    bool pode = false;
    Protegido([&] { pode = podeFechar(); });
    if (pode)
        QDialog::done(resultado);
}

void FormListaTCE::mostraAjuda()
{
    ui::Interaction::current().message(ui::MessageKind::Information, QStringLiteral("ATENÇÃO"), TextoAjudaListas(),
                                       ui::Buttons::Ok, this);
}

QString FormListaTCE::codigoDigitado() const
{
    return edCodigo->text().trimmed();
}

QString FormListaTCE::descricaoDigitada() const
{
    return edPesquisa->text().trimmed();
}

void FormListaTCE::semPesquisa()
{
    m_linhaPesquisa->hide();
}

void FormListaTCE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base handler runs first; m_mostrado makes aoMostrar run on the first show only, not when
    // the dialog is shown again.
    if (m_mostrado)
        return;
    m_mostrado = true;
    Protegido([this] { aoMostrar(); });
}

bool FormListaTCE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter in the grid clicks OK, which goes through done and so through podeFechar.
    if (watched == grade && enter) {
        btnOK->click();
        return true;
    }
    // Enter in either edit, code or description, runs the search and is consumed.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && enter) {
        Protegido([this] { pesquisar(); });
        return true;
    }
    // Arrow down moves to the grid only where descePelaSeta allows: by default from the
    // description edit, not from the code edit.
    if (edit && tecla == Qt::Key_Down && descePelaSeta(edit)) {
        grade->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
