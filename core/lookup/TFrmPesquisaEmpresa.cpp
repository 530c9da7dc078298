/*
 * A fixed pick list of every TABEMPRESA row, ordered by name, shown in a read-only grid with three
 * of the four fields. The dataset's field definitions are declared up front, and the query opens
 * the first time the dialog is shown. The caller reads the chosen row from cdsLocEmpresa after the
 * dialog ends with 1.
 */
#include "core/lookup/TFrmPesquisaEmpresa.h"

#include "core/errors/Aplicacao.h"
#include "core/db/Tdm.h"
#include "core/lookup/ModeloGradePesquisa.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QString TFrmPesquisaEmpresa::SqlLocEmpresa =
    QStringLiteral("select EMPRESA, NOME, CODAUDESP, TIPO\r\nfrom TABEMPRESA \r\norder by NOME");

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent) : TFrmPesquisaEmpresa(dm->Conexao, parent) {}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(TConexao &conexao, QWidget *parent)
    : QDialog(parent), m_provider(conexao, SqlLocEmpresa), cdsLocEmpresa(QStringLiteral("cdsLocEmpresa"))
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(560, 380);

    cdsLocEmpresa.setProvider(&m_provider);
    // TIPO is defined and fetched but has no grid column; only the three fields given to
    // setColumns are shown.
    cdsLocEmpresa.addField(data::FieldDef(QStringLiteral("EMPRESA"), data::FieldType::Integer).setRequired());
    cdsLocEmpresa.addField(data::FieldDef(QStringLiteral("NOME"), data::FieldType::String, 80).setRequired());
    cdsLocEmpresa.addField(data::FieldDef(QStringLiteral("CODAUDESP"), data::FieldType::Integer));
    cdsLocEmpresa.addField(data::FieldDef(QStringLiteral("TIPO"), data::FieldType::Integer));

    m_modelo = std::make_unique<ModeloGradePesquisa>(cdsLocEmpresa);
    m_modelo->setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP")});
    // Only the third column, CODAUDESP, gets a title of its own, centred in bold underlined Arial;
    // the other columns keep the base model's headers.
    QFont sagres(QStringLiteral("Arial"));
    sagres.setBold(true);
    sagres.setUnderline(true);
    m_modelo->setTitulo(2, QStringLiteral("SAGRES"), sagres, Qt::AlignCenter);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PreparaGradePesquisa(*DBGrid1, *m_modelo);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Ok is the default button, so Enter in the grid ends the dialog with 1. Voltar is kept from
    // becoming the default when it takes focus.
    btnOk->setDefault(true);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnVoltar, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::reject);
    connect(DBGrid1, &QTableView::doubleClicked, btnOk, &QPushButton::click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() = default;


void TFrmPesquisaEmpresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Protegido([this] {
        // Because of the isActive check, the query opens only once, so showing the dialog again
        // keeps the rows and the current position.
        if (!cdsLocEmpresa.isActive())
            cdsLocEmpresa.open();
    });
}
