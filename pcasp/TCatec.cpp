/*
 * Splits an expense nature into its levels with a small reader of point-delimited text, then
 * rebuilds it in two ways: dotted for display, or as the undotted key of a state's expense tables,
 * where a missing last level takes the state's default.
 */
#include "pcasp/TCatec.h"

#include "pcasp/TabelaUF.h"

#include <QStringList>

namespace {

// Characters 1 to 32 count as blanks; NUL does not.
bool branco(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

/// A double-quoted stretch from `i` (on the opening quote): a doubled quote
/// stands for one; `i` ends past the closing quote.
QString entreAspas(const QString &texto, qsizetype &i)
{
    QString item;
    for (++i; i < texto.size(); ++i) {
        if (texto[i] != u'"') {
            item += texto[i];
        } else if (i + 1 < texto.size() && texto[i + 1] == u'"') {
            item += u'"';
            ++i;
        } else {
            ++i;
            break;
        }
    }
    return item;
}

/// The items of a text delimited by full stops, read as the platform's
/// delimited-text reader reads them.
QStringList itens(const QString &texto)
{
    QStringList resultado;
    qsizetype i = 0;
    const auto pulaBrancos = [&] {
        while (i < texto.size() && branco(texto[i]))
            ++i;
    };
    pulaBrancos();
    while (i < texto.size()) {
        if (texto[i] == u'"') {
            resultado << entreAspas(texto, i);
        } else {
            const qsizetype inicio = i;
            // An unquoted item ends at a blank, a control character or a point.
            while (i < texto.size() && texto[i] > u' ' && texto[i] != u'.')
                ++i;
            resultado << texto.mid(inicio, i - inicio);
        }
        pulaBrancos();
        if (i < texto.size() && texto[i] == u'.') {
            // A point that ends the text still yields an empty last item, so "3.1." reads as "3",
            // "1", "".
            if (i + 1 == texto.size())
                resultado << QString();
            ++i;
            pulaBrancos();
        }
    }
    return resultado;
}

} // namespace

QString SubdesdobroPadrao(std::optional<TPCASPUF> uf)
{
    using enum TPCASPUF;
    // States not listed get the two zeros of the first argument.
    static const TabelaUF<QString> tabela(QStringLiteral("00"), {
        {UfAL, "00000000"}, {UfTO, "00000000"},
        {UfRO, "000000"}, {UfRS, "000000"},
        {UfMT, "0000"}, {UfPA, "0000"}, {UfPR, "0000"},
    });
    return tabela.valor(uf);
}

TCatec::TCatec(const QString &Value)
{
    if (Value.isEmpty())
        return;
    const QStringList partes = itens(Value);
    QString *const niveis[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    // For "3.1.90.11.01.02.03" the last level becomes "0203": items from the sixth on are joined
    // without points.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *niveis[i] = partes[i];
        else
            Subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const
{
    QString texto = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
    if (!Desdobro.isEmpty())
        texto += u'.' + Desdobro;
    if (!Subdesdobro.isEmpty())
        texto += u'.' + Subdesdobro;
    return texto;
}

QString TCatec::ToString(std::optional<TPCASPUF> Uf, const QString &) const
{
    // With no last level, 3.1.90.11.01 in PR gives "319011010000".
    return Categoria + Grupo + Modalidade + Elemento + Desdobro
           + (Subdesdobro.isEmpty() ? SubdesdobroPadrao(Uf) : Subdesdobro);
}
