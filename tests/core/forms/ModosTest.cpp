/*
 * Tests ModoConsulta and ModoEdicao, which switch a form between browsing and editing. Cadastro
 * holds one control of each kind the switch handles. Its buttons are named after their captions,
 * so the mode functions see names such as BitOk and BitSair. The main test flips the mode three
 * times and checks each control's enabled state, its background colour and the read-only property.
 * Two further tests cover a null form and a date edit whose button keeps its own setting.
 */
#include "core/forms/Modos.h"
#include "core/dates/TEvBtnDateEdit.h"
#include "core/dates/TEvDateEdit.h"
#include "core/forms/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// A register screen with one control of each kind the mode switch knows.
class Cadastro : public QDialog {
public:
    Cadastro()
    {
        codigo->setObjectName(QStringLiteral("DbEdit1"));
        fixo->setObjectName(QStringLiteral("cbFixo"));
        // The combo tagged with TagPadrao must stay enabled in both modes.
        DefineTag(fixo, TagPadrao);
        // The dataAware flag marks this combo as bound to data; besides being disabled in browse
        // mode, it is expected to get readOnly set.
        dados->setProperty("dataAware", true);
        dados->setEditable(true);
        for (QPushButton *b : {ok, cancelar, pasta, inserir, sair}) {
            b->setParent(this);
            // Object names equal the captions, and these names are what the mode switch sees for
            // each button.
            b->setObjectName(b->text());
        }
    }

    QLineEdit *codigo = new QLineEdit(this);
    QPlainTextEdit *memo = new QPlainTextEdit(this);
    QComboBox *tipo = new QComboBox(this);
    QComboBox *fixo = new QComboBox(this);
    QComboBox *dados = new QComboBox(this);
    QCheckBox *marca = new QCheckBox(this);
    QToolButton *rapido = new QToolButton(this);
    QPushButton *ok = new QPushButton(QStringLiteral("BitOk"));
    QPushButton *cancelar = new QPushButton(QStringLiteral("btncancelar"));
    QPushButton *pasta = new QPushButton(QStringLiteral("BtnPasta1"));
    QPushButton *inserir = new QPushButton(QStringLiteral("BitInserir"));
    QPushButton *sair = new QPushButton(QStringLiteral("BitSair"));
};

// Background expected on inputs while browsing; in edit mode they go back to the palette's Base
// colour.
const QColor cinza(232, 232, 232);

TEST(Modos, consultaDesligaEntradasEConfirmacaoEEdicaoFazOContrario)
{
    Cadastro tela;
    const QColor janela = QPalette().color(QPalette::Base);
    // Going browse, edit, browse tests both directions and shows that switching back undoes edit
    // mode.
    for (const bool edicao : {false, true, false}) {
        SCOPED_TRACE(edicao ? "edicao" : "consulta");
        edicao ? ModoEdicao(&tela) : ModoConsulta(&tela);
        for (QWidget *entrada : std::initializer_list<QWidget *>{tela.codigo, tela.memo, tela.tipo, tela.dados}) {
            EXPECT_EQ(entrada->isEnabled(), edicao);
            EXPECT_EQ(entrada->palette().color(QPalette::Base), edicao ? janela : cinza);
        }
        EXPECT_EQ(tela.dados->property("readOnly").toBool(), !edicao);
        for (QWidget *w : std::initializer_list<QWidget *>{tela.marca, tela.rapido, tela.ok, tela.cancelar, tela.pasta})
            EXPECT_EQ(w->isEnabled(), edicao) << w->objectName().toStdString();
        // Insert and exit buttons work the other way round: enabled while browsing, disabled while
        // editing.
        for (QWidget *w : std::initializer_list<QWidget *>{tela.inserir, tela.sair})
            EXPECT_EQ(w->isEnabled(), !edicao) << w->objectName().toStdString();
        EXPECT_TRUE(tela.fixo->isEnabled()) << "tag 99 keeps its state";
    }
}

TEST(Modos, semFormularioNaoFazNada)
{
    ModoConsulta(nullptr);
    ModoEdicao(nullptr);
    SUCCEED();
}

TEST(Modos, oBotaoDoCalendarioSegueODonoENaoOModo)
{
    QDialog tela;
    auto *data = new TEvDateEdit(&tela);
    data->setShowButton(true);
    // Edit mode enables the date edit itself, but the button switched off here through
    // setEnabledBtn must stay off.
    data->setEnabledBtn(false);
    ModoEdicao(&tela);
    EXPECT_TRUE(data->isEnabled());
    EXPECT_FALSE(data->button()->isEnabled()) << "the edit's own setting for its button stands";
}

} // namespace
