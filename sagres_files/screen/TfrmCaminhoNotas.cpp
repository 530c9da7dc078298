/*
 * A fixed-size dialog for choosing the program that opens generated files, stored as key
 * BLOCO_NOTAS of section PCEPB through ParametrosTCEPB. Each time the dialog shows, the field is
 * reloaded from the stored value. The "..." button opens a file chooser that fills the field, and
 * "Salvar" writes the field's text, shows a confirmation and closes the dialog. Both button
 * handlers run under Protegido. A namespace-scope registration lets FabricaTelas build the dialog
 * from its name.
 */
#include "sagres_files/screen/TfrmCaminhoNotas.h"

#include "core/errors/Aplicacao.h"
#include "core/app/FabricaTelas.h"
#include "core/helpers/Mensagem.h"
#include "platform/ui/Interaction.h"
#include "sagres_files/run/ParametrosTCEPB.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmCaminhoNotas"_s);
    setWindowTitle(u"Caminho do Editor de Texto"_s);
    setFixedSize(556, 165);

    auto *titulo = new QLabel(u"  Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"_s);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);

    edCaminho = new QLineEdit;
    edCaminho->setObjectName(u"edCaminho"_s);
    btnAbrir = new QPushButton(u"..."_s);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edCaminho, 1);
    linha->addWidget(btnAbrir);
    auto *grupo = new QGroupBox(u" Salvo Arquivos em: "_s);
    grupo->setLayout(linha);

    auto *explicacao = new QLabel(u"Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                                  u"para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
                                  u"Ex: C:\\windows\\notepad.exe"_s);
    btnOK = new QPushButton(u"&Salvar"_s);
    auto *base = new QHBoxLayout;
    base->addWidget(explicacao, 1);
    base->addWidget(btnOK, 0, Qt::AlignBottom);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(titulo);
    coluna->addWidget(grupo);
    coluna->addLayout(base);

    connect(btnAbrir, &QPushButton::clicked, this, [this] { Protegido([this] { btnAbrirClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Protegido([this] { btnOKClick(); }); });
}

void TfrmCaminhoNotas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The value is read on every show rather than once at construction, so an edit left unsaved
    // from an earlier showing is replaced by the stored value.
    edCaminho->setText(ParametrosTCEPB::le(ParametrosTCEPB::PCEPB, ParametrosTCEPB::BLOCO_NOTAS));
}

void TfrmCaminhoNotas::btnAbrirClick()
{
    // Programs here carry no ".exe": every file may be chosen.
    const std::optional<QString> escolhido = ui::Interaction::current().chooseFile(
        true, windowTitle(), edCaminho->text(), {u"Aplicativos (*)"_s}, this);
    // If nothing is chosen, the field keeps its previous text.
    if (escolhido)
        edCaminho->setText(*escolhido);
}

void TfrmCaminhoNotas::btnOKClick()
{
    ParametrosTCEPB::grava(ParametrosTCEPB::PCEPB, ParametrosTCEPB::BLOCO_NOTAS, edCaminho->text());
    Mensagem(u"Parâmetro Salvo Com Sucesso!"_s, ui::MessageKind::Information);
    // Result 1 equals QDialog::Accepted, so a caller checking the result sees the dialog as
    // accepted.
    done(1);
}

namespace {

// This object is built during static initialization, which registers the name "TfrmCaminhoNotas"
// with the factory before any screen asks for it.
const FabricaTelas::Registro registroEditor(u"TfrmCaminhoNotas"_s,
                                            [](QWidget *principal) { return new TfrmCaminhoNotas(principal); });

} // namespace
