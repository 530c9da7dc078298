/*
 * Supplies the shared parts of the report screens: where reports read from and go to, and the
 * builder of their report list. The default viewer opens a preview dialog over the owner widget.
 * Conexao falls back to the database module's connection until UsaConexao names another. The list
 * turns each click or activation into a row position for the caller.
 */
#include "reports/screens/SaidaRelatorios.h"

#include "core/errors/Aplicacao.h"
#include "core/db/Tdm.h"
#include "platform/report/PreviewDialog.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>

SaidaRelatorios::SaidaRelatorios(QWidget *dono)
    : Visualiza([dono](report::Document documento) { report::PreviewDialog::preview(std::move(documento), dono); })
{
}

fb::Connection &SaidaRelatorios::Conexao() const
{
    // A connection set by UsaConexao wins, and it must outlive this object.
    return m_conexao ? *m_conexao : dm->Conexao.Conexao();
}

QTreeWidget *MontaListaRelatorios(QWidget *pai, const QStringList &colunas, const std::vector<int> &larguras,
                                  const std::vector<std::pair<QString, QString>> &itens,
                                  std::function<void(int)> clique)
{
    auto *lista = new QTreeWidget(pai);
    lista->setObjectName(QStringLiteral("lstMunicipais"));
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->header()->setSectionsClickable(false);
    lista->setHeaderLabels(colunas);
    // Only as many columns as `larguras` has entries get a width.
    for (std::size_t i = 0; i < larguras.size(); ++i)
        lista->setColumnWidth(int(i), larguras[i]);
    // Every row holds the room of the mark a printed report gets, so that the
    // mark appearing moves no row from under the mouse.
    const int lado = lista->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, lista);
    // A transparent icon of the small-icon size reserves the mark's room without showing anything.
    QPixmap vazio(lado, lado);
    vazio.fill(Qt::transparent);
    for (const auto &[nome, descricao] : itens) {
        auto *item = new QTreeWidgetItem({nome, descricao});
        item->setIcon(0, QIcon(vazio));
        lista->addTopLevelItem(item);
    }
    const auto aoClicar = [lista, clique](QTreeWidgetItem *item) {
        // indexOfTopLevelItem gives the row position (0 for the first row). Protegido sends any
        // error from `clique` to the application-wide handler.
        Protegido([lista, clique, item] { clique(lista->indexOfTopLevelItem(item)); });
    };
    QObject::connect(lista, &QTreeWidget::itemClicked, lista, aoClicar);
    // Activation (Enter) reaches the same handler as a click.
    QObject::connect(lista, &QTreeWidget::itemActivated, lista, aoClicar);
    return lista;
}
