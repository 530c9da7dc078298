#include "reports/screens/TFrmRelatoriosAdicionais.h"

#include "core/Aplicacao.h"
#include "core/FabricaTelas.h"
#include "core/Mensagem.h"
#include "core/Tdm.h"
#include "core/TfrmAguardeVista.h"
#include "platform/report/PreviewDialog.h"
#include "reports/annexes/TDMQuadro.h"
#include "reports/screens/PainelReferencia.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

const std::array<std::pair<const char16_t *, const char16_t *>, 3> itensQuadros = {{
    {u"QUADRO I", u"Controle Individualizado de bens ou produtos util. nos veículos"},
    {u"QUADRO II", u"Controle de Quilometragem dos veículos da Entidade"},
    {u"QUADRO III", u"Controle de Abastecimento da Entidade"},
}};

} // namespace

TFrmRelatoriosAdicionais::TFrmRelatoriosAdicionais(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmRelatoriosAdicionais"_s);
    setWindowTitle(u"Relatórios Adicionais"_s);
    setFixedSize(722, 491);
    Referencia = new PainelReferencia(true, this);
    lstMunicipais = new QTreeWidget(this);
    lstMunicipais->setObjectName(u"lstMunicipais"_s);
    lstMunicipais->setRootIsDecorated(false);
    lstMunicipais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMunicipais->setHeaderLabels({u"IMPRESSÃO"_s, u"DESCRIÇÃO"_s});
    lstMunicipais->header()->setSectionsClickable(false);
    lstMunicipais->setColumnWidth(0, 100);
    lstMunicipais->setColumnWidth(1, 600);
    for (const auto &[quadro, descricao] : itensQuadros)
        lstMunicipais->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf16(quadro), QString::fromUtf16(descricao)}));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Referencia);
    coluna->addWidget(lstMunicipais, 1);

    Visualiza = [this](report::Document documento) { report::PreviewDialog::preview(std::move(documento), this); };
    const auto clique = [this](QTreeWidgetItem *item) {
        Protegido([this, item] { lstMunicipaisClick(lstMunicipais->indexOfTopLevelItem(item)); });
    };
    connect(lstMunicipais, &QTreeWidget::itemClicked, this, clique);
    connect(lstMunicipais, &QTreeWidget::itemActivated, this, clique);
}

TFrmRelatoriosAdicionais::~TFrmRelatoriosAdicionais() = default;

void TFrmRelatoriosAdicionais::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Protegido([this] { Referencia->PreencheEntidades(LeEmpresas(conexao())); });
}

void TFrmRelatoriosAdicionais::lstMunicipaisClick(int posicao)
{
    const ReferenciaTela referencia = Referencia->Referencia(0);
    FiltroQuadros filtro;
    if (referencia.dataIni.isValid() && referencia.dataFim.isValid()) {
        filtro.dtIni = referencia.dataIni;
        filtro.dtFim = referencia.dataFim;
    } else if (referencia.mes == 0) {
        Mensagem(u"Informe o mês de referência ou o período!"_s, ui::MessageKind::Warning);
        Referencia->CBMES->setFocus();
        return;
    }
    filtro.mes = referencia.mes;
    filtro.empresa = Referencia->Empresa();

    TfrmAguardeVista aguarde(this);
    aguarde.lblCaption->setText(u"Aguarde Gerando Impressão..."_s);
    aguarde.show();
    if (posicao < 0 || posicao >= int(itensQuadros.size()))
        return;
    TDMQuadro modulo(Quadro(posicao), conexao());
    modulo.Visualiza = Visualiza;
    modulo.Imprimir(filtro);
}

fb::Connection &TFrmRelatoriosAdicionais::conexao()
{
    return m_conexao ? *m_conexao : dm->Conexao.Conexao();
}

namespace {

const FabricaTelas::Registro registroAdicionais(u"TFrmRelatoriosAdicionais"_s, [](QWidget *principal) {
    return new TFrmRelatoriosAdicionais(principal);
});

} // namespace
