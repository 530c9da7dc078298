/*
 * Builds the entry dialog: one radio item per listing kind in two columns, a close button, and the
 * data module's AbreListagem callback, which runs a listing form as a modal dialog. A click
 * reaches RgOpcoesClick through the button group with the kind's index as its id. RgOpcoesClick
 * opens the listing, paints the item and unchecks it. The dialog is also registered with the
 * screen factory under its class name.
 */
#include "sagres_query/screens/TFrmConsultaSagres.h"

#include "core/errors/Aplicacao.h"
#include "core/app/FabricaTelas.h"
#include "platform/ui/Interaction.h"
#include "sagres_query/screens/PainelTitulo.h"
#include "sagres_query/screens/TFrmSAGRES_Listagem.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmConsultaSagres::TFrmConsultaSagres(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TFrmConsultaSagres"_s);
    setWindowTitle(u"Consulta a base de dados do SAGRES"_s);
    // The size the dialog was drawn for; it grows where this system's font
    // needs more room, so no item is cut.
    resize(438, 288);
    auto *caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(PainelTitulo(u" Consulta aos Arquivos enviados ao Tribunal"_s));

    RgOpcoes = new QGroupBox(u"Listagens"_s);
    RgOpcoes->setObjectName(u"RgOpcoes"_s);
    auto *grade = new QGridLayout(RgOpcoes);
    grade->setVerticalSpacing(2);
    m_grupo = new QButtonGroup(this);
    // The group is not exclusive and the items are not auto-exclusive, so the code can uncheck the
    // clicked item; an exclusive group would keep one item checked.
    m_grupo->setExclusive(false);
    const std::vector<TipoListagem> &tipos = TiposListagem();
    // Rounds up: with 17 kinds porColuna is 9, so indices 0 to 8 fill rows 0 to 8 of column 0 and
    // indices 9 to 16 fill rows 0 to 7 of column 1.
    const int porColuna = int(tipos.size() + 1) / 2;
    for (const TipoListagem &tipo : tipos) {
        auto *item = new QRadioButton(tipo.item);
        item->setObjectName(u"RgOpcoes%1"_s.arg(tipo.indice));
        item->setAutoExclusive(false);
        Itens.push_back(item);
        m_grupo->addButton(item, tipo.indice);
        grade->addWidget(item, tipo.indice % porColuna, tipo.indice / porColuna);
    }
    caixa->addWidget(RgOpcoes, 1);
    // The click runs inside Protegido, so an exception rethrown by RgOpcoesClick goes to it and
    // does not escape the signal.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int indice) { Protegido([&] { RgOpcoesClick(indice); }); });

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(6, 0, 6, 6);
    BitSair = new QPushButton(u"&Fechar"_s);
    BitSair->setObjectName(u"BitSair"_s);
    barra->addStretch(1);
    barra->addWidget(BitSair);
    caixa->addLayout(barra);
    connect(BitSair, &QPushButton::clicked, this, &QDialog::reject);

    m_modulo.AbreListagem = [this](const TipoListagem &tipo) {
        // The listing form lives on this lambda's stack and is destroyed as soon as its modal run
        // returns.
        TFrmSAGRES_Listagem listagem(tipo, this);
        ui::Interaction::current().execDialog(listagem);
    };
}

void TFrmConsultaSagres::RgOpcoesClick(int indice)
{
    // The choice is cleared whatever the listing does, so the item can be chosen again.
    const auto limpa = [&] {
        // The id comes from the group, but an index outside Itens simply has nothing to clear.
        if (indice >= 0 && indice < int(Itens.size()))
            Itens[std::size_t(indice)]->setChecked(false);
    };
    try {
        m_modulo._Imprimir(indice);
    } catch (...) {
        limpa();
        // The item is unchecked before the rethrow, so a failed listing leaves no item checked and
        // no yellow mark.
        throw;
    }
    // Only a listing that returned without throwing marks its item.
    if (indice >= 0 && indice < int(Itens.size()))
        // $00FFFF: yellow, for each listing already opened from this dialog.
        Itens[std::size_t(indice)]->setStyleSheet(u"QRadioButton { background-color: #FFFF00; }"_s);
    limpa();
}

namespace {

// A static object, built when the program loads, that lets the factory create this dialog by name
// with the main window as its parent.
const FabricaTelas::Registro registroConsulta(u"TFrmConsultaSagres"_s,
                                              [](QWidget *principal) { return new TFrmConsultaSagres(principal); });

} // namespace
