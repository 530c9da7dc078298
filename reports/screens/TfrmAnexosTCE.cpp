/*
 * Builds the "Impressão de Anexos" screen (reference panel with calendar buttons, hidden link box
 * and annex list) and prints the annex of a clicked row. A click reads the exercise year and lets
 * PeriodoAnexos::DoClique turn the panel's reference into a period. It then requires a reference,
 * and a month for the annexes precisaMes names. Next it fills ParametrosAnexo and hands it to
 * TdmAnexoDecretos for annex VIII or to TdmAnexo for the rest, both printing through Saida's
 * viewer. A printed row gets a check mark, and entities load only on the first show.
 */
#include "reports/screens/TfrmAnexosTCE.h"

#include "core/errors/Aplicacao.h"
#include "core/app/FabricaTelas.h"
#include "core/forms/MostraModalComFundo.h"
#include "core/lookup/TFrmPesquisaVinculo.h"
#include "core/lookup/TfrmAguardeVista.h"
#include "platform/ui/Interaction.h"
#include "reports/annexes/ConsultasAnexos.h"
#include "reports/annexes/TdmAnexo.h"
#include "reports/annexes/TdmAnexoDecretos.h"
#include "reports/screens/PainelReferencia.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const std::vector<std::pair<QString, QString>> itensAnexos = {
    {u"ANEXO I"_s, u"Relação de Empenhos Emitidos no Exercício"_s},
    {u"ANEXO II"_s, u"Relação dos Restos a Pagar no Exercício"_s},
    {u"ANEXO III"_s, u"Relação dos Restos a Pagar por Fornecedor"_s},
    {u"ANEXO IV"_s, u"Bens Incorporados"_s},
    {u"ANEXO V"_s, u"Quadro de Detalhamento da Despesa"_s},
    {u"ANEXO VI"_s, u"Demons. Origem e Apli. Rec. não Consignados no Orçamento"_s},
    {u"ANEXO VII"_s, u"Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)"_s},
    {u"ANEXO VIII"_s, u"Emissão dos Decretos"_s},
};

} // namespace

TfrmAnexosTCE::TfrmAnexosTCE(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmAnexosTCE"_s);
    setWindowTitle(u"Impressão de Anexos"_s);
    // false: no blank month item, so the list starts with no month chosen.
    Referencia = new PainelReferencia(false, this);
    Referencia->MostraBotoesCalendario();
    auto *topo = new QHBoxLayout;
    topo->addWidget(Referencia, 1);
    topo->addWidget(montaVinculo());

    lstMunicipais = MontaListaRelatorios(this, {u"ANEXOS"_s, u"DEMONSTRATIVOS"_s}, {120, 500}, itensAnexos,
                                         [this](int posicao) { lstMunicipaisClick(posicao); });

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addWidget(lstMunicipais, 1);

    // BitBtn2 only exists once montaVinculo has run, above, so this connect has to follow it.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
}

TfrmAnexosTCE::~TfrmAnexosTCE() = default;

// The link filter box stays hidden, as the product ships it; its codes then
// stay blank and filter nothing.
QWidget *TfrmAnexosTCE::montaVinculo()
{
    GVin = new QGroupBox(u" Vinculo "_s, this);
    LVINCULO = new QLabel(u"Vínculo"_s, GVin);
    VGRUPO = new QLineEdit(GVin);
    VCODIGO = new QLineEdit(GVin);
    for (QLineEdit *codigo : {VGRUPO, VCODIGO}) {
        // The mask admits up to three digits.
        codigo->setInputMask(u"999"_s);
        codigo->setMaximumWidth(40);
    }
    BitBtn2 = new QPushButton(GVin);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *linha = new QHBoxLayout(GVin);
    for (QWidget *controle : std::initializer_list<QWidget *>{LVINCULO, VGRUPO, VCODIGO, BitBtn2})
        linha->addWidget(controle);
    GVin->hide();
    return GVin;
}

void TfrmAnexosTCE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later show events leave the entity list, and the entity chosen in it, as they are.
    if (m_mostrada)
        return;
    m_mostrada = true;
    Protegido([this] { Referencia->PreencheEntidades(LeEmpresas(Saida.Conexao())); });
}

// Returns `temReferencia` unchanged; when it is false, it first warns and puts the focus on the
// month list.
bool TfrmAnexosTCE::exigeReferencia(bool temReferencia)
{
    if (temReferencia)
        return true;
    ui::Interaction::current().message(ui::MessageKind::Information, u"Atenção"_s,
                                       u"Escolha o Mês de Referência ou Informe um Período !"_s, ui::Buttons::Ok, this);
    Referencia->CBMES->setFocus();
    return false;
}

void TfrmAnexosTCE::lstMunicipaisClick(int posicao)
{
    const int exercicio = LeExercicio(Saida.Conexao());
    const std::optional<PeriodoAnexos> periodo = PeriodoAnexos::DoClique(Referencia->Referencia(exercicio));
    // The reference check comes first, so a missing reference warns even for a position outside
    // the list.
    if (!exigeReferencia(periodo.has_value()) || posicao < 0 || posicao >= int(itensAnexos.size()))
        return;
    const Anexo anexo = Anexo(posicao);
    // These annexes sum up to the end of a month: a period alone gives them none.
    if (precisaMes(anexo) && !exigeReferencia(periodo->mes != 0))
        return;
    ParametrosAnexo parametros;
    parametros.empresa = Referencia->Empresa();
    parametros.nomeEmpresa = Referencia->NomeEmpresa();
    // Month and dates come from the period DoClique built, not straight from the panel.
    parametros.mes = periodo->mes;
    parametros.nomeMes = Referencia->NomeMes();
    parametros.exercicio = exercicio;
    parametros.dtIni = periodo->dtIni;
    parametros.dtFim = periodo->dtFim;
    // The box is hidden, so these hold what BitBtn2Click filled in, or stay blank.
    parametros.vinGrupo = VGRUPO->text();
    parametros.vinCodigo = VCODIGO->text();

    GVin->hide();
    TfrmAguardeVista aguarde(this);
    aguarde.show();
    // Paints the wait window at once, before the module's work holds up the event loop.
    aguarde.repaint();
    if (anexo == Anexo::VIII) {
        TdmAnexoDecretos modulo(Saida.Conexao());
        modulo.Visualiza = Saida.Visualiza;
        modulo.Imprime(parametros);
    } else {
        TdmAnexo modulo(anexo, Saida.Conexao());
        modulo.Visualiza = Saida.Visualiza;
        modulo.Imprime(parametros);
    }
    // The check mark takes the place of the transparent placeholder of the same size, so the row
    // does not shift.
    lstMunicipais->topLevelItem(posicao)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void TfrmAnexosTCE::BitBtn2Click()
{
    TFrmPesquisaVinculo pesquisa(this);
    // Only a result of 1 copies the chosen link codes; any other result leaves both fields as they
    // were.
    if (MostraModalComFundo(pesquisa) != 1)
        return;
    VGRUPO->setText(pesquisa.cdsLocVinculo.fieldByName(u"vingrupo"_s).asString());
    VCODIGO->setText(pesquisa.cdsLocVinculo.fieldByName(u"vincodigo"_s).asString());
}

namespace {

const FabricaTelas::Registro registroAnexos(u"TfrmAnexosTCE"_s,
                                            [](QWidget *principal) { return new TfrmAnexosTCE(principal); });

} // namespace
