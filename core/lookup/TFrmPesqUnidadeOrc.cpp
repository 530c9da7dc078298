/*
 * A search dialog over TABEMPRESA. MontaPesquisa turns the chosen option and the typed text into
 * SQL plus bound parameters, and Pesquisar reopens the dialog's own dataset with them.
 * copiaRegistro copies the current row's EMPRESA and NOME into public fields whenever the grid's
 * row changes. The grid, the navigation buttons and the Enter key all act on that one dataset; OK
 * ends the dialog with 1, and Voltar or Esc end it with 2. Database work started from signals is
 * wrapped in Protegido.
 */
#include "core/lookup/TFrmPesqUnidadeOrc.h"

#include "core/errors/Aplicacao.h"
#include "core/db/Tdm.h"
#include "core/forms/Grades.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "core/lookup/ParametroLike.h"
#include "core/helpers/Utilitarios.h"
#include "platform/text/Conversion.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// This text is both the provider's query and the unfiltered search; conditions are appended after
// its trailing space.
const QString sqlPesquisa = QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA ");

/// The name condition of the search, as the shared search-condition builder
/// writes it but with each pattern bound: the text is split at ";", the
/// first part is a "starts with" pattern, every further part a "contains"
/// one, joined by AND.
QString condicaoNome(const QString &texto, std::vector<std::pair<QString, fb::Value>> &parametros)
{
    // For example, "SILVA; JOSE" splits into "SILVA" and " JOSE". The first part is trimmed and
    // bound as NOME1 = "SILVA%", while the last keeps its space and becomes NOME2 = "% JOSE%", and
    // the two conditions are joined with AND.
    const QStringList partes = texto.split(QLatin1Char(';'));
    QStringList condicoes;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // A part a ";" ends is trimmed; the last is taken as typed.
        const QString parte = Maiusculas(i + 1 < partes.size() ? partes[i].trimmed() : partes[i]);
        // Parameter names are numbered from 1, one per part, so they stay unique within one query.
        const QString nome = QStringLiteral("NOME%1").arg(i + 1);
        parametros.emplace_back(nome, fb::Value(i == 0 ? parte + QLatin1Char('%')
                                                        : QLatin1Char('%') + parte + QLatin1Char('%')));
        condicoes << QStringLiteral(" (Upper(NOME) like ") + ParametroLike(nome) + QLatin1Char(')');
    }
    return condicoes.join(QStringLiteral(" AND "));
}

QPushButton *botao(QWidget *parent, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    // With autoDefault off, no button becomes the dialog's default on focus, so eventFilter alone
    // decides what Enter does.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmPesqUnidadeOrc::Pesquisa TFrmPesqUnidadeOrc::MontaPesquisa(Opcao opcao, const QString &texto)
{
    Pesquisa pesquisa;
    QString condicao;
    // A blank text, including one made only of spaces, adds no WHERE and leaves parametros empty,
    // so every entity is listed.
    if (!texto.trimmed().isEmpty()) {
        switch (opcao) {
        case Opcao::Codigo:
            // A code that is not a whole number throws here, before Pesquisar touches the dataset.
            pesquisa.parametros.emplace_back(QStringLiteral("EMPRESA"), fb::Value(text::toInteger(texto.trimmed())));
            condicao = QStringLiteral(" WHERE EMPRESA = :EMPRESA");
            break;
        case Opcao::ComecaCom:
            condicao = QStringLiteral(" WHERE ") + condicaoNome(texto, pesquisa.parametros) + QLatin1Char(' ');
            break;
        case Opcao::Contem:
            // The leading ";" leaves an empty first part, so every real part is a "contains".
            condicao = QStringLiteral(" WHERE ") + condicaoNome(QLatin1Char(';') + texto, pesquisa.parametros)
                       + QLatin1Char(' ');
            break;
        }
    }
    pesquisa.sql = sqlPesquisa + condicao;
    return pesquisa;
}

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget *parent) : TFrmPesqUnidadeOrc(dm->Conexao, parent) {}

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(TConexao &conexao, QWidget *parent)
    : QDialog(parent), m_provider(conexao, sqlPesquisa), cdsEntidades(QStringLiteral("cdsEntidades"))
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    setWindowTitle(QStringLiteral("Pesquisa Entidade Contábil"));
    resize(600, 420);
    cdsEntidades.setProvider(&m_provider);
    // m_modelo is declared after cdsEntidades, so it is destroyed first and never outlives the
    // dataset it reads.
    m_modelo = std::make_unique<ModeloGradePesquisa>(cdsEntidades);
    m_modelo->setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME")});
    m_modelo->setTitulo(0, QStringLiteral("ENTIDADE"));
    m_modelo->setTitulo(1, QStringLiteral("DESCRIÇÃO DA ENTIDADE"));
    montaTela();
    // The initial open lists every entity with the unfiltered query, inside Protegido like the
    // later database calls.
    Protegido([this] { cdsEntidades.open(); });
}

TFrmPesqUnidadeOrc::~TFrmPesqUnidadeOrc() = default;


void TFrmPesqUnidadeOrc::montaTela()
{
    rgOpcoes = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    Opcoes = new QButtonGroup(this);
    auto *opcoes = new QHBoxLayout(rgOpcoes);
    const QString rotulos[] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                               QStringLiteral("&3- Contém")};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(rotulos[i], rgOpcoes);
        // The button ids 1 to 3 equal the Opcao values, which lets Pesquisar convert checkedId
        // straight to Opcao.
        Opcoes->addButton(radio, i + 1);
        opcoes->addWidget(radio);
    }
    // "Começa com" is the option checked when the dialog opens.
    Opcoes->button(int(Opcao::ComecaCom))->setChecked(true);

    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    QPalette infoTip = edPesquisa->palette();
    infoTip.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    edPesquisa->setPalette(infoTip);
    // The edit and the grid both pass their keys through eventFilter, which maps Enter to
    // Pesquisar or OK.
    edPesquisa->installEventFilter(this);
    btnPesquisar = botao(this, QStringLiteral("&Pesquisar"), QStringLiteral("btnPesquisar"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PreparaGradePesquisa(*DBGrid1, *m_modelo);
    DBGrid1->installEventFilter(this);

    btnPrimeiro = botao(this, QStringLiteral("|<"), QStringLiteral("btnPrimeiro"));
    btnAnterior = botao(this, QStringLiteral("<"), QStringLiteral("btnAnterior"));
    btnProximo = botao(this, QStringLiteral(">"), QStringLiteral("btnProximo"));
    btnUltimo = botao(this, QStringLiteral(">|"), QStringLiteral("btnUltimo"));
    btnOk = botao(this, QStringLiteral("&OK"), QStringLiteral("btnOK"));
    btnVoltar = botao(this, QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"));

    connect(Opcoes, &QButtonGroup::idClicked, edPesquisa, [this] { edPesquisa->setFocus(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Protegido([this] { Pesquisar(); }); });
    // Every cursor move, from the grid or from the navigation buttons, refreshes EMPRESA and NOME.
    connect(m_modelo.get(), &data::DataSetTableModel::currentRowChanged, this, [this] { copiaRegistro(); });
    connect(DBGrid1, &QTableView::doubleClicked, btnOk, &QPushButton::click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Protegido([&] { ordenaColuna(coluna); }); });
    // Each button passes the dataset method to call, and navega ignores it while the dataset is
    // closed.
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { navega(&data::DataSet::first); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { navega(&data::DataSet::prior); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { navega(&data::DataSet::next); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { navega(&data::DataSet::last); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnVoltar, &QPushButton::clicked, this, &TFrmPesqUnidadeOrc::reject);

    auto *busca = new QHBoxLayout;
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(btnPesquisar);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgOpcoes);
    layout->addLayout(busca);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
}

void TFrmPesqUnidadeOrc::Pesquisar()
{
    // The query is built first, so a code that fails to convert throws before the current results
    // are closed.
    const Pesquisa pesquisa = MontaPesquisa(Opcao(Opcoes->checkedId()), edPesquisa->text());
    cdsEntidades.close();
    cdsEntidades.setCommandText(pesquisa.sql);
    // Parameters are replaced as a whole, so names from an earlier search, such as NOME2, are not
    // left bound.
    cdsEntidades.params().clear();
    for (const auto &[nome, valor] : pesquisa.parametros)
        cdsEntidades.params().setValue(nome, valor);
    cdsEntidades.open();
    // Called here as well, so EMPRESA and NOME match the new first row, or are emptied when
    // nothing matched, whether or not the model signals a row change.
    copiaRegistro();
    DBGrid1->setFocus();
}

void TFrmPesqUnidadeOrc::copiaRegistro()
{
    // A closed or empty dataset clears both texts, so a caller who reads them after OK with no
    // result gets empty strings.
    const bool vazio = !cdsEntidades.isActive() || cdsEntidades.isEmpty();
    EMPRESA = vazio ? QString() : cdsEntidades.fieldByName(QStringLiteral("EMPRESA")).asString();
    NOME = vazio ? QString() : cdsEntidades.fieldByName(QStringLiteral("NOME")).asString();
}

void TFrmPesqUnidadeOrc::ordenaColuna(int coluna)
{
    if (!cdsEntidades.isActive() || cdsEntidades.isEmpty())
        return;
    // A negative index means the clicked column has no dataset field, and the click is ignored.
    const int indice = m_modelo->fieldAt(coluna);
    if (indice < 0)
        return;
    const data::Field &campo = cdsEntidades.field(indice);
    // Blob and calculated fields are not sorted on.
    if (data::isBlobType(campo.dataType()) || campo.isCalculated())
        return;
    OrdenaColunaGrid(&cdsEntidades, campo.fieldName());
}

void TFrmPesqUnidadeOrc::navega(void (data::DataSet::*movimento)())
{
    if (cdsEntidades.isActive())
        (cdsEntidades.*movimento)();
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Refreshing on show and putting the focus in the edit lets the user type a search straight
    // away.
    copiaRegistro();
    edPesquisa->setFocus();
}

bool TFrmPesqUnidadeOrc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == edPesquisa || watched == DBGrid1)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == edPesquisa ? btnPesquisar : btnOk)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
