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
    const auto linhasNaCaixa = [&caixa](const QFontMetricsF &medida) {
        return std::max(1, int(caixa.height() / medida.lineSpacing()));
    };
    // The largest face the whole name fits on one line; then the largest it
    // fits on as many lines as the box holds, broken between its words.
    for (const bool variasLinhas : {false, true})
        for (int tamanho = maior; tamanho >= menorFonte; --tamanho) {
            fonte.setPixelSize(tamanho);
            const QFontMetricsF medida(fonte);
            const QStringList linhas = variasLinhas ? quebra(partes, medida, largura) : QStringList{inteiro};
            if (linhas.size() <= linhasNaCaixa(medida) && cabe(linhas, medida, largura))
                return {linhas, fonte};
        }
    // Not even at the smallest face: writing it smaller would no longer
    // read. The box's last line takes the rest of the name cut in its middle,
    // so that names alike at their start ("codUnidade…Gestora",
    // "codUnidade…Orcamentaria") still read apart.
    fonte.setPixelSize(menorFonte);
    const QFontMetricsF medida(fonte);
    QStringList linhas = quebra(partes, medida, largura);
    const int cabem = linhasNaCaixa(medida);
    if (linhas.size() > cabem) {
        const QString resto = linhas.mid(cabem - 1).join(QString());
        linhas = linhas.mid(0, cabem - 1) << resto;
    }
    LegendaElemento legenda{linhas, fonte};
    for (QString &linha : legenda.linhas) {
        if (medida.horizontalAdvance(linha) <= largura)
            continue;
        linha = medida.elidedText(linha, Qt::ElideMiddle, largura);
        legenda.cortada = true;
    }
    return legenda;
}
