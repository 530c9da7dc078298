#include "registers/frame/EscComPendencias.h"

#include "platform/data/DataSet.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

/// A register screen over one row; Esc reaches it from its grid's place.
struct Tela {
    Tela()
    {
        dados.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 8));
        dados.createDataSet();
        dados.appendRecord({fb::Value(u"1001"_qs)});
        dados.mergeChangeLog();
        auto *layout = new QVBoxLayout(&dialogo);
        campo = new QLineEdit(&dialogo);
        layout->addWidget(campo);
        PerguntaAntesDeDescartar(dialogo, [this] { return HaPendencias(dados); });
        dialogo.show();
        campo->setFocus();
    }
    void altera()
    {
        dados.edit();
        dados.fieldByName(u"COD_TCE"_qs).setAsString(u"1214"_qs);
        dados.post();
    }

    testsupport::ScriptedInteraction interacao;
    data::DataSet dados;
    QDialog dialogo;
    QLineEdit *campo = nullptr;
};

} // namespace

TEST(PerguntaAntesDeDescartar, escWithPendingChangesAsksAndOnlyYesCloses)
{
    struct Caso {
        bool altera;
        std::optional<ui::Answer> resposta; ///< none: no question expected
        bool fechada;
    };
    const Caso casos[] = {
        {false, std::nullopt, true},
        {true, ui::Answer::No, false},
        {true, ui::Answer::Yes, true},
    };
    for (const Caso &caso : casos) {
        Tela t;
        if (caso.altera)
            t.altera();
        if (caso.resposta)
            t.interacao.answers.push_back(*caso.resposta);
        QTest::keyClick(t.campo, Qt::Key_Escape);
        if (caso.resposta) {
            ASSERT_EQ(t.interacao.messages.size(), 1u);
            EXPECT_EQ(t.interacao.messages[0].kind, ui::MessageKind::Confirmation);
            EXPECT_EQ(t.interacao.messages[0].text, u"Deseja Realmente Sair sem Salvar as Alterações?"_qs);
        } else {
            EXPECT_TRUE(t.interacao.messages.empty());
        }
        EXPECT_EQ(t.dialogo.isVisible(), !caso.fechada);
        EXPECT_EQ(t.dados.changeCount() > 0, caso.altera) << "Esc itself discards nothing";
    }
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
