/*
 * Connects the generation screen's Qt widgets to the control interfaces the data module works
 * with. TelaWidgets builds one adapter per widget, owns them all in m_controles, and fills m_tela
 * with pointers typed by interface. The module then reads and sets texts, checks, lists, bars and
 * the split without touching Qt. JanelaWidget stands for the form itself: repaint, event
 * processing, the wait window, the check window and its memo, the entity search and report
 * preview. ImagemEstadoArquivo draws the round icon that each status row shows for its state.
 */
#include "sagres_files/screen/TelaWidgets.h"

#include "core/forms/MostraModalComFundo.h"
#include "core/dates/TEvDateEdit.h"
#include "core/lookup/TFrmPesquisaEmpresa.h"
#include "core/lookup/TFrmVerifica.h"
#include "core/lookup/TfrmAguardeVista.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/text/BrazilianFormat.h"
#include "platform/ui/Interaction.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

/// What every control does, over its widget; `Interface` is the kind of
/// control the data module sees.
template <typename Interface>
class Adaptador : public Interface {
public:
    // Holds the widget without owning it; every call goes to that widget, so it must live as long
    // as the adapter does.
    explicit Adaptador(QWidget *widget) : m_widget(widget) {}

    QString nome() const override { return m_widget->objectName(); }
    // Tries the widget kinds in turn; a combo box gives its current item's text, and a widget of
    // none of these kinds reads as empty.
    QString texto() const override
    {
        if (auto *b = qobject_cast<QAbstractButton *>(m_widget))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(m_widget))
            return l->text();
        if (auto *e = qobject_cast<QLineEdit *>(m_widget))
            return e->text();
        if (auto *c = qobject_cast<QComboBox *>(m_widget))
            return c->currentText();
        if (auto *d = qobject_cast<TEvDateEdit *>(m_widget))
            return d->Text();
        return QString();
    }
    // A combo box is not set here, since its text follows its index (defineIndice); widgets of
    // other kinds ignore the call.
    void defineTexto(const QString &texto) override
    {
        if (auto *b = qobject_cast<QAbstractButton *>(m_widget))
            b->setText(texto);
        else if (auto *l = qobject_cast<QLabel *>(m_widget))
            l->setText(texto);
        else if (auto *e = qobject_cast<QLineEdit *>(m_widget))
            e->setText(texto);
        else if (auto *d = qobject_cast<TEvDateEdit *>(m_widget))
            d->setDateText(texto);
    }
    bool habilitado() const override { return m_widget->isEnabled(); }
    void defineHabilitado(bool habilitado) override { m_widget->setEnabled(habilitado); }
    // Reads the widget's own hidden flag, so a control inside a hidden parent still counts as
    // visible.
    bool visivel() const override { return !m_widget->isHidden(); }
    void defineVisivel(bool visivel) override { m_widget->setVisible(visivel); }
    // Only buttons respond; click() emits the same signals a user's click would, and any other
    // widget ignores the call.
    void clica() override
    {
        if (auto *b = qobject_cast<QAbstractButton *>(m_widget))
            b->click();
    }
    void foca() override { m_widget->setFocus(); }

protected:
    QWidget *m_widget;
};

class CheckWidget final : public Adaptador<CheckTela> {
public:
    using Adaptador::Adaptador;
    bool marcado() const override { return botao()->isChecked(); }
    void defineMarcado(bool marcado) override { botao()->setChecked(marcado); }

private:
    // The cast assumes a button; the constructor of TelaWidgets adapts only check boxes with this
    // class.
    QAbstractButton *botao() const { return static_cast<QAbstractButton *>(m_widget); }
};

class ComboWidget final : public Adaptador<ComboTela> {
public:
    using Adaptador::Adaptador;
    void adicionaItem(const QString &item) override { combo()->addItem(item); }
    void limpaItens() override { combo()->clear(); }
    int indice() const override { return combo()->currentIndex(); }
    void defineIndice(int indice) override { combo()->setCurrentIndex(indice); }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(m_widget); }
};

/// The grid's column layout file: one line per column, "FIELD=width,position".
class GradeWidget final : public Adaptador<GradeTela> {
public:
    using Adaptador::Adaptador;
    // Writes one line per logical column, such as "SOLUCAO=250,3\r\n": the width and the visual
    // position. The key is the data set's field name, or the column number when the column has no
    // field.
    void salvaColunas(const QString &arquivo) override
    {
        QFile saida(arquivo);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return; // the layout is a convenience: a folder that refuses it keeps the defaults
        const QHeaderView *cabecalho = grade()->horizontalHeader();
        const QAbstractItemModel *modelo = grade()->model();
        for (int c = 0; modelo && c < modelo->columnCount(); ++c)
            saida.write(campo(c).toUtf8() + '=' + QByteArray::number(cabecalho->sectionSize(c)) + ','
                        + QByteArray::number(cabecalho->visualIndex(c)) + "\r\n");
    }
    // Lines are split at '\n' and trimmed, so "\r\n" files read as written. A line naming no known
    // column, or lacking exactly "width,position", is skipped. Moves are applied in file order,
    // each on the layout left by the previous ones.
    void carregaColunas(const QString &arquivo) override
    {
        QFile entrada(arquivo);
        if (!entrada.open(QIODevice::ReadOnly) || !grade()->model())
            return;
        QHeaderView *cabecalho = grade()->horizontalHeader();
        for (const QByteArray &linha : entrada.readAll().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split('=');
            const QList<QByteArray> valores = partes.value(1).split(',');
            const int coluna = colunaDe(QString::fromUtf8(partes.value(0)));
            if (coluna < 0 || valores.size() != 2)
                continue;
            cabecalho->resizeSection(coluna, valores[0].toInt());
            cabecalho->moveSection(cabecalho->visualIndex(coluna), valores[1].toInt());
        }
    }

private:
    QTableView *grade() const { return static_cast<QTableView *>(m_widget); }
    // Through a proxy the name comes from its source model, which assumes the proxy keeps the
    // source's column numbers, as ModeloGradeErros does.
    QString campo(int coluna) const
    {
        const QAbstractItemModel *mostrado = grade()->model();
        if (const auto *vista = qobject_cast<const QAbstractProxyModel *>(mostrado))
            mostrado = vista->sourceModel(); // a view that keeps the log's columns
        const auto *modelo = qobject_cast<const data::DataSetTableModel *>(mostrado);
        const int campo = modelo ? modelo->fieldAt(coluna) : -1;
        return campo >= 0 ? modelo->dataSet().field(campo).fieldName() : QString::number(coluna);
    }
    int colunaDe(const QString &nome) const
    {
        for (int c = 0; c < grade()->model()->columnCount(); ++c)
            if (campo(c) == nome)
                return c;
        return -1;
    }
};

class DivisorWidget final : public Adaptador<DivisorTela> {
public:
    using Adaptador::Adaptador;
    // The first pane's share of the two panes: sizes 300 and 100 give 75. Before any layout, with
    // both sizes 0, it returns the last value set.
    int porcentagem() const override
    {
        const QList<int> tamanhos = divisor()->sizes();
        const int total = tamanhos.value(0) + tamanhos.value(1);
        return total > 0 ? qRound(tamanhos.value(0) * 100.0 / total) : m_porcentagem;
    }
    // Clamped to 0–100. For example, 75 on a total of 400 gives 300 and 100; the rounding
    // remainder of the integer division goes to the second pane.
    void definePorcentagem(int porcentagem) override
    {
        m_porcentagem = qBound(0, porcentagem, 100);
        const QList<int> tamanhos = divisor()->sizes();
        int total = tamanhos.value(0) + tamanhos.value(1);
        if (total <= 0)
            total = 1000; // not laid out yet: the splitter keeps the proportion
        divisor()->setSizes({total * m_porcentagem / 100, total - total * m_porcentagem / 100});
    }
    void fechaPontoQuente() override
    {
        // The log's pane collapses only here: a drag stops at its least height.
        divisor()->setCollapsible(1, true);
        definePorcentagem(100);
        // Turned off again at once, so only this call can close the log's pane.
        divisor()->setCollapsible(1, false);
    }

private:
    QSplitter *divisor() const { return static_cast<QSplitter *>(m_widget); }
    int m_porcentagem = 100;
};

class ListaWidget final : public Adaptador<ListaTela> {
public:
    using Adaptador::Adaptador;
    void limpa() override { lista()->clear(); }
    // A new item joins the end of the top level, so its index is the count minus one.
    int adicionaLinha() override
    {
        new QTreeWidgetItem(lista());
        return lista()->topLevelItemCount() - 1;
    }
    int linhas() const override { return lista()->topLevelItemCount(); }
    QString textoLinha(int linha, int coluna) const override
    {
        const QTreeWidgetItem *item = lista()->topLevelItem(linha);
        return item ? item->text(coluna) : QString();
    }
    void defineTextoLinha(int linha, int coluna, const QString &texto) override
    {
        if (QTreeWidgetItem *item = lista()->topLevelItem(linha)) {
            item->setText(coluna, texto);
            item->setToolTip(coluna, texto); // whole, where the column cuts it
        }
    }
    // The state lives in column 0's user data; a row that does not exist reads as −1.
    int estado(int linha) const override
    {
        const QTreeWidgetItem *item = lista()->topLevelItem(linha);
        return item ? item->data(0, Qt::UserRole).toInt() : -1;
    }
    void defineEstado(int linha, int estado) override
    {
        if (QTreeWidgetItem *item = lista()->topLevelItem(linha)) {
            item->setData(0, Qt::UserRole, estado);
            // The icon is redrawn from the state on every change, so the row's picture follows the
            // state.
            item->setIcon(0, ImagemEstadoArquivo(estado));
        }
    }
    // Only a current item that is also selected counts; otherwise the answer is −1.
    int linhaSelecionada() const override
    {
        QTreeWidgetItem *item = lista()->currentItem();
        return item && item->isSelected() ? lista()->indexOfTopLevelItem(item) : -1;
    }
    void mostraLinha(int linha) override
    {
        if (QTreeWidgetItem *item = lista()->topLevelItem(linha))
            lista()->scrollToItem(item);
    }

private:
    QTreeWidget *lista() const { return static_cast<QTreeWidget *>(m_widget); }
};

/// A bar whose total is not known yet (rows still arriving) shows that it is
/// busy; a bar never started shows empty.
class BarraWidget final : public Adaptador<BarraTela> {
public:
    using Adaptador::Adaptador;
    int total() const override { return m_total; }
    // Setting either value redraws the bar at once through mostra.
    void defineTotal(int total) override
    {
        m_total = total;
        mostra();
    }
    int feitos() const override { return m_feitos; }
    void defineFeitos(int feitos) override
    {
        m_feitos = feitos;
        mostra();
    }

private:
    // Three cases: a known total, rows counted without a total, and nothing yet. For example,
    // 20000 rows with no total give 20000 % 8192 = 3616, so the bar is about 44% full and labelled
    // "20.000 linhas".
    void mostra()
    {
        auto *barra = static_cast<QProgressBar *>(m_widget);
        if (m_total > 0) {
            barra->setRange(0, m_total);
            // A count above the total leaves the bar full rather than out of range.
            barra->setValue(qMin(m_feitos, m_total));
            barra->resetFormat();
        } else if (m_feitos > 0) {
            // Rows stream without a count first: the bar runs through each
            // block of rows and says how many are written, so it moves while
            // a long file is written instead of standing still.
            barra->setRange(0, linhasPorVolta);
            barra->setValue(m_feitos % linhasPorVolta);
            barra->setFormat(text::BrazilianFormat::formatDecimal(text::Decimal::fromInt(m_feitos), 0,
                                                                 text::BrazilianFormat::Grouping::Thousands)
                            + u" linhas"_s);
        } else {
            // A 0..1 range with value 0 shows an empty bar, where a 0..0 range would show Qt's
            // busy indicator.
            barra->setRange(0, 1);
            barra->setValue(0);
            barra->resetFormat();
        }
    }
    static constexpr int linhasPorVolta = 8192;
    int m_total = 0;
    int m_feitos = 0;
};

// Points at the check window's memo; liberaVerifica drops this adapter before the window that owns
// the memo.
class MemoWidget final : public MemoTela {
public:
    explicit MemoWidget(QPlainTextEdit *memo) : m_memo(memo) {}
    void adiciona(const QString &linha) override { m_memo->appendPlainText(linha); }
    void limpa() override { m_memo->clear(); }

private:
    QPlainTextEdit *m_memo;
};

class JanelaWidget final : public JanelaTela {
public:
    explicit JanelaWidget(TfrmGeraArquivoTXT &form) : m_form(form) {}

    void atualiza() override { m_form.repaint(); }
    void processaMensagens() override { QCoreApplication::processEvents(); }
    // Replaces any earlier wait window, destroying it. repaint paints the new one at once, without
    // waiting for the event loop.
    void mostraAguarde(const QString &texto) override
    {
        m_aguarde = std::make_unique<TfrmAguardeVista>(&m_form);
        // Shown during a run: it leaves the focus where it is, so that
        // "Cancelar" held down keeps its click.
        m_aguarde->setAttribute(Qt::WA_ShowWithoutActivating);
        if (!texto.isEmpty())
            m_aguarde->lblCaption->setText(texto);
        m_aguarde->show();
        m_aguarde->repaint();
    }
    void liberaAguarde() override { m_aguarde.reset(); }
    // Each call makes a new check window and memo adapter, replacing the earlier ones. The pointer
    // returned stays valid until liberaVerifica or the next criaVerifica.
    MemoTela *criaVerifica() override
    {
        m_verifica = std::make_unique<TFrmVerifica>(&m_form);
        m_memo = std::make_unique<MemoWidget>(m_verifica->Memo1);
        return m_memo.get();
    }
    // Modal through the current interaction; does nothing when no check window was created.
    void mostraVerifica() override
    {
        if (m_verifica)
            ui::Interaction::current().execDialog(*m_verifica);
    }
    void liberaVerifica() override
    {
        // The memo adapter goes first, then the window whose memo widget it points at.
        m_memo.reset();
        m_verifica.reset();
    }
    // Only a result of 1 counts as a choice. The chosen row's EMPRESA, NOME and CODAUDESP are
    // returned as text.
    std::optional<EmpresaEscolhida> pesquisaEmpresa() override
    {
        TFrmPesquisaEmpresa pesquisa(&m_form);
        if (MostraModalComFundo(pesquisa) != 1)
            return std::nullopt;
        const data::DataSet &linha = pesquisa.cdsLocEmpresa;
        return EmpresaEscolhida{linha.fieldByName(u"EMPRESA"_s).asString(), linha.fieldByName(u"NOME"_s).asString(),
                                linha.fieldByName(u"CODAUDESP"_s).asString()};
    }
    void visualiza(const report::Document &documento) override { report::PreviewDialog::preview(documento, &m_form); }
    void execucaoEmAndamento(bool emAndamento) override { m_form.execucaoEmAndamento(emAndamento); }
    void avisaDuranteExecucao(const QString &texto) override { m_form.avisaDuranteExecucao(texto); }

private:
    TfrmGeraArquivoTXT &m_form;
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    std::unique_ptr<TFrmVerifica> m_verifica;
    std::unique_ptr<MemoWidget> m_memo;
};

} // namespace

// States outside 0–4 are clamped, so −1 gets state 0's colour and 7 gets state 4's. The 16-pixel
// image has a 12-pixel circle with a grey outline.
QIcon ImagemEstadoArquivo(int estado)
{
    static const QColor cores[] = {QColor(0xD0, 0x30, 0x30), QColor(0x2E, 0x9E, 0x3E), QColor(0xF0, 0xB4, 0x1E),
                                   QColor(0x5A, 0x82, 0xC8), QColor(0xFF, 0xFF, 0xFF)};
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QColor(0x50, 0x50, 0x50));
    pintor.setBrush(cores[qBound(0, estado, 4)]);
    pintor.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(imagem);
}

// Keeps the adapter in m_controles and returns its raw pointer for m_tela. Moving the unique_ptrs
// as the vector grows does not move the adapters, so the pointers stay valid while TelaWidgets
// lives.
template <typename Adaptador, typename Widget>
Adaptador *TelaWidgets::adapta(Widget *widget)
{
    auto adaptador = std::make_unique<Adaptador>(widget);
    Adaptador *resultado = adaptador.get();
    m_controles.push_back(std::move(adaptador));
    return resultado;
}

TelaWidgets::TelaWidgets(TfrmGeraArquivoTXT &f) : m_janela(std::make_unique<JanelaWidget>(f))
{
    using Controle = Adaptador<ControleTela>;
    m_tela.cboMesSAGRES = adapta<ComboWidget>(f.cboMesSAGRES);
    m_tela.checkdiario = adapta<CheckWidget>(f.CHECKDIARIO);
    m_tela.data = adapta<Controle>(f.DATA);
    m_tela.edempresa = adapta<Controle>(f.edEmpresa);
    m_tela.btnentidade = adapta<Controle>(f.btnEntidade);
    m_tela.lblnome = adapta<Controle>(f.lblNome);
    m_tela.edunidade = adapta<Controle>(f.edUnidade);
    m_tela.edcaminho = adapta<Controle>(f.edCaminho);
    m_tela.chconsolidado = adapta<CheckWidget>(f.chConsolidado);
    m_tela.chvalidar = adapta<CheckWidget>(f.chValidar);
    m_tela.btnselecionaarq = adapta<Controle>(f.btnselecionaarq);
    m_tela.lblstatus = adapta<Controle>(f.lblStatus);
    m_tela.dbgridlog = adapta<GradeWidget>(f.DBGridLog);
    m_tela.btngeraarq = adapta<Controle>(f.btnGeraArq);
    m_tela.btnvisualizar = adapta<Controle>(f.btnVisualizar);
    m_tela.bitparar = adapta<Controle>(f.BitParar);
    m_tela.btnMarcar = adapta<Controle>(f.btnMarcar);
    m_tela.BtnDesmarcar = adapta<Controle>(f.BtnDesmarcar);
    m_tela.RzSplitter1 = adapta<DivisorWidget>(f.RzSplitter1);
    m_tela.BtnFecharSelecao = adapta<Controle>(f.BtnFecharSelecao);
    m_tela.pTitulo = adapta<Controle>(f.pTitulo);
    // Box k of the form becomes m_tela.ch[k], so the box numbers the module uses match the form's.
    for (std::size_t k = 0; k < f.Ch.size(); ++k)
        m_tela.ch[k] = adapta<CheckWidget>(f.Ch[k]);
    m_tela.lststatus = adapta<ListaWidget>(f.lstStatus);
    m_tela.gparte = adapta<BarraWidget>(f.GParte);
    m_tela.gtodos = adapta<BarraWidget>(f.GTodos);
    // m_janela stays owned here; m_tela only borrows it, like every other control pointer.
    m_tela.janela = m_janela.get();
}

// Defined here, where the adapter types and JanelaWidget are complete, so the unique_ptrs that own
// them can delete them.
TelaWidgets::~TelaWidgets() = default;
