/*
 * Lets the user pick a link, made of a group and a code, from a two-level tree. MontaArvore loads
 * VINCODIGO, either only the links used in RECDIS, DESDIS or DESCON or all of them, and puts the
 * rows under one header node per group. Selecting a leaf moves the dataset cursor to that link
 * through an index on VINGRUPO;VINCODIGO, and the caller reads cdsLocVinculo after result 1. The
 * tree is built on the first show and rebuilt on each click of the check box.
 */
#include "core/lookup/TFrmPesquisaVinculo.h"

#include "core/errors/Aplicacao.h"
#include "core/db/Tdm.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "core/forms/Tag.h"
#include "platform/ui/Interaction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString TFrmPesquisaVinculo::SqlVinculosEmUso = QStringLiteral(
    " SELECT A. * , VINGRUPO.VINGRUPONOME  FROM VINCODIGO A  INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = A.VINGRUPO "
    " WHERE EXISTS  (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = A.VINGRUPO AND RECDIS.VINCODIGO = A.VINCODIGO) "
    " OR EXISTS  (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = A.VINGRUPO AND DESDIS.VINCODIGO = A.VINCODIGO) "
    " OR EXISTS  (SELECT 1 FROM DESCON WHERE DESCON.VINGRUPO = A.VINGRUPO AND DESCON.VINCODIGO = A.VINCODIGO) "
    " ORDER BY A.VINGRUPO, A.VINCODIGO");
const QString TFrmPesquisaVinculo::SqlTodosVinculos = QStringLiteral(
    " SELECT A.*,VINGRUPO.VINGRUPONOME  FROM VINCODIGO A  LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO=A.VINGRUPO "
    " ORDER BY A.VINGRUPO,A.VINCODIGO");

namespace {

// A link node keeps its own codes, so codes of any width find their row.
constexpr int grupoRole = Qt::UserRole;
constexpr int codigoRole = Qt::UserRole + 1;

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget *parent) : TFrmPesquisaVinculo(dm->Conexao, parent) {}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(TConexao &conexao, QWidget *parent)
    : QDialog(parent), m_provider(conexao, SqlVinculosEmUso), cdsLocVinculo(QStringLiteral("cdsLocVinculo"))
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(520, 440);
    cdsLocVinculo.setProvider(&m_provider);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    DefineTag(TreeView1, TagPadrao);
    TreeView1->setHeaderHidden(true);
    TreeView1->setAllColumnsShowFocus(true);
    // Groups cannot be collapsed: expanding by click or double-click is off, and expandAll runs
    // after each build, so every link stays visible.
    TreeView1->setItemsExpandable(false);
    TreeView1->setExpandsOnDoubleClick(false);
    // %1 and %2 are filled with colour names from CorTColor, using the same numbers as the grid
    // model.
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget { background: %1; }"
                                            " QTreeWidget::item:selected, QTreeWidget::item:hover"
                                            " { background: %2; color: black; }")
                                 .arg(CorTColor(15134703).name(), CorTColor(10280695).name()));
    TreeView1->installEventFilter(this);

    CHECK = new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this);
    CHECK->setObjectName(QStringLiteral("CHECK"));
    CHECK->setChecked(true);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setAutoDefault(false);

    // Each click rebuilds the tree, choosing between the two queries by the new check state.
    connect(CHECK, &QCheckBox::clicked, this, [this] {
        Protegido([this] { MontaArvore(); });
        TreeView1->setFocus();
    });
    // currentItemChanged can pass a null item, which selecionou reports with a warning.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { Protegido([&] { selecionou(item); }); });
    // Clicking a group header moves the current item to that group's first link.
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TFrmPesquisaVinculo::clicou);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, btnOk, &QPushButton::click);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancela, &QPushButton::clicked, this, &TFrmPesquisaVinculo::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CHECK);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancela);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
}


void TFrmPesquisaVinculo::MontaArvore()
{
    // m_montando blocks selecionou while the tree is cleared and refilled. m_montada records that
    // a build was attempted, so showEvent does not repeat it.
    m_montando = true;
    m_montada = true;
    // Fim resets m_montando on every exit, including an exception thrown while opening; m_montada
    // stays true even then.
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_montando};

    cdsLocVinculo.close();
    cdsLocVinculo.setCommandText(CHECK->isChecked() ? SqlVinculosEmUso : SqlTodosVinculos);
    cdsLocVinculo.open();
    // The fields come with the rows, so the index follows the opening.
    cdsLocVinculo.clearIndexDefs();
    // The index is keyed on group, then code, the same order in which selecionou passes its two
    // values to findKey.
    cdsLocVinculo.addIndex(QStringLiteral("INDICE"), QStringLiteral("VINGRUPO;VINCODIGO"));
    cdsLocVinculo.setIndexName(QStringLiteral("INDICE"));

    TreeView1->clear();
    QFont fonteGrupo(QStringLiteral("Arial"));
    fonteGrupo.setBold(true);
    QTreeWidgetItem *grupo = nullptr;
    QString anterior;
    // Iteration follows INDICE, so the rows of one group come in a run, and a header node is made
    // for each run of equal labels.
    for (cdsLocVinculo.first(); !cdsLocVinculo.eof(); cdsLocVinculo.next()) {
        const QString codigoGrupo = cdsLocVinculo.fieldByName(QStringLiteral("VINGRUPO")).asString();
        const QString codigo = cdsLocVinculo.fieldByName(QStringLiteral("VINCODIGO")).asString();
        const QString rotuloGrupo =
            codigoGrupo + QStringLiteral("   ") + cdsLocVinculo.fieldByName(QStringLiteral("VINGRUPONOME")).asString();
        if (!grupo || rotuloGrupo != anterior) {
            grupo = new QTreeWidgetItem(TreeView1, {rotuloGrupo});
            grupo->setBackground(0, CorTColor(7561779));
            grupo->setForeground(0, Qt::white);
            grupo->setFont(0, fonteGrupo);
            anterior = rotuloGrupo;
        }
        // For example, group 01 named RECURSOS with link 002 named LIVRE gives the header "01
        // RECURSOS" and the child "01 002   LIVRE".
        auto *vinculo = new QTreeWidgetItem(
            grupo, {codigoGrupo + QLatin1Char(' ') + codigo + QStringLiteral("   ")
                    + cdsLocVinculo.fieldByName(QStringLiteral("VINCODIGONOME")).asString()});
        vinculo->setData(0, grupoRole, codigoGrupo);
        vinculo->setData(0, codigoRole, codigo);
    }
    // Puts the cursor back on the first row, since the loop ended past the last one.
    cdsLocVinculo.first();
    TreeView1->expandAll();
}

void TFrmPesquisaVinculo::selecionou(QTreeWidgetItem *item)
{
    // Ignored during a rebuild, so clearing and refilling the tree neither moves the cursor nor
    // warns about a null item.
    if (m_montando)
        return;
    if (!item) {
        ui::Interaction::current().message(ui::MessageKind::Warning, QStringLiteral("Atenção"),
                                           QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                                           ui::Buttons::Ok, this);
        TreeView1->setFocus();
        return;
    }
    // A group header has children and is not a choice; clicou moves from it to its first link.
    if (item->childCount() > 0)
        return;
    const QString grupo = item->data(0, grupoRole).toString();
    const QString codigo = item->data(0, codigoRole).toString();
    if (grupo.isEmpty() || codigo.isEmpty())
        return;
    if (!cdsLocVinculo.isActive())
        cdsLocVinculo.open();
    // With INDICE active, findKey positions the cursor on the row with this group and code, which
    // is the row the caller reads after OK.
    cdsLocVinculo.findKey({fb::Value(grupo), fb::Value(codigo)});
}

void TFrmPesquisaVinculo::clicou(QTreeWidgetItem *item)
{
    if (item && item->childCount() > 0)
        TreeView1->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_montada makes the build run only on the first show; later shows keep the tree and the
    // selection.
    if (!m_montada) {
        Protegido([this] { MontaArvore(); });
        TreeView1->setFocus();
    }
}

bool TFrmPesquisaVinculo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the tree confirms with OK and is consumed, so neither the tree nor the dialog
        // handles it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
