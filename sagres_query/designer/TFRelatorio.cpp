/*
 * Dialog that manages the layouts stored for one form and component through Modulo. It lists them,
 * previews the selected one, and runs the buttons and the "Opções" menu: include, change, delete,
 * rename, copy, export, import, mark as default and restore the original. Relatorio refers to the
 * caller's definition and holds whatever layout was last loaded, edited, read or restored.
 * mostraPrevia builds the page from it through m_previa. Every action runs inside Protegido, and
 * after a change the list is refilled from Modulo. The first fill happens when the dialog is first
 * shown.
 */
#include "sagres_query/designer/TFRelatorio.h"

#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "core/forms/MostraModalComFundo.h"
#include "platform/report/DefinitionJson.h"
#include "platform/report/PageView.h"
#include "platform/ui/Interaction.h"
#include "sagres_query/layouts/ArquivoLayout.h"
#include "sagres_query/layouts/ErroLayout.h"
#include "sagres_query/layouts/NomesLayout.h"
#include "sagres_query/screens/PainelTitulo.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shown whenever a name prompt is cancelled.
const QString cancelado = u"Você clicou em \"Cancelar\". O Relatório não foi Salvo"_s;

template <typename Acao>
QPushButton *botao(const QString &texto, const QString &nome, QObject *contexto, Acao acao)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    // Enter goes to the dialog's one default button, whichever has the focus.
    b->setAutoDefault(false);
    // The action is captured by value, so it outlives this call and runs each time the button is
    // clicked.
    QObject::connect(b, &QPushButton::clicked, contexto, [acao] { Protegido(acao); });
    return b;
}

ui::Answer pergunta(QWidget *dono, const QString &titulo, const QString &texto)
{
    return ui::Interaction::current().message(ui::MessageKind::Confirmation, titulo, texto, ui::Buttons::YesNo, dono);
}

void informa(QWidget *dono, ui::MessageKind tipo, const QString &titulo, const QString &texto)
{
    ui::Interaction::current().message(tipo, titulo, texto, ui::Buttons::Ok, dono);
}

} // namespace

// Form and component names are upper-cased before use; Relatorio is bound to the caller's
// definition, so every load here writes straight into it.
TFRelatorio::TFRelatorio(const QString &formulario, const QString &componente, const report::Definition &original,
                         report::Definition &relatorio, QSet<QString> campos, PreparaPrevia previa, QWidget *parent)
    : QDialog(parent), Formulario(formulario.toUpper()), Componente(componente.toUpper()), Relatorio(relatorio), Rel_Original(original),
      Modulo(dm->Conexao, dm->TransacaoBanco), m_campos(std::move(campos)), m_previa(std::move(previa))
{
    setObjectName(u"TFRelatorio"_s);
    setWindowTitle(u"KOVA 8.0"_s);
    resize(641, 453);
    setStyleSheet(u"TFRelatorio { background: #ECE9D8; }"_s);
    auto *caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(PainelTitulo(u"   GERENCIADOR DE RELATÓRIOS"_s));
    caixa->addWidget(new QLabel(u"Selecione o Relatório Abaixo"_s));
    caixa->addWidget(montaBotoes());
    // Enter acts on the selected layout, as a double click does; left to the
    // dialog, it would press the first button, "Incluir".
    BtnAlterar->setDefault(true);

    lvRelatorios = new QTreeWidget;
    lvRelatorios->setObjectName(u"lvRelatorios"_s);
    lvRelatorios->setHeaderLabels({u"Nome do Relatório"_s, u"Data/Hora"_s, u"Padrão"_s});
    lvRelatorios->setRootIsDecorated(false);
    lvRelatorios->setColumnWidth(0, 420);
    lvRelatorios->setColumnWidth(1, 140);
    lvRelatorios->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRelatorios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRelatorios->setMaximumHeight(130);
    // Selecting a layout loads and previews it; a double click edits it, as "Alterar" does.
    connect(lvRelatorios, &QTreeWidget::itemSelectionChanged, this, [this] { Protegido([this] { lvRelatoriosSelectItem(); }); });
    connect(lvRelatorios, &QTreeWidget::itemDoubleClicked, this, [this] { Protegido([this] { BtnAlterarClick(); }); });
    caixa->addWidget(lvRelatorios);

    ppVisualizar = new QScrollArea;
    ppVisualizar->setObjectName(u"ppVisualizar"_s);
    ppVisualizar->setAlignment(Qt::AlignHCenter);
    caixa->addWidget(ppVisualizar, 1);
    caixa->addWidget(montaBarraPrevia());
}

TFRelatorio::~TFRelatorio() = default;

QWidget *TFRelatorio::montaBotoes()
{
    auto *faixa = new QWidget;
    auto *linha = new QHBoxLayout(faixa);
    BtnNovo = botao(u"&Incluir"_s, u"BtnNovo"_s, this, [this] { BtnNovoClick(); });
    BtnAlterar = botao(u"&Alterar"_s, u"BtnAlterar"_s, this, [this] { BtnAlterarClick(); });
    BtnExcluir = botao(u"&Excluir"_s, u"BtnExcluir"_s, this, [this] { BtnExcluirClick(); });
    btnFerramentas = botao(u"O&pções"_s, u"btnFerramentas"_s, this, [this] {
        popFerramentas->popup(btnFerramentas->mapToGlobal(btnFerramentas->rect().bottomLeft()));
    });
    BtnPadrao = botao(u"Pa&drão"_s, u"BtnPadrao"_s, this, [this] { BtnPadraoClick(); });
    btnOriginal = botao(u"O&riginal"_s, u"btnOriginal"_s, this, [this] { btnOriginalClick(); });
    for (QPushButton *b : {BtnNovo, BtnAlterar, BtnExcluir, btnFerramentas, BtnPadrao, btnOriginal})
        linha->addWidget(b);
    linha->addStretch();

    // The menu is created after btnFerramentas's lambda refers to it; this is fine because the
    // lambda only runs on a later click.
    popFerramentas = new QMenu(this);
    popFerramentas->setObjectName(u"popFerramentas"_s);
    auto item = [this](const QString &texto, void (TFRelatorio::*acao)()) {
        connect(popFerramentas->addAction(texto), &QAction::triggered, this,
                [this, acao] { Protegido([this, acao] { (this->*acao)(); }); });
    };
    item(u"Renomear"_s, &TFRelatorio::Renomear1Click);
    popFerramentas->addSeparator();
    item(u"Copiar"_s, &TFRelatorio::Copiar1Click);
    popFerramentas->addSeparator();
    item(u"Salvar em Arquivo"_s, &TFRelatorio::SalvaremArquivo1Click);
    item(u"Carregar de Arquivo"_s, &TFRelatorio::CarregardeArquivo1Click);
    return faixa;
}

QWidget *TFRelatorio::montaBarraPrevia()
{
    auto *barra = new QWidget;
    auto *linha = new QHBoxLayout(barra);
    BtnOK = botao(u"&Ok"_s, u"BtnOK"_s, this, [this] { BtnOKClick(); });
    btnSair = botao(u"&Sair"_s, u"btnSair"_s, this, [this] { reject(); });
    btnZM = botao(u"Zoom +"_s, u"btnZM"_s, this, [this] { zoom(5); });
    btnZN = botao(u"Zoom -"_s, u"btnZN"_s, this, [this] { zoom(-5); });
    btnCancelar = botao(u"&Cancelar"_s, u"btnCancelar"_s, this, [this] {
        ppStatus->setText(u"Visualização Cancelada"_s);
        update();
    });
    ppStatus = new QLabel;
    ppStatus->setObjectName(u"ppStatus"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{BtnOK, btnSair, btnZM, btnZN, btnCancelar, ppStatus})
        linha->addWidget(w);
    linha->setStretchFactor(ppStatus, 1);
    return barra;
}

void TFRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps the generator check and the first fill
    // to the first showing.
    if (m_mostrado)
        return;
    m_mostrado = true;
    Protegido([this] {
        Modulo.VerificaGerador();
        PreencheRelatorios();
    });
}

void TFRelatorio::PreencheRelatorios()
{
    preenche(Selecionado());
}

void TFRelatorio::preenche(int selecionar)
{
    // Signals are blocked, so clearing the list and setting the current item do not each load and
    // preview a layout.
    const QSignalBlocker quieto(lvRelatorios);
    lvRelatorios->clear();
    Modulo.PreencheRelatorios(Formulario, Componente);
    for (const ItemRelatorio &linha : Modulo.Itens()) {
        auto *item = new QTreeWidgetItem(lvRelatorios, {linha.nome, linha.dataHora, linha.padrao});
        item->setData(0, Qt::UserRole, linha.codigo);
        item->setIcon(0, style()->standardIcon(linha.protegido ? QStyle::SP_FileDialogInfoView : QStyle::SP_FileIcon));
        if (linha.codigo == selecionar)
            lvRelatorios->setCurrentItem(item);
    }
}

// With a code, selecting its row emits the selection signal (no longer blocked), which loads and
// previews it; with 0, Relatorio is previewed as it stands.
void TFRelatorio::mostraCriado(int codigo)
{
    preenche(0);
    if (codigo)
        lvRelatorios->setCurrentItem(lvRelatorios->topLevelItem(posicaoDe(codigo)));
    else
        mostraPrevia();
}

int TFRelatorio::posicaoDe(int codigo) const
{
    for (int i = 0; i < lvRelatorios->topLevelItemCount(); ++i)
        if (lvRelatorios->topLevelItem(i)->data(0, Qt::UserRole).toInt() == codigo)
            return i;
    return -1;
}

int TFRelatorio::Selecionado() const
{
    // The first selected row's code, or 0 when nothing is selected.
    const QList<QTreeWidgetItem *> itens = lvRelatorios->selectedItems();
    return itens.isEmpty() ? 0 : itens.first()->data(0, Qt::UserRole).toInt();
}

void TFRelatorio::lvRelatoriosSelectItem()
{
    if (const int codigo = Selecionado()) {
        CarregarLayout(codigo);
        mostraPrevia();
    }
}

void TFRelatorio::CarregarLayout(int codigo)
{
    const QString nome = lvRelatorios->currentItem() ? lvRelatorios->currentItem()->text(0) : QString();
    // The current row's name labels any error LeLayout reports; the layout is read against the
    // fields this listing allows.
    Relatorio = LeLayout(Modulo.Layout(codigo), m_campos, u"Relatório \"%1\""_s.arg(nome));
}

void TFRelatorio::RestaurarLayout()
{
    Relatorio = Rel_Original;
}

void TFRelatorio::mostraPrevia()
{
    if (!m_previa)
        return;
    m_documento = m_previa(Relatorio);
    delete ppVisualizar->takeWidget();
    m_pagina = new report::PageView(m_documento);
    // Fits the page width into the viewport less 30 pixels. dotsPerMm()/zoom()*100 is dots per
    // millimetre at 100 %, so with a 830-pixel viewport, 4 dots/mm and a 200 mm page the zoom is
    // 100*800/800 = 100.
    if (m_zoom <= 0) // fitted to the page width the first time
        m_zoom = 100.0 * (ppVisualizar->viewport()->width() - 30) / (m_pagina->dotsPerMm() / m_pagina->zoom() * 100 * m_documento.pageWidth);
    // The zoom never goes below 10; the value kept in m_zoom is reused by later previews.
    m_pagina->setZoom(qMax(10.0, m_zoom));
    ppVisualizar->setWidget(m_pagina);
    ppStatus->setText(u"Página 1 de %1"_s.arg(m_documento.pageCount()));
}

double TFRelatorio::Zoom() const
{
    return m_pagina ? m_pagina->zoom() : m_zoom;
}

void TFRelatorio::zoom(double passo)
{
    if (!m_pagina)
        return;
    // Steps of 5 with the same floor of 10, remembered so the next preview keeps it.
    m_zoom = qMax(10.0, m_pagina->zoom() + passo);
    m_pagina->setZoom(m_zoom);
    // Resizes the page widget, so the scroll area's bars follow the new size.
    m_pagina->adjustSize();
}

bool TFRelatorio::recusaProtegido(int codigo, const QString &mensagem)
{
    if (!Modulo.Protegido(codigo))
        return false;
    informa(this, ui::MessageKind::Information, QString(), mensagem);
    return true;
}

void TFRelatorio::avisaCancelado()
{
    informa(this, ui::MessageKind::Information, u"Atenção"_s, cancelado);
}

void TFRelatorio::BtnNovoClick()
{
    btnCancelar->setEnabled(false);
    BtnOK->setEnabled(true);
    // A new layout starts from the form's original layout.
    RestaurarLayout();
    const std::optional<QString> nome = PerguntaNomeRelatorio(this);
    if (!nome)
        avisaCancelado();
    // The report now holds the original layout, stored under the new name or
    // (cancelled or refused) under none: the list shows which.
    mostraCriado(nome ? Modulo.Inclui(*nome, report::DefinitionJson::save(Relatorio)) : 0);
}

void TFRelatorio::BtnAlterarClick()
{
    const int codigo = Selecionado();
    // Nothing is done without a selection, or for a protected layout, which gets a message
    // instead.
    if (!codigo || recusaProtegido(codigo, u"Esse Relatório não Pode Sofrer Alteração\r\nSe Desejar Altera-lo Clique "
                                           u"em \"Opções\" >> \"Copiar\" e Salve com outro nome!"_s))
        return;
    CarregarLayout(codigo);
    // When no designer is set, or it returns false, nothing is saved or previewed again.
    if (!Designer || !Designer(this, Relatorio))
        return;
    if (pergunta(this, u"Salvar alterações"_s, u"Deseja Salvar as Alterações feitas no Relatório Selecionado?"_s) ==
        ui::Answer::Yes)
        Modulo.Altera(codigo, report::DefinitionJson::save(Relatorio));
    // The preview shows the edited layout even when the answer was No and nothing was stored.
    mostraPrevia();
}

void TFRelatorio::BtnExcluirClick()
{
    const int codigo = Selecionado();
    if (!codigo || recusaProtegido(codigo, u"Esse Relatório não Pode ser Excluído\r\nSe Desejar Altera-lo Clique em "
                                           u"\"Opções\" >> \"Copiar\""_s))
        return;
    if (pergunta(this, u"Excluir Relatório"_s, u"Confirma Exclusão do Relatório Selecionado?"_s) != ui::Answer::Yes)
        return;
    // The layout is checked again before it is deleted; if it is gone, the list is only refreshed.
    if (!Modulo.AindaExiste(codigo)) {
        informa(this, ui::MessageKind::Custom, u"Falha Excluir"_s, u"Falha ao Tentar Excluir Relatório"_s);
        PreencheRelatorios();
        return;
    }
    // The preview is removed only when the delete succeeded; m_pagina is cleared, so zoom buttons
    // then do nothing.
    if (Modulo.Exclui(codigo)) {
        delete ppVisualizar->takeWidget();
        m_pagina = nullptr;
    }
    PreencheRelatorios();
}

void TFRelatorio::Renomear1Click()
{
    const int codigo = Selecionado();
    if (!codigo || recusaProtegido(codigo, u"Esse Relatório não Pode Sofre Alteração\r\nSe Desejar Altera-lo Clique em "
                                           u"\"Opções\" >> \"Copiar\""_s))
        return;
    const std::optional<QString> nome = ui::Interaction::current().inputText(
        u"Gerador de Relatórios"_s, u"Novo nome do Relatório"_s, lvRelatorios->currentItem()->text(0), this);
    if (!nome)
        return;
    // Blank names are refused; an accepted name is stored as typed, without trimming.
    if (nome->trimmed().isEmpty()) {
        informa(this, ui::MessageKind::Warning, u"Validação"_s, u"Nome de Relatório Inválido"_s);
        return;
    }
    Modulo.Renomeia(codigo, *nome);
    PreencheRelatorios();
}

void TFRelatorio::Copiar1Click()
{
    const int codigo = Selecionado();
    if (!codigo)
        return;
    const std::optional<QString> nome = PerguntaNomeRelatorio(this);
    if (!nome)
        avisaCancelado();
    else
        Modulo.Copia(codigo, *nome);
    PreencheRelatorios();
}

void TFRelatorio::SalvaremArquivo1Click()
{
    const int codigo = Selecionado();
    if (!codigo) {
        informa(this, ui::MessageKind::Warning, u"Validação"_s, u"Selecione um Relatório"_s);
        return;
    }
    const std::optional<QString> caminho = ui::Interaction::current().chooseFile(
        true, u"Salvar em Arquivo"_s, RetiraSimbolos(lvRelatorios->currentItem()->text(0)) + u".RTM"_s,
        {u"Relatório (*.RTM)"_s}, this);
    if (!caminho)
        return;
    // The export writes the stored layout after LeLayout has read it and DefinitionJson has saved
    // it again, not the raw stored bytes.
    CarregarLayout(codigo);
    GravaArquivoLayout(*caminho, report::DefinitionJson::save(Relatorio));
}

void TFRelatorio::CarregardeArquivo1Click()
{
    const std::optional<QString> caminho = ui::Interaction::current().chooseFile(
        false, u"Carregar de Arquivo"_s, QString(), {u"Relatórios (*.RTM *.EMP)"_s, u"Todos (*.*)"_s}, this);
    if (!caminho)
        return;
    const std::optional<QString> nome = PerguntaNomeRelatorio(this, true);
    if (!nome) {
        avisaCancelado();
        return;
    }
    // An empty name ends the import without a message.
    if (nome->isEmpty())
        return;
    const QByteArray bytes = LeArquivoLayout(*caminho);
    // The file is read into Relatorio before Modulo.Inclui stores its bytes unchanged under the
    // new name.
    Relatorio = LeLayout(bytes, m_campos, QFileInfo(*caminho).fileName());
    mostraCriado(Modulo.Inclui(*nome, bytes));
}

void TFRelatorio::BtnPadraoClick()
{
    if (const int codigo = Selecionado())
        Modulo.MarcaPadrao(codigo);
    btnCancelar->setEnabled(true);
    PreencheRelatorios();
}

void TFRelatorio::btnOriginalClick()
{
    // Needs at least one listed layout and a Yes to the question.
    if (lvRelatorios->topLevelItemCount() == 0 ||
        pergunta(this, u"Atenção"_s, u"Tem certeza que deseja voltar o Layout Original ?"_s) != ui::Answer::Yes)
        return;
    btnCancelar->setEnabled(false);
    BtnOK->setEnabled(true);
    Modulo.RestauraOriginal();
    btnCancelar->setEnabled(true);
    PreencheRelatorios();
    informa(this, ui::MessageKind::Information, QString(),
            u"Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."_s);
}

void TFRelatorio::BtnOKClick()
{
    // Every action above has already been applied and committed: nothing is pending here.
    informa(this, ui::MessageKind::Information, QString(), u"Informações salvas com sucesso!"_s);
    btnCancelar->setEnabled(true);
}
