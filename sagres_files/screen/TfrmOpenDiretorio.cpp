/*
 * A folders-only tree of the file system in which the current row's path, always ending in a
 * separator, is copied into the status label, and the buttons act on that label's text rather than
 * on the tree. abreEm() stores the starting folder and selects it. As the model reads folders in
 * the background, pastaLida() keeps that folder in view. "Selecionar" checks the label's folder
 * and closes with result 1; "Sair" empties DiretorioSelecionado and closes with result 2.
 */
#include "sagres_files/screen/TfrmOpenDiretorio.h"

#include "core/errors/Aplicacao.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shown by both "Selecionar" and "Deletar Pasta" when the label's text names no existing folder.
const QString caminhoInvalido = u"Diretório Selecionado Não Existe ou Caminho Inválido!"_s;

/// A separator alone names no folder the files may go to.
bool soSeparador(const QString &texto)
{
    return texto == u"\\"_s || texto == u"/"_s;
}

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmOpenDiretorio"_s);
    setWindowTitle(u"Selecione o Diretório"_s);
    setFixedSize(452, 389);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    BitNovaPasta = new QPushButton(u"Nova Pasta"_s);
    BitDeletePasta = new QPushButton(u"Deletar Pasta"_s);
    auto *topo = new QHBoxLayout;
    topo->addWidget(BitNovaPasta);
    topo->addWidget(BitDeletePasta);
    topo->addStretch(1);

    m_pastas = new QFileSystemModel(this);
    // Files never appear, and neither do "." and "..", so every row the label can take is a folder
    // or a drive.
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    RzShellTree1 = new QTreeView;
    RzShellTree1->setModel(m_pastas);
    RzShellTree1->setRootIndex(m_pastas->index(QDir::rootPath()));
    // Only the name column stays; the model's size, type and date columns are hidden.
    for (int coluna = 1; coluna < m_pastas->columnCount(); ++coluna)
        RzShellTree1->hideColumn(coluna);
    RzShellTree1->header()->hide();

    BitOk = new QPushButton(u"Selecionar"_s);
    BitCancelar = new QPushButton(u"Sair"_s);
    auto *base = new QHBoxLayout;
    base->addStretch(1);
    base->addWidget(BitOk);
    base->addWidget(BitCancelar);
    RzStatusBar1 = new QLabel;
    RzStatusBar1->setFrameShape(QFrame::StyledPanel);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addWidget(RzShellTree1, 1);
    coluna->addLayout(base);
    coluna->addWidget(RzStatusBar1);

    // Every change of the current row, by a click or by escolhe(), rewrites the label that the
    // buttons read.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { Protegido([&] { RzShellTree1Change(m_pastas->filePath(atual)); }); });
    // The folders are read in the background: the chosen one is brought
    // back into view as those above it fill in.
    connect(m_pastas, &QFileSystemModel::directoryLoaded, this, &TfrmOpenDiretorio::pastaLida);
    connect(BitOk, &QPushButton::clicked, this, [this] { Protegido([this] { BitOkClick(); }); });
    connect(BitCancelar, &QPushButton::clicked, this, [this] { Protegido([this] { BitCancelarClick(); }); });
    connect(BitNovaPasta, &QPushButton::clicked, this, [this] { Protegido([this] { BitNovaPastaClick(); }); });
    connect(BitDeletePasta, &QPushButton::clicked, this, [this] { Protegido([this] { BitDeletePastaClick(); }); });
}

void TfrmOpenDiretorio::escolhe(const QString &pasta)
{
    // cleanPath turns native separators into '/' and drops a trailing one, which is the form the
    // model's index lookup expects.
    const QModelIndex escolhida = m_pastas->index(QDir::cleanPath(pasta));
    RzShellTree1->setCurrentIndex(escolhida);
    RzShellTree1->expand(escolhida);
    // Opens the folders above it; its own folders show below it.
    RzShellTree1->scrollTo(escolhida, QAbstractItemView::PositionAtCenter);
}

void TfrmOpenDiretorio::abreEm(const QString &pasta)
{
    // Kept in that cleaned form so that pastaLida() can compare it with the model's paths.
    m_inicial = QDir::cleanPath(DiretorioExiste(pasta) ? pasta : QDir::homePath());
    escolhe(m_inicial);
}

void TfrmOpenDiretorio::pastaLida(const QString &caminho)
{
    // With caminho "C:/Dados" and m_inicial "C:/Dados/Sagres", "C:/Dados/" is a prefix, so that
    // load counts. "C:/Dados2" would not be treated as lying above it.
    const QString acima = caminho.endsWith(u'/') ? caminho : caminho + u'/';
    if (m_inicial.isEmpty() || !(m_inicial == caminho || m_inicial.startsWith(acima)))
        return;
    const QModelIndex inicial = m_pastas->index(m_inicial);
    // If the user has already moved to another row, the view is left where they put it.
    if (RzShellTree1->currentIndex() == inicial)
        RzShellTree1->scrollTo(inicial, QAbstractItemView::PositionAtCenter);
}

void TfrmOpenDiretorio::RzShellTree1Change(const QString &caminho)
{
    // The workstation's separator closes the text; one already there stays.
    const bool terminado = caminho.endsWith(u'\\') || caminho.endsWith(u'/');
    // "C:/Dados" is shown as "C:/Dados/", and a drive root such as "C:/" stays as it is.
    RzStatusBar1->setText(terminado ? caminho : caminho + u'/');
}

void TfrmOpenDiretorio::BitOkClick()
{
    const QString escolhida = RzStatusBar1->text();
    // The folder may have been removed after it was chosen, so it is checked again here and not
    // only when the tree changes.
    if (soSeparador(escolhida) || !DiretorioExiste(escolhida)) {
        Mensagem(caminhoInvalido);
        return;
    }
    DiretorioSelecionado = escolhida;
    done(1);
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    DiretorioSelecionado.clear();
    done(2);
}

void TfrmOpenDiretorio::BitNovaPastaClick()
{
    const std::optional<QString> nome =
        ui::Interaction::current().inputText(u"Nova Pasta"_s, u"Digite o Nome:"_s, u"Nova Pasta"_s, this);
    // Cancelling the question creates nothing.
    if (!nome)
        return;
    // The label ends in a separator, so "C:/Dados/" plus "Novo" gives "C:/Dados/Novo". An empty
    // name gives the label's own folder, which exists, so the user is told it already exists.
    const QString nova = RzStatusBar1->text() + *nome;
    if (DiretorioExiste(nova))
        Mensagem(u"Diretório Já Existe!"_s);
    else
        CriaDiretorios(nova);
    RzStatusBar1->repaint();
}

void TfrmOpenDiretorio::BitDeletePastaClick()
{
    const QString escolhida = RzStatusBar1->text();
    if (!DiretorioExiste(escolhida)) {
        Mensagem(caminhoInvalido);
        return;
    }
    // Only an empty folder goes; a failure is not reported.
    QDir().rmdir(escolhida);
}
