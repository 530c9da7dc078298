/*
 * Builds the layout designer dialog around one ModeloDesigner. The dialog has a toolbar, a palette
 * of element kinds, the TelaDesenho canvas inside a scroll area, and a property panel for the
 * selected element. Every edit goes to the model. The model's mudou callback then resizes and
 * repaints the canvas and refills the panel, so the widgets only mirror the model. Panel edits
 * reach the model through aplicaPropriedade, which drops them while mostraPropriedades is filling
 * the widgets. Edita wires a preview on the listing's rows, runs the dialog modally and copies the
 * model's definition back only when the dialog was accepted.
 */
#include "sagres_query/designer/TFrmDesigner.h"

#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/ui/Interaction.h"
#include "sagres_query/designer/TelaDesenho.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/report/RelatorioListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a toolbar or palette button whose click runs `acao` wrapped in Protegido, with `contexto`
// as the connection's receiver.
template <typename Acao>
QPushButton *botao(const QString &texto, QObject *contexto, Acao acao)
{
    auto *b = new QPushButton(texto);
    // Enter in a property box applies the typed value; a default button would
    // take the same key and undo it (or save, or cancel) behind the user's back.
    b->setAutoDefault(false);
    // The action is copied into the slot, so a lambda that captures `this` stays valid only while
    // `contexto` lives; the connection ends with `contexto`.
    QObject::connect(b, &QPushButton::clicked, contexto, [acao] { Protegido(acao); });
    return b;
}

// The labels of the system-variable combo. Its index is cast straight to report::SystemValue, so
// this order must follow that enum's order.
const QStringList sistemas{u"Número da página"_s, u"Total de páginas"_s, u"Página N de M"_s,
                           u"Data"_s,             u"Hora"_s,             u"Data e hora"_s};

} // namespace

TFrmDesigner::TFrmDesigner(const report::Definition &definicao, QStringList campos,
                           std::function<void(const report::Definition &)> previa, QWidget *parent)
    : QDialog(parent), m_modelo(definicao), m_campos(std::move(campos)), m_previa(std::move(previa))
{
    setObjectName(u"TFrmDesigner"_s);
    setWindowTitle(u"Desenho do Relatório"_s);
    resize(1200, 680);
    auto *caixa = new QVBoxLayout(this);
    caixa->addWidget(montaBarra());
    auto *meio = new QHBoxLayout;
    meio->addWidget(montaPaleta());
    // The canvas keeps a reference to m_modelo, so the model member must outlive the canvas.
    m_tela = new TelaDesenho(m_modelo);
    auto *rolagem = new QScrollArea;
    rolagem->setWidget(m_tela);
    rolagem->setWidgetResizable(false);
    meio->addWidget(rolagem, 1);
    meio->addWidget(montaPropriedades());
    caixa->addLayout(meio, 1);
    // The callback is set only after every panel and the canvas exist, because it touches all of
    // them. It is then called once by hand so the canvas gets its first size and the panel shows
    // the initial selection.
    m_modelo.mudou = [this] {
        m_tela->resize(m_tela->sizeHint());
        m_tela->update();
        mostraPropriedades();
    };
    m_modelo.mudou();
}

QWidget *TFrmDesigner::montaBarra()
{
    auto *barra = new QWidget;
    auto *linha = new QHBoxLayout(barra);
    BtnDesfazer = botao(u"&Desfazer"_s, this, [this] { m_modelo.desfaz(); });
    BtnRefazer = botao(u"&Refazer"_s, this, [this] { m_modelo.refaz(); });
    linha->addWidget(BtnDesfazer);
    linha->addWidget(BtnRefazer);
    linha->addWidget(botao(u"&Copiar"_s, this, [this] { m_modelo.copia(); }));
    linha->addWidget(botao(u"C&olar"_s, this, [this] { m_modelo.cola(); }));
    linha->addWidget(botao(u"E&xcluir"_s, this, [this] { m_modelo.remove(); }));
    linha->addWidget(botao(u"&Página..."_s, this, [this] { configuraPagina(); }));
    // With no preview function, no Visualizar button is added.
    if (m_previa)
        linha->addWidget(botao(u"&Visualizar"_s, this, [this] { m_previa(m_modelo.definicao()); }));
    linha->addStretch();
    linha->addWidget(botao(u"&Salvar"_s, this, [this] { Salvar(); }));
    linha->addWidget(botao(u"Cancelar"_s, this, [this] { reject(); }));
    // Keyboard undo, redo, copy and paste call the model member directly through a member pointer,
    // not through the botao wrapper used by the buttons.
    for (auto [tecla, acao] : std::initializer_list<std::pair<QKeySequence::StandardKey, void (ModeloDesigner::*)()>>{
             {QKeySequence::Undo, &ModeloDesigner::desfaz},
             {QKeySequence::Redo, &ModeloDesigner::refaz},
             {QKeySequence::Copy, &ModeloDesigner::copia},
             {QKeySequence::Paste, &ModeloDesigner::cola}})
        connect(new QShortcut(tecla, this), &QShortcut::activated, this, [this, acao] { (m_modelo.*acao)(); });
    return barra;
}

QWidget *TFrmDesigner::montaPaleta()
{
    auto *paleta = new QWidget;
    auto *coluna = new QVBoxLayout(paleta);
    const std::pair<QString, report::ElementKind> tipos[] = {
        {u"Te&xto"_s, report::ElementKind::Label},   {u"Ca&mpo"_s, report::ElementKind::Field},
        {u"&Linha"_s, report::ElementKind::Line},    {u"Va&riável"_s, report::ElementKind::System},
        {u"So&ma"_s, report::ElementKind::Aggregate}, {u"&Imagem"_s, report::ElementKind::Image}};
    // Each palette button captures its own kind, so all of them share Adiciona.
    for (const auto &[texto, tipo] : tipos)
        coluna->addWidget(botao(texto, this, [this, tipo] { Adiciona(tipo); }));
    coluna->addStretch();
    return paleta;
}

QWidget *TFrmDesigner::montaPropriedades()
{
    auto *painel = new QWidget;
    painel->setFixedWidth(260);
    auto *form = new QFormLayout(painel);
    EdTexto = new QLineEdit;
    CbCampo = new QComboBox;
    CbCampo->addItems(m_campos);
    CbSistema = new QComboBox;
    CbSistema->addItems(sistemas);
    EdFonte = new QLineEdit;
    SpTamanho = new QDoubleSpinBox;
    // setValue clamps to this range, so a stored size of 100 is shown as 72.
    SpTamanho->setRange(4, 72);
    ChkNegrito = new QCheckBox(u"Negrito"_s);
    CbAlinhamento = new QComboBox;
    CbAlinhamento->addItems({u"Esquerda"_s, u"Centro"_s, u"Direita"_s});
    EdFormato = new QLineEdit;
    ChkVisivel = new QCheckBox(u"Visível"_s);
    ChkEstica = new QCheckBox(u"Estica com o texto"_s);
    form->addRow(u"Texto"_s, EdTexto);
    form->addRow(u"Campo"_s, CbCampo);
    form->addRow(u"Variável"_s, CbSistema);
    form->addRow(u"Fonte"_s, EdFonte);
    form->addRow(u"Tamanho"_s, SpTamanho);
    form->addRow(QString(), ChkNegrito);
    form->addRow(u"Alinhamento"_s, CbAlinhamento);
    form->addRow(u"Formato"_s, EdFormato);
    form->addRow(QString(), ChkVisivel);
    form->addRow(QString(), ChkEstica);

    // An element without its own font first gets a copy of the definition's font, so changing one
    // attribute keeps the others inherited. For example, with a definition font of Arial 10,
    // ticking Negrito on such an element stores Arial 10 bold on it.
    auto fonte = [this](report::Element &e) -> report::Font & {
        if (!e.font)
            e.font = m_modelo.definicao().font;
        return *e.font;
    };
    // Each handler captures the widget's value at that moment and hands the model a change to
    // apply to the selected element.
    connect(EdTexto, &QLineEdit::editingFinished, this,
            [this] { aplicaPropriedade([t = EdTexto->text()](report::Element &e) { e.text = t; }); });
    connect(CbCampo, &QComboBox::activated, this,
            [this] { aplicaPropriedade([c = CbCampo->currentText()](report::Element &e) { e.field = c; }); });
    connect(CbSistema, &QComboBox::activated, this, [this](int i) {
        aplicaPropriedade([i](report::Element &e) { e.system = report::SystemValue(i); });
    });
    connect(EdFonte, &QLineEdit::editingFinished, this,
            [this, fonte] { aplicaPropriedade([&, f = EdFonte->text()](report::Element &e) { fonte(e).family = f; }); });
    connect(SpTamanho, &QDoubleSpinBox::editingFinished, this,
            [this, fonte] { aplicaPropriedade([&, v = SpTamanho->value()](report::Element &e) { fonte(e).size = v; }); });
    connect(ChkNegrito, &QCheckBox::clicked, this,
            [this, fonte](bool v) { aplicaPropriedade([&, v](report::Element &e) { fonte(e).bold = v; }); });
    connect(CbAlinhamento, &QComboBox::activated, this,
            [this](int i) { aplicaPropriedade([i](report::Element &e) { e.align = report::HAlign(i); }); });
    connect(EdFormato, &QLineEdit::editingFinished, this,
            [this] { aplicaPropriedade([f = EdFormato->text()](report::Element &e) { e.format = f; }); });
    connect(ChkVisivel, &QCheckBox::clicked, this,
            [this](bool v) { aplicaPropriedade([v](report::Element &e) { e.visible = v; }); });
    // One box drives both stretch and wordWrap, so they are always set together from here.
    connect(ChkEstica, &QCheckBox::clicked, this,
            [this](bool v) { aplicaPropriedade([v](report::Element &e) { e.stretch = e.wordWrap = v; }); });
    return painel;
}

void TFrmDesigner::aplicaPropriedade(const std::function<void(report::Element &)> &muda)
{
    // While the panel is being filled from the model, nothing is written back, so refreshing can
    // never record a change or an undo step.
    if (!m_preenchendo)
        m_modelo.altera(muda);
}

void TFrmDesigner::mostraPropriedades()
{
    // With no selection, a default Element fills the widgets, and every property widget is
    // disabled.
    const report::Element *e = m_modelo.selecionado();
    m_preenchendo = true;
    const report::Element vazio;
    const report::Element &atual = e ? *e : vazio;
    // An element without its own font shows the definition's font, the same font the fonte helper
    // would copy in.
    const report::Font fonte = atual.font.value_or(m_modelo.definicao().font);
    EdTexto->setText(atual.text);
    // findText gives -1 for a field not in the list, which leaves the combo with no current item.
    CbCampo->setCurrentIndex(CbCampo->findText(atual.field));
    CbSistema->setCurrentIndex(int(atual.system));
    EdFonte->setText(fonte.family);
    SpTamanho->setValue(fonte.size);
    ChkNegrito->setChecked(fonte.bold);
    CbAlinhamento->setCurrentIndex(int(atual.align));
    EdFormato->setText(atual.format);
    ChkVisivel->setChecked(atual.visible);
    ChkEstica->setChecked(atual.stretch);
    for (QWidget *w : std::initializer_list<QWidget *>{EdTexto, CbCampo, CbSistema, EdFonte, SpTamanho, ChkNegrito,
                                                       CbAlinhamento, EdFormato, ChkVisivel, ChkEstica})
        w->setEnabled(e != nullptr);
    // The undo and redo buttons are refreshed here because this runs after every model change.
    BtnDesfazer->setEnabled(m_modelo.podeDesfazer());
    BtnRefazer->setEnabled(m_modelo.podeRefazer());
    m_preenchendo = false;
}

void TFrmDesigner::Adiciona(report::ElementKind tipo)
{
    // A band selected with no element (elemento -1) still counts, so a click on an empty band area
    // picks where the next element goes.
    const int banda = m_modelo.selecao().banda >= 0 ? m_modelo.selecao().banda : m_modelo.bandaDetalhe();
    const bool comCampo = tipo == report::ElementKind::Field || tipo == report::ElementKind::Aggregate;
    // Fields and sums start on the first listed field; with no fields, value(0) gives an empty
    // name.
    m_modelo.adiciona(banda, tipo, QPointF(0, 0), comCampo ? m_campos.value(0) : QString());
}

void TFrmDesigner::configuraPagina()
{
    const std::optional<QString> escolha = ui::Interaction::current().inputText(
        u"Configurar Página"_s, u"Orientação (R = retrato, P = paisagem)"_s,
        m_modelo.definicao().page.orientation == report::PageSetup::Orientation::Portrait ? u"R"_s : u"P"_s, this);
    // A cancelled input box leaves the page unchanged.
    if (!escolha)
        return;
    report::PageSetup pagina = m_modelo.definicao().page;
    // Only the first letter counts after trimming and upper-casing. " p" gives landscape, while
    // anything else, even empty text, gives portrait.
    pagina.orientation = escolha->trimmed().toUpper().startsWith(u'P') ? report::PageSetup::Orientation::Landscape
                                                                       : report::PageSetup::Orientation::Portrait;
    m_modelo.alteraPagina(pagina);
}

void TFrmDesigner::Salvar()
{
    accept();
}

bool TFrmDesigner::Edita(QWidget *dono, report::Definition &definicao, const TipoListagem &tipo, data::DataSet &linhas)
{
    QStringList campos;
    for (const data::FieldDef &campo : tipo.campos)
        campos << campo.name;
    TFrmDesigner designer(definicao, campos, [&tipo, &linhas, dono](const report::Definition &d) {
        // The rows are opened only when a preview is asked for, and only if they are not open yet.
        if (!linhas.isActive())
            linhas.createDataSet();
        report::PreviewDialog::preview(RelatorioListagem::Prepara(d, tipo, linhas, dm->CdsCliente)->layout(), dono);
    }, dono);
    designer.setWindowState(Qt::WindowMaximized);
    if (ui::Interaction::current().execDialog(designer) != QDialog::Accepted)
        return false;
    // The caller's definition is overwritten only after Salvar; Cancelar or closing the window
    // leaves it untouched.
    definicao = designer.Modelo().definicao();
    return true;
}
