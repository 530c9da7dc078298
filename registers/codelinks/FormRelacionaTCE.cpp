/*
 * Builds and wires the dialog of a code-relating register from a DefinicaoRelacionaTCE. The dialog
 * owns its TDM_RelacionaTCE, and all data work goes through it. The constructor lays out the
 * widgets first (montaTela) and then connects the model, delegate, keys and panel to the grid
 * (ligaGrade). The data is opened only on the first show, so the rows are read when the dialog
 * appears, not when it is created. Save, help and cancel each run inside Protegido.
 */
#include "registers/codelinks/FormRelacionaTCE.h"

#include "core/errors/Aplicacao.h"
#include "registers/codelinks/ModeloRelacionaTCE.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/CorCodigoTCE.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PainelDescricaoTCE.h"
#include "registers/frame/PrimeiraExibicao.h"
#include "registers/frame/TeclasGradeCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

FormRelacionaTCE::FormRelacionaTCE(const DefinicaoRelacionaTCE &definicao, QWidget *parent)
    : QDialog(parent), m_dm(std::make_unique<TDM_RelacionaTCE>(definicao))
{
    setObjectName(definicao.nomeTela);
    setWindowTitle(definicao.legenda);
    resize(860, 560);
    montaTela();
    ligaGrade();
    // The predicate is asked each time a discard is about to happen, so it reflects the pending
    // changes in cds at that moment.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm->cds); });
    // _Show must run before the panel update: it opens the rows and loads the court table that the
    // panel's description comes from.
    AoMostrarPrimeiraVez(*this, [this] {
        m_dm->_Show();
        grade->setFocus();
        painelTCE->Atualiza();
    });
}

FormRelacionaTCE::~FormRelacionaTCE() = default;

void FormRelacionaTCE::montaTela()
{
    QLabel *titulo = CriaTituloCadastro(m_dm->definicao.titulo, this);
    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    // The panel takes m_dm->tabelaTCE, so m_dm has to exist already; it is built in the
    // initialiser list.
    painelTCE = new PainelDescricaoTCE(m_dm->tabelaTCE, this);

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    dicas->addStretch();
    dicas->addWidget(new QLabel(QStringLiteral(u"Setas de Direção = Navegação"), this));

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    // Turning autoDefault off on all three buttons keeps Enter in the grid from pressing a dialog
    // button. Help is skipped in the loop's add because it was already placed left of the stretch;
    // Salvar and Voltar go to the right.
    for (QPushButton *botao : {btnAjuda, btnSalvar, btnVoltar}) {
        botao->setAutoDefault(false);
        if (botao != btnAjuda)
            botoes->addWidget(botao);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grade, 1);
    layout->addWidget(painelTCE);
    layout->addLayout(dicas);
    layout->addLayout(botoes);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { Protegido([this] { m_dm->_Salvar(); }); });
    // Voltar goes through the reject override, so leaving discards the pending changes the same
    // way Esc does.
    connect(btnVoltar, &QPushButton::clicked, this, &FormRelacionaTCE::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [this] {
        if (m_dm->definicao.ajuda)
            Protegido([this] { AbreAjudaCadastro(*m_dm->definicao.ajuda); });
    });
}

void FormRelacionaTCE::ligaGrade()
{
    const DefinicaoRelacionaTCE &definicao = m_dm->definicao;
    // Every edit to column 0 goes through the module's width check before it reaches the row.
    m_modelo = new ModeloRelacionaTCE(
        m_dm->cds, [this](const QString &codigo) { return m_dm->AceitaCodigo(codigo); }, this);
    m_modelo->setColumns(definicao.colunas);
    PreparaGradeCadastro(*grade, *m_modelo);
    QFont destaque = grade->font();
    destaque.setBold(true);
    destaque.setUnderline(true);
    // Only the first title, the court code's, gets the bold, underlined font.
    for (int i = 0; i < definicao.titulos.size(); ++i)
        m_modelo->setTitulo(i, definicao.titulos.at(i), i == 0 ? std::optional<QFont>(destaque) : std::nullopt);
    grade->horizontalHeader()->setDefaultSectionSize(110);

    auto *delegado = new DelegadoGradeCadastro(PaletaCadastro::Padrao(), grade);
    // Column 0 and the court table tell the delegate which cell to colour and which table to look
    // the code up in.
    LigaCorCodigoTCE(*delegado, m_dm->cds, definicao.campoTCE, 0, m_dm->tabelaTCE);
    grade->setItemDelegate(delegado);

    auto *teclas = new TeclasGradeCadastro(*grade);
    // After the pick list closes, the panel is refreshed and the viewport repainted so that the
    // new code's description and colour show at once.
    teclas->aoF2 = [this] {
        m_dm->_AbrirLista(this);
        painelTCE->Atualiza();
        grade->viewport()->update();
    };
    painelTCE->Acompanha(*grade, [this] { return m_dm->CodigoAtual(); });
}

void FormRelacionaTCE::reject()
{
    // Pending changes are cancelled, and the dataset closed, before the dialog itself closes.
    Protegido([this] { m_dm->_Cancelar(); });
    QDialog::reject();
}
