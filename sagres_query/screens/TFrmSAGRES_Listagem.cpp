/*
 * Builds and runs one listing screen over its data module. The constructor lays out the title, the
 * input strip, the grids and the footer, then FormCreate hands the module its focus targets and
 * fills the unit list. Listar checks the inputs, shows a wait window, unhooks the grids, runs the
 * search and hooks them up again. Layout unhooks the grids and switches the empty filter on while
 * the layout manager is open; Imprimir builds the report from RELATORIO and the table. eventFilter
 * turns Enter and the arrow keys on the inputs into focus moves and queues the period check.
 */
#include "sagres_query/screens/TFrmSAGRES_Listagem.h"

#include "core/errors/Aplicacao.h"
#include "core/dates/TEvDateEdit.h"
#include "core/db/Tdm.h"
#include "core/lookup/TfrmAguardeVista.h"
#include "core/helpers/Utilitarios.h"
#include "platform/data/DatabaseError.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "sagres_query/screens/GerenciadorLayouts.h"
#include "sagres_query/screens/GradesListagem.h"
#include "sagres_query/screens/PainelTitulo.h"
#include "sagres_query/screens/ValidaPeriodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

/// A widget the data module focuses.
class FocoWidget : public ControleFoco {
public:
    explicit FocoWidget(QWidget *widget) : m_widget(widget) {}
    // The widget is not owned; the wrappers live in m_focos, which is destroyed before the dialog
    // base deletes its child widgets.
    void foca() override { m_widget->setFocus(Qt::OtherFocusReason); }

private:
    QWidget *m_widget;
};

template <typename W>
W *nomeado(W *widget, const QString &nome)
{
    widget->setObjectName(nome);
    return widget;
}

template <typename Acao>
void aoClicar(QPushButton *botao, QObject *contexto, Acao acao)
{
    // acao is copied into the connection, and any exception it throws goes to Protegido rather
    // than out of the signal.
    QObject::connect(botao, &QPushButton::clicked, contexto, [acao] { Protegido(acao); });
}

/// Removes the wait window when the search ends, also by an error.
class JanelaAguarde {
public:
    // Shows the window and processes pending events so it is painted before the blocking request;
    // the window lives only as long as this object's scope.
    JanelaAguarde()
    {
        m_janela.show();
        ProcessaMensagens();
    }

private:
    TfrmAguardeVista m_janela;
};

} // namespace

TFrmSAGRES_Listagem::TFrmSAGRES_Listagem(const TipoListagem &tipo, QWidget *parent)
    : QDialog(parent), RELATORIO(RelatorioListagem::Definicao(tipo)),
      m_modulo(std::make_unique<TDM_SAGRES_Listagem>(tipo))
{
    setObjectName(tipo.classeForm);
    setWindowTitle(tipo.legendaForm);
    resize(994, 521);
    auto *caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(4);
    caixa->addWidget(PainelTitulo(tipo.painelTitulo));
    caixa->addWidget(montaEntrada());
    // The layout makes the dialog the owner of Grades; its models read m_modulo->CDS, which the
    // unique_ptr keeps at a fixed address.
    Grades = new GradesListagem(tipo, m_modulo->CDS);
    caixa->addWidget(Grades, 1);
    caixa->addWidget(montaRodape());
    // Runs last, once every widget it touches exists, including CbTipoEnvio in the kind that has
    // it.
    FormCreate();
}

// m_modulo is destroyed before the QDialog base deletes Grades, so the models are dropped here
// first.
TFrmSAGRES_Listagem::~TFrmSAGRES_Listagem()
{
    // The grids' models refer to the table the data module holds.
    Grades->desliga();
}

QWidget *TFrmSAGRES_Listagem::montaEntrada()
{
    const TipoListagem &tipo = m_modulo->Tipo;
    auto *faixa = new QWidget;
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(6, 0, 6, 0);

    CbUnidGe = nomeado(new QComboBox, u"CbUnidGe"_s);
    CbUnidGe->setEditable(false);
    CbUnidGe->setMinimumWidth(380);
    auto *unidade = new QGroupBox(u"Unidade Gestora"_s);
    (new QHBoxLayout(unidade))->addWidget(CbUnidGe);
    linha->addWidget(unidade);

    EdDtIni = nomeado(new TEvDateEdit, u"EdDtIni"_s);
    EdDtFim = nomeado(new TEvDateEdit, u"EdDtFim"_s);
    auto *periodo = new QGroupBox(u"Período"_s);
    auto *datas = new QHBoxLayout(periodo);
    datas->addWidget(new QLabel(u"De"_s));
    datas->addWidget(EdDtIni);
    datas->addWidget(new QLabel(u"Até"_s));
    datas->addWidget(EdDtFim);
    linha->addWidget(periodo);

    // CbTipoEnvio stays null in the other kinds, and every later use checks for that.
    if (tipo.tipoEnvio) {
        CbTipoEnvio = nomeado(new QComboBox, u"CbTipoEnvio"_s);
        CbTipoEnvio->addItem(u"Diário"_s, u"diario"_s);
        CbTipoEnvio->addItem(u"Mensal"_s, u"mensal"_s);
        CbTipoEnvio->setCurrentIndex(0);
        auto *envio = new QGroupBox(u"Tipo de Envio"_s);
        (new QHBoxLayout(envio))->addWidget(CbTipoEnvio);
        linha->addWidget(envio);
    }
    BTNPROCURAR = nomeado(new QPushButton(u"&Listar"_s), u"BTNPROCURAR"_s);
    // A button that is not auto-default is not pressed by Enter in an input; eventFilter turns
    // that key into a focus move.
    BTNPROCURAR->setAutoDefault(false);
    linha->addWidget(BTNPROCURAR, 0, Qt::AlignBottom);
    linha->addStretch(1);
    aoClicar(BTNPROCURAR, this, [this] { BTNPROCURARClick(); });
    // These inputs feed eventFilter; a null CbTipoEnvio is skipped.
    for (QWidget *w : {static_cast<QWidget *>(CbUnidGe), static_cast<QWidget *>(EdDtIni),
                       static_cast<QWidget *>(EdDtFim), static_cast<QWidget *>(CbTipoEnvio)})
        if (w)
            w->installEventFilter(this);
    return faixa;
}

QWidget *TFrmSAGRES_Listagem::montaRodape()
{
    auto *barra = new QWidget;
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 2, 6, 6);
    BitLayoutMail = nomeado(new QPushButton(u"&Layout "_s), u"BitLayoutMail"_s);
    BtnImprimir = nomeado(new QPushButton(u"Imprimir"_s), u"BtnImprimir"_s);
    BtnSair = nomeado(new QPushButton(u"Sair"_s), u"BtnSair"_s);
    for (QPushButton *b : {BitLayoutMail, BtnImprimir, BtnSair})
        b->setAutoDefault(false);
    linha->addWidget(BitLayoutMail);
    linha->addStretch(1);
    linha->addWidget(BtnImprimir);
    linha->addWidget(BtnSair);
    aoClicar(BitLayoutMail, this, [this] { BitLayoutMailClick(); });
    aoClicar(BtnImprimir, this, [this] { BtnImprimirClick(); });
    // Sair closes the dialog directly, without going through Protegido.
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    return barra;
}

void TFrmSAGRES_Listagem::FormCreate()
{
    const TipoListagem &tipo = m_modulo->Tipo;
    TTela &tela = m_modulo->Tela;
    const auto foco = [this](QWidget *w) {
        m_focos.push_back(std::make_unique<FocoWidget>(w));
        return m_focos.back().get();
    };
    // Without checaUnidade the unit is never checked, so the unit list gets no focus target.
    tela.EdUnidGe = tipo.checaUnidade ? foco(CbUnidGe) : nullptr;
    tela.EdDtIni = foco(EdDtIni);
    tela.EdDtFim = foco(EdDtFim);
    tela.tipoEnvio = CbTipoEnvio ? foco(CbTipoEnvio) : nullptr;
    BtnImprimir->setEnabled(tipo.imprimirNoInicio);
    CbUnidGe->addItems(m_modulo->ItensUnidades());
    // -1 leaves no current item when the query returned no units.
    CbUnidGe->setCurrentIndex(CbUnidGe->count() > 0 ? 0 : -1);
}

void TFrmSAGRES_Listagem::BTNPROCURARClick()
{
    const QString fim = EdDtFim->DateText();
    const QString ini = EdDtIni->DateText();
    // The unit code is the first six characters of the item, so "123456 - X" gives "123456".
    m_modulo->_VerificaCampos(CbUnidGe->currentText().left(6), ini, fim);
    {
        // Everything up to the closing brace runs with the wait window shown, including any
        // exception.
        const JanelaAguarde aguarde;
        const QString unidade = CbUnidGe->currentText().left(6);
        // Turns dd/MM/yyyy into yyyy-MM-dd for the service; a text that is not a date throws here,
        // before the grids are unhooked.
        const QString dtMin = DataDaTela(ini).toString(u"yyyy-MM-dd"_s);
        const QString dtMax = DataDaTela(fim).toString(u"yyyy-MM-dd"_s);
        const QString envio = CbTipoEnvio ? CbTipoEnvio->currentData().toString() : QString();
        // The models are dropped before the load, and both paths call liga again so the grids
        // never stay unhooked.
        Grades->desliga();
        try {
            m_modulo->_Procurar(unidade, dtMin, dtMax, envio);
        } catch (...) {
            Grades->liga();
            // On failure the print button follows whatever the table now holds.
            BtnImprimir->setEnabled(m_modulo->TemLinhas());
            throw;
        }
        Grades->liga();
    }
    // Set after the scope ends, once the wait window is gone.
    BtnImprimir->setEnabled(m_modulo->TemLinhas());
}

void TFrmSAGRES_Listagem::BtnImprimirClick()
{
    TDM_SAGRES_Listagem &modulo = *m_modulo;
    // A table that was never searched is created before the report reads it.
    if (!modulo.CDS.isActive())
        modulo.CDS.createDataSet();
    std::unique_ptr<report::Report> relatorio =
        RelatorioListagem::Prepara(RELATORIO, modulo.Tipo, modulo.CDS, dm->CdsCliente);
    report::Document documento = relatorio->layout();
    report::PreviewDialog::preview(std::move(documento), this);
}

void TFrmSAGRES_Listagem::BitLayoutMailClick()
{
    // Unhooks the grids, then turns the filter on; both paths undo these steps in reverse order.
    Grades->desliga();
    m_modulo->FiltroVazio(true);
    // A fresh definition built from the kind goes to the manager as the original, next to
    // RELATORIO, which the manager may replace.
    const report::Definition original = RelatorioListagem::Definicao(m_modulo->Tipo);
    try {
        AbrirGerenciador(this, objectName(), original, RELATORIO);
    } catch (...) {
        m_modulo->FiltroVazio(false);
        Grades->liga();
        throw;
    }
    m_modulo->FiltroVazio(false);
    Grades->liga();
}

void TFrmSAGRES_Listagem::EdDtFimExit()
{
    const QString ini = EdDtIni->DateText().trimmed();
    const QString fim = EdDtFim->DateText().trimmed();
    // The check needs both dates; a start still empty is checked when left.
    if (DataVazia(fim) || DataVazia(ini))
        return;
    // With limit 30 and MAIOR, the 1st to the 31st of a month is 30 days and passes, while the 1st
    // to the 1st of the month after a 31-day month is 31 and is refused.
    if (!ValidaPeriodo(30, ini, fim, u"MAIOR"_s)) {
        // Only the end date is cleared and refocused; the start date stays.
        EdDtFim->setDateValue(QDate());
        EdDtFim->setFocus(Qt::OtherFocusReason);
    }
}

// Enter moves on from any filtered input. The arrow keys always move on from the date edits, but
// from the combo boxes only where the kind sets teclasNasListas.
bool TFrmSAGRES_Listagem::teclaDeMovimento(QObject *objeto, int tecla) const
{
    const bool data = objeto == EdDtIni || objeto == EdDtFim;
    const bool lista = objeto == CbUnidGe || (CbTipoEnvio && objeto == CbTipoEnvio);
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        return data || lista;
    if (tecla == Qt::Key_Down || tecla == Qt::Key_Up)
        return data || (lista && m_modulo->Tipo.teclasNasListas);
    return false;
}

bool TFrmSAGRES_Listagem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (teclaDeMovimento(objeto, tecla)) {
            // Up moves back, while Enter and Down move forward; returning true keeps the key from
            // reaching the widget.
            focusNextPrevChild(tecla != Qt::Key_Up);
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && isVisible()) {
        // EdDtIni triggers the check only in kinds with periodoNasDuasDatas; isVisible skips the
        // focus loss that comes as the dialog hides.
        const bool verifica = objeto == EdDtFim || (objeto == EdDtIni && m_modulo->Tipo.periodoNasDuasDatas);
        // Queued, so the date edit has completed or refused its text first.
        if (verifica)
            QMetaObject::invokeMethod(this, [this] { Protegido([this] { EdDtFimExit(); }); }, Qt::QueuedConnection);
    }
    // Every other event goes on to the base class unchanged.
    return QDialog::eventFilter(objeto, evento);
}
