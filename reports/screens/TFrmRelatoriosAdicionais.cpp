/*
 * Builds the fixed-size "Relatórios Adicionais" dialog and reloads its entities on each show. On a
 * row click it turns the panel's reference into a FiltroQuadros and prints that quadro through a
 * TDMQuadro created for the click. A period of two valid dates, or else a month, is required
 * first. The connection and the preview both come from Saida. The dialog registers itself with the
 * screen factory under its class name.
 */
#include "reports/screens/TFrmRelatoriosAdicionais.h"

#include "core/errors/Aplicacao.h"
#include "core/app/FabricaTelas.h"
#include "core/helpers/Mensagem.h"
#include "core/lookup/TfrmAguardeVista.h"
#include "reports/annexes/TDMQuadro.h"
#include "reports/screens/PainelReferencia.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The row position is cast to Quadro, so row 0 prints quadro I; reordering these rows changes
// which quadro prints.
const std::vector<std::pair<QString, QString>> itensQuadros = {
    {u"QUADRO I"_s, u"Controle Individualizado de bens ou produtos util. nos veículos"_s},
    {u"QUADRO II"_s, u"Controle de Quilometragem dos veículos da Entidade"_s},
    {u"QUADRO III"_s, u"Controle de Abastecimento da Entidade"_s},
};

} // namespace

TFrmRelatoriosAdicionais::TFrmRelatoriosAdicionais(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmRelatoriosAdicionais"_s);
    setWindowTitle(u"Relatórios Adicionais"_s);
    setFixedSize(722, 491);
    // true: the month list starts with a blank item selected.
    Referencia = new PainelReferencia(true, this);
    lstMunicipais = MontaListaRelatorios(this, {u"IMPRESSÃO"_s, u"DESCRIÇÃO"_s}, {100, 600}, itensQuadros,
                                         [this](int posicao) { lstMunicipaisClick(posicao); });
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Referencia);
    coluna->addWidget(lstMunicipais, 1);
}

TFrmRelatoriosAdicionais::~TFrmRelatoriosAdicionais() = default;

void TFrmRelatoriosAdicionais::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so the entity list is rebuilt each time and reset to "00 - CONSOLIDADO".
    Protegido([this] { Referencia->PreencheEntidades(LeEmpresas(Saida.Conexao())); });
}

void TFrmRelatoriosAdicionais::lstMunicipaisClick(int posicao)
{
    // Year 0 here: the exercise goes into the filter from the database further down.
    const ReferenciaTela referencia = Referencia->Referencia(0);
    FiltroQuadros filtro;
    // Two valid dates take precedence; a month chosen as well still reaches filtro.mes below.
    if (referencia.dataIni.isValid() && referencia.dataFim.isValid()) {
        filtro.dtIni = referencia.dataIni;
        filtro.dtFim = referencia.dataFim;
    } else if (referencia.mes == 0) {
        Mensagem(u"Informe o mês de referência ou o período!"_s, ui::MessageKind::Warning);
        Referencia->CBMES->setFocus();
        return;
    }
    // With a period, mes can be 0.
    filtro.mes = referencia.mes;
    filtro.empresa = Referencia->Empresa();
    filtro.exercicio = LeExercicio(Saida.Conexao());

    // The wait window lives until the method returns, so it stays up while the quadro prints.
    TfrmAguardeVista aguarde(this);
    aguarde.lblCaption->setText(u"Aguarde Gerando Impressão..."_s);
    aguarde.show();
    if (posicao < 0 || posicao >= int(itensQuadros.size()))
        return;
    TDMQuadro modulo(Quadro(posicao), Saida.Conexao());
    // The quadro prints through the same viewer as the screen, including a test's replacement.
    modulo.Visualiza = Saida.Visualiza;
    modulo.Imprimir(filtro);
}

namespace {

// A static registration: the factory can build this dialog by name once the program has loaded.
const FabricaTelas::Registro registroAdicionais(u"TFrmRelatoriosAdicionais"_s, [](QWidget *principal) {
    return new TFrmRelatoriosAdicionais(principal);
});

} // namespace
