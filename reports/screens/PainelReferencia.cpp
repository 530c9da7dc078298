/*
 * Builds the reference panel's three boxed groups (month list, date range and entity list) and
 * reads the user's choices back out of them. The month and entity lists keep their numeric codes
 * as item data, so Mes and Empresa read that data while NomeMes and NomeEmpresa cut the listed
 * text. Empresa reads only 0 until PreencheEntidades has filled the entity list. Referencia
 * bundles the month and both dates with the year the caller passes.
 */
#include "reports/screens/PainelReferencia.h"

#include "core/dates/TEvDateEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lays the given controls out left to right inside a titled box parented to `pai`, with tight
// margins.
QGroupBox *grupo(const QString &titulo, std::initializer_list<QWidget *> controles, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(6, 2, 6, 4);
    for (QWidget *controle : controles)
        linha->addWidget(controle);
    return caixa;
}

} // namespace

PainelReferencia::PainelReferencia(bool itemEmBranco, QWidget *parent) : QWidget(parent)
{
    CBMES = new QComboBox(this);
    CBMES->setObjectName(u"CBMES"_s);
    // Thirteen rows, so the blank item and the twelve months all show without scrolling.
    CBMES->setMaxVisibleItems(13);
    if (itemEmBranco)
        CBMES->addItem(QString(), 0);
    for (int mes = 1; mes <= 12; ++mes)
        CBMES->addItem(ItemMes(mes), mes);
    // Without the blank item the index is -1, so no month is chosen, and Mes also maps that to 0.
    CBMES->setCurrentIndex(itemEmBranco ? 0 : -1);
    evDataIni = new TEvDateEdit(this);
    evDataIni->setObjectName(u"evDataIni"_s);
    evDataFim = new TEvDateEdit(this);
    evDataFim->setObjectName(u"evDataFim"_s);
    cboEnt = new QComboBox(this);
    cboEnt->setObjectName(u"cboEnt"_s);
    cboEnt->setMinimumWidth(220);
    CBMES->setMinimumWidth(140);
    for (TEvDateEdit *data : {evDataIni, evDataFim})
        data->setMinimumWidth(90);

    auto *ate = new QLabel(u"até"_s, this);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 4, 4, 4);
    linha->addWidget(grupo(u" Selecione a Referência "_s, {CBMES}, this));
    linha->addWidget(grupo(u" Por Período "_s, {evDataIni, ate, evDataFim}, this));
    // Stretch factor 1: the entity group takes all the spare width.
    linha->addWidget(grupo(u" Selecione a Entidade(Opcional) "_s, {cboEnt}, this), 1);
}

void PainelReferencia::MostraBotoesCalendario()
{
    for (TEvDateEdit *data : {evDataIni, evDataFim}) {
        data->setShowButton(true);
        // The button is as wide as the edit is high; the date keeps its room.
        const int texto = data->fontMetrics().horizontalAdvance(u"00/00/0000"_s);
        // Keeps the larger of the current minimum (90) and the width of a full date plus a square
        // button as wide as the edit is high, plus 16 for margins.
        data->setMinimumWidth(std::max(data->minimumWidth(), texto + data->sizeHint().height() + 16));
    }
}

void PainelReferencia::PreencheEntidades(const TabelaLinhas &empresas)
{
    cboEnt->clear();
    // Code 0 stands for all entities together, and Empresa reads it as 0.
    cboEnt->addItem(u"00 - CONSOLIDADO"_s, 0);
    const int codigo = empresas.coluna(u"EMPRESA"_s);
    const int nome = empresas.coluna(u"NOME"_s);
    for (const TabelaLinhas::Linha &linha : empresas.linhas) {
        const int empresa = int(linha[std::size_t(codigo)].toInt64());
        // The code is zero-padded to two digits, so 5 lists as "05 - ..." and 100 as "100 - ...".
        // The item data keeps the exact integer.
        cboEnt->addItem(u"%1 - %2"_s.arg(empresa, 2, 10, QChar(u'0')).arg(linha[std::size_t(nome)].toString()), empresa);
    }
    cboEnt->setCurrentIndex(0);
}

int PainelReferencia::Mes() const
{
    // Index -1 (nothing chosen) reads as 0, the same as the blank item.
    return CBMES->currentIndex() < 0 ? 0 : CBMES->currentData().toInt();
}

QString PainelReferencia::NomeMes() const
{
    // Drops the first five characters of the listed month text. No month gives an empty name.
    return Mes() == 0 ? QString() : CBMES->currentText().mid(5);
}

ReferenciaTela PainelReferencia::Referencia(int exercicio) const
{
    return {Mes(), evDataIni->DateValue(), evDataFim->DateValue(), exercicio};
}

int PainelReferencia::Empresa() const
{
    return cboEnt->currentIndex() < 0 ? 0 : cboEnt->currentData().toInt();
}

QString PainelReferencia::NomeEmpresa() const
{
    const QString texto = cboEnt->currentText();
    const qsizetype separador = texto.indexOf(u" - "_s);
    // Skips the three characters of " - ": "03 - X" gives "X". Text without the separator comes
    // back whole.
    return separador < 0 ? texto : texto.mid(separador + 3);
}
