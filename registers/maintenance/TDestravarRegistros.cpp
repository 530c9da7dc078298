/*
 * Builds the unlock dialog: three radio buttons for today, one day back or two days back, plus the
 * unlock and back buttons. The unlock click passes the checked radio id to the owned
 * TDM_Destravar. A static registration lets FabricaTelas create the dialog by name.
 */
#include "registers/maintenance/TDestravarRegistros.h"

#include "core/app/FabricaTelas.h"
#include "core/errors/Aplicacao.h"
#include "registers/frame/GradeCadastro.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDestravarRegistros::TDestravarRegistros(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DestravarRegistros"));
    setWindowTitle(QStringLiteral("Destravar Registros"));
    resize(420, 260);
    auto *opcoes = new QGroupBox(this);
    auto *linhas = new QVBoxLayout(opcoes);
    RgDestravar = new QButtonGroup(this);
    const QString dias[] = {QStringLiteral("Hoje"), QStringLiteral("1 dia anterior"),
                            QStringLiteral("2 dias anteriores")};
    for (int i = 0; i < 3; ++i) {
        auto *opcao = new QRadioButton(dias[i], opcoes);
        // Button ids 0, 1 and 2 are the indices DiaDestravado expects, in the same order as the
        // labels.
        RgDestravar->addButton(opcao, i);
        linhas->addWidget(opcao);
    }
    RgDestravar->button(0)->setChecked(true);

    BtnDestravar = new QPushButton(QStringLiteral("&Destravar"), this);
    BtnCancel = new QPushButton(QStringLiteral("Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *botao : {BtnDestravar, BtnCancel}) {
        // With autoDefault off, Enter does not press either button.
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaTituloCadastro(QStringLiteral("  Retirar Trava dos Registros"), this));
    layout->addWidget(opcoes);
    layout->addStretch();
    layout->addLayout(botoes);
    connect(BtnDestravar, &QPushButton::clicked, this,
            [this] { Protegido([this] { m_dm._Destravar(RgDestravar->checkedId()); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

// Built during static initialization, this registers a maker keyed by the class name that creates
// the dialog under the given main window.
const FabricaTelas::Registro registro(QStringLiteral("TDestravarRegistros"),
                                      [](QWidget *principal) { return new TDestravarRegistros(principal); });

} // namespace
