#include "sagres_query/designer/LegendaElemento.h"

#include "platform/report/Definition.h"

#include <QFontMetricsF>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

/// The words of a name: at blanks, underscores and where a capital follows a
/// small letter ("numRestosInscrito": "num", "Restos", "Inscrito").
QStringList palavras(const QString &nome)
{
    static const QRegularExpression divisa(u"(?<=[a-zà-ÿ0-9])(?=[A-ZÀ-Þ])|(?<=[ _])"_s);
    QStringList partes = nome.split(divisa, Qt::SkipEmptyParts);
    return partes.isEmpty() ? QStringList{nome} : partes;
}

/// The words on lines no wider than `largura`, each line as full as it can be.
QStringList quebra(const QStringList &partes, const QFontMetricsF &medida, double largura)
{
    QStringList linhas;
    for (const QString &parte : partes) {
        if (!linhas.isEmpty() && medida.horizontalAdvance(linhas.last() + parte) <= largura)
            linhas.last() += parte;
        else
            linhas << parte;
    }
    for (QString &linha : linhas)
        linha = linha.trimmed();
    return linhas;
}

bool cabe(const QStringList &linhas, const QFontMetricsF &medida, double largura)
{
    for (const QString &linha : linhas)
        if (medida.horizontalAdvance(linha) > largura)
            return false;
    return true;
}

} // namespace

QString LegendaElemento::texto(const report::Element &e)
{
    switch (e.kind) {
    case report::ElementKind::Label:
        return e.text;
    case report::ElementKind::Field:
        return e.field;
    case report::ElementKind::Aggregate:
        return u"Σ "_s + e.field;
    case report::ElementKind::System:
        return u"{sistema}"_s;
    case report::ElementKind::Image:
        return u"(imagem)"_s;
    default:
        return QString();
    }
}

LegendaElemento LegendaElemento::de(const report::Element &e, QSizeF caixa, QFont natural)
{
    const QString inteiro = texto(e);
    const QStringList partes = palavras(inteiro);
    const double largura = caixa.width() - 2; // the box's dotted frame
    QFont fonte = natural;
    const int maior = std::max(menorFonte, natural.pixelSize());
    // The largest face the whole name fits on one line; then the largest it
    // fits on as few lines as its words allow.
    for (const bool variasLinhas : {false, true})
        for (int tamanho = maior; tamanho >= menorFonte; --tamanho) {
            fonte.setPixelSize(tamanho);
            const QFontMetricsF medida(fonte);
            const QStringList linhas = variasLinhas ? quebra(partes, medida, largura) : QStringList{inteiro};
            if (cabe(linhas, medida, largura))
                return {linhas, fonte};
        }
    // A word wider than its box even at the smallest face is cut short on
    // its line: writing it smaller would no longer read.
    fonte.setPixelSize(menorFonte);
    const QFontMetricsF medida(fonte);
    LegendaElemento legenda{quebra(partes, medida, largura), fonte};
    for (QString &linha : legenda.linhas) {
        if (medida.horizontalAdvance(linha) <= largura)
            continue;
        linha = medida.elidedText(linha, Qt::ElideRight, largura);
        legenda.cortada = true;
    }
    return legenda;
}
