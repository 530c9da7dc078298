#include "registers/frame/EscComPendencias.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "core/errors/Aplicacao.h"
#include "core/errors/SinaisTermino.h"
#include "core/forms/TFrmFundo.h"
#include "platform/data/DataSet.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

/// A register screen over one row; Esc reaches it from its grid's place.
class Cadastro : public QDialog {
public:
    explicit Cadastro(QWidget *principal = nullptr) : QDialog(principal)
    {
        dados.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 8));
        dados.createDataSet();
        dados.appendRecord({fb::Value(u"1001"_qs)});
        dados.mergeChangeLog();
        auto *layout = new QVBoxLayout(this);
        campo = new QLineEdit(this);
        layout->addWidget(campo);
        voltar = new QPushButton(u"&Voltar"_qs, this);
        layout->addWidget(voltar);
        connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
        PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(dados); });
    }
    void altera()
    {
        dados.edit();
        dados.fieldByName(u"COD_TCE"_qs).setAsString(u"1214"_qs);
        dados.post();
    }

    data::DataSet dados;
    QLineEdit *campo = nullptr;
    QPushButton *voltar = nullptr;
};

/// The register shown on its own, with the UI seam that answers for the user.
struct Tela {
    Tela()
    {
        dialogo.show();
        campo->setFocus();
    }
    void altera() { dialogo.altera(); }

    testsupport::ScriptedInteraction interacao;
    Cadastro dialogo;
    data::DataSet &dados = dialogo.dados;
    QLineEdit *campo = dialogo.campo;
    QPushButton *voltar = dialogo.voltar;
};

/// One way out of a register and what it does with pending changes.
struct Caso {
    bool altera;
    std::optional<ui::Answer> resposta; ///< none: no question expected
    bool fechada;
};

/// Nothing pending closes without a word; pending changes ask, and only Yes closes.
const Caso casosPergunta[] = {
    {false, std::nullopt, true},
    {true, ui::Answer::No, false},
    {true, ui::Answer::Yes, true},
};

void confereSaida(const Tela &t, const Caso &caso)
{
    if (caso.resposta) {
        ASSERT_EQ(t.interacao.messages.size(), 1u);
        EXPECT_EQ(t.interacao.messages[0].kind, ui::MessageKind::Confirmation);
        EXPECT_EQ(t.interacao.messages[0].text, u"Deseja Realmente Sair sem Salvar as Alterações?"_qs);
        EXPECT_EQ(t.interacao.messages[0].buttons, ui::Buttons::YesNoDefaultNo) << "Enter keeps the changes";
    } else {
        EXPECT_TRUE(t.interacao.messages.empty());
    }
    EXPECT_EQ(t.dialogo.isVisible(), !caso.fechada);
    EXPECT_EQ(t.dados.changeCount() > 0, caso.altera) << "the question itself discards nothing";
}

/// Leaves a register by `sai` in each case of casosPergunta.
void saiEmCadaCaso(const std::function<void(Tela &, const Caso &)> &sai)
{
    for (const Caso &caso : casosPergunta) {
        Tela t;
        if (caso.altera)
            t.altera();
        if (caso.resposta)
            t.interacao.answers.push_back(*caso.resposta);
        sai(t, caso);
        confereSaida(t, caso);
    }
}

} // namespace

TEST(PerguntaAntesDeDescartar, escWithPendingChangesAsksAndOnlyYesCloses)
{
    saiEmCadaCaso([](Tela &t, const Caso &) { QTest::keyClick(t.campo, Qt::Key_Escape); });
}

// The title bar's close button and the window manager's close key send the
// window a close request; No keeps the register open with its edits.
TEST(PerguntaAntesDeDescartar, closingTheWindowWithPendingChangesAsksAndOnlyYesCloses)
{
    saiEmCadaCaso([](Tela &t, const Caso &caso) { EXPECT_EQ(t.dialogo.close(), caso.fechada); });
}

TEST(PerguntaAntesDeDescartar, theScreensOwnWayBackDropsTheChangesWithoutAsking)
{
    Tela t;
    t.altera();
    t.voltar->click();
    EXPECT_TRUE(t.interacao.messages.empty());
    EXPECT_FALSE(t.dialogo.isVisible());
    EXPECT_EQ(t.dialogo.result(), int(QDialog::Rejected));
}

/// The main window with the payroll-group register opened over it by its
/// command; the seam answers for the user.
struct PrincipalComRegistro {
    PrincipalComRegistro() : janela(dependencias())
    {
        janela.show(); // also takes the termination signals
    }
    DependenciasPrincipal dependencias()
    {
        fabrica.Registra(u"TFrmTipoFolha"_qs, [this](QWidget *principal) {
            registro = new Cadastro(principal);
            return registro;
        });
        DependenciasPrincipal d;
        d.fabrica = &fabrica;
        d.aoDestruir = [] {};
        d.criaModulos = [] {};
        return d;
    }
    /// Opens the register, runs `enquantoAberto` while it is shown, then
    /// leaves it by "&Voltar" if it is still open.
    void abreRegistro(const std::function<void()> &enquantoAberto)
    {
        interacao.onDialog = [&](QDialog &dialogo) {
            if (qobject_cast<TFrmFundo *>(&dialogo))
                return dialogo.exec();
            dialogo.show();
            enquantoAberto();
            if (dialogo.isVisible())
                dialogo.reject();
            return dialogo.result();
        };
        janela.Executa(u"SpeedButton3"_qs);
    }

    testsupport::ScriptedInteraction interacao;
    FabricaTelas fabrica;
    Cadastro *registro = nullptr;
    TFrmPrincipalPB2019 janela;
};

// The main window closing while a register is open over it closes the
// register first, as its own close would: No keeps both open.
TEST(PerguntaAntesDeDescartar, closingTheMainWindowAsksTheOpenRegisterFirst)
{
    for (const Caso &caso : casosPergunta) {
        PrincipalComRegistro p;
        bool principalFechou = false;
        bool registroAberto = false;
        p.abreRegistro([&] {
            if (caso.altera)
                p.registro->altera();
            if (caso.resposta)
                p.interacao.answers.push_back(*caso.resposta);
            principalFechou = p.janela.close();
            registroAberto = p.registro->isVisible();
        });
        EXPECT_EQ(principalFechou, caso.fechada);
        EXPECT_EQ(registroAberto, !caso.fechada);
        EXPECT_EQ(p.janela.isVisible(), !caso.fechada);
        EXPECT_EQ(p.interacao.messages.size(), caso.resposta ? 1u : 0u);
    }
}

// A termination signal (the session ending, a kill) must end the program
// within a second: nobody may be left to answer the question.
TEST(PerguntaAntesDeDescartar, aTerminationSignalClosesTheMainWindowWithoutAsking)
{
    PrincipalComRegistro p;
    p.abreRegistro([&] {
        p.registro->altera();
        std::raise(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.janela.isVisible(); }, 5000)) << "closed within the wait";
    });
    EXPECT_FALSE(p.janela.isVisible());
    EXPECT_TRUE(p.interacao.messages.empty());
    EsqueceTerminoSinalizado();
    EsqueceTerminoPedido();
    InstalaSinaisTermino();
}

TEST(PerguntaAntesDeDescartar, aRowStillBeingEditedCountsAsPending)
{
    Tela t;
    t.dados.edit();
    t.interacao.answers.push_back(ui::Answer::No);
    QTest::keyClick(t.campo, Qt::Key_Escape);
    EXPECT_EQ(t.interacao.messages.size(), 1u);
    EXPECT_TRUE(t.dialogo.isVisible());
}

TEST(PerguntaAntesDeDescartar, inEditModeEscPressesTheEnabledCancelInsteadOfClosing)
{
    testsupport::ScriptedInteraction interacao;
    data::DataSet dados;
    dados.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 10));
    dados.createDataSet();
    QDialog dialogo;
    auto *campo = new QLineEdit(&dialogo);
    auto *cancelar = new QPushButton(u"&Cancelar"_qs, &dialogo);
    int cancelamentos = 0;
    QObject::connect(cancelar, &QPushButton::clicked, [&] {
        ++cancelamentos;
        dados.cancel();
    });
    PerguntaAntesDeDescartar(dialogo, [&dados] { return HaPendencias(dados); }, cancelar);
    dialogo.show();
    dados.append();
    interacao.answers = {ui::Answer::Yes};
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_TRUE(dialogo.isVisible()) << "back to browsing, not closed";
    cancelar->setEnabled(false); // browse mode: the way back is closing
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(interacao.messages.size(), 1u) << "nothing pending any more";
    EXPECT_FALSE(dialogo.isVisible());
}
