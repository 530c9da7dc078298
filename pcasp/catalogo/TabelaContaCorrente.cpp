/*
 * Turns a state's table of forms into catalogue rows. linhasDaTabela groups consecutive forms of
 * one type, and linha builds each group's key part "A", select part "S" and optional code part
 * "G", one variant per form's year range. parte collapses a part whose variants all agree into a
 * fixed text. Select lists come from selecaoDasColunas, which prefixes bare names with CONDIA_TCE
 * and resolves "*" names through the state's expressions. The quote- and parenthesis-aware
 * splitters let semApelidos strip aliases for the "~" code form.
 */
#include "pcasp/catalogo/TabelaContaCorrente.h"

#include <QRegularExpression>

namespace {

// Splits at every comma and trims each name. An empty list gives one empty name, since an empty
// string splits to a single empty part.
QStringList nomes(const char *lista)
{
    QStringList resultado;
    for (const QString &nome : QString::fromLatin1(lista).split(u','))
        resultado << nome.trimmed();
    return resultado;
}

QString coluna(const QString &nome, const ExpressoesEstado &expressoes)
{
    // For example, "UG" becomes "CONDIA_TCE.UG", and "*ISF" becomes the expression the map holds
    // under ISF.
    if (!nome.startsWith(u'*'))
        return QStringLiteral("CONDIA_TCE.") + nome;
    const auto achada = expressoes.find(nome.mid(1));
    // A name without an expression is a fault of the state's table, found by its tests.
    return achada != expressoes.end() ? achada->second : QStringLiteral("<sem expressao ") + nome + u'>';
}

// Compares each variant's value with the first; it is called only with more than one variant.
bool mesmoValor(const std::vector<VarianteContaCorrente> &variantes)
{
    for (const VarianteContaCorrente &v : variantes) {
        if (!(v.valor == variantes.front().valor))
            return false;
    }
    return true;
}

ParteContaCorrente parte(const QString &nome, std::vector<VarianteContaCorrente> variantes)
{
    // A single variant stays a year variant; only several identical variants become a fixed part.
    if (variantes.size() > 1 && mesmoValor(variantes))
        return parteFixa(nome, variantes.front().valor);
    return {nome, std::move(variantes)};
}

LinhaContaCorrente linha(const std::vector<const FormaTabela *> &formas, const ExpressoesEstado &expressoes)
{
    std::vector<VarianteContaCorrente> chaves, selecao, codigo;
    // Each form adds one variant per part under its own vigencia. The select text is built once
    // and also serves the "~" code form.
    for (const FormaTabela *forma : formas) {
        const QStringList listaChaves = nomes(forma->chaves);
        const QString texto = selecaoDasColunas(QString::fromLatin1(forma->colunas), listaChaves, expressoes);
        chaves.push_back({forma->vigencia, listaChaves});
        selecao.push_back({forma->vigencia, texto});
        // Only forms with a code text add a "G" variant, so a type where some forms lack one gets
        // fewer "G" variants than "A" ones.
        if (forma->codigo) {
            const QString g = QString::fromLatin1(forma->codigo);
            codigo.push_back({forma->vigencia, g == u"~" ? semApelidos(texto)
                                                         : selecaoDasColunas(g, listaChaves, expressoes)});
        }
    }
    // The type is taken from the first form; linhasDaTabela never passes an empty group.
    LinhaContaCorrente resultado{formas.front()->tipo,
                                 {parte(QStringLiteral("A"), std::move(chaves)),
                                  parte(QStringLiteral("S"), std::move(selecao))}};
    if (!codigo.empty())
        resultado.partes.push_back(parte(QStringLiteral("G"), std::move(codigo)));
    return resultado;
}

} // namespace

qsizetype fechaParentese(const QString &texto, qsizetype abre)
{
    int profundidade = 0;
    bool emAspas = false;
    // A quote toggles quoting, so parentheses inside literals are ignored, and a doubled '' leaves
    // the state unchanged. For example, in "f(a, ')', b)" with abre 1, the quoted ')' is skipped
    // and the result is 11.
    for (qsizetype i = abre; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\'')
            emAspas = !emAspas;
        else if (!emAspas && c == u'(')
            ++profundidade;
        else if (!emAspas && c == u')' && --profundidade == 0)
            return i;
    }
    return -1;
}

QStringList partesForaDeParenteses(const QString &texto, QStringView separador)
{
    QStringList partes;
    bool emAspas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\'') {
            emAspas = !emAspas;
        } else if (emAspas) {
            continue;
        } else if (c == u'(') {
            // What the parenthesis encloses belongs to this part; one never
            // closed takes the rest of the text.
            const qsizetype fecha = fechaParentese(texto, i);
            // Jumps to the closing parenthesis, and the loop's ++i then steps past it.
            i = fecha < 0 ? texto.size() : fecha;
        } else if (QStringView(texto).sliced(i).startsWith(separador)) {
            partes << texto.mid(inicio, i - inicio);
            i += separador.size() - 1;
            inicio = i + 1;
        }
    }
    // The last part is always added, so text without a separator gives one part and empty text
    // gives one empty part.
    partes << texto.mid(inicio);
    return partes;
}

QStringList itensSelecao(const QString &selecao)
{
    QStringList itens = partesForaDeParenteses(selecao, u",");
    for (QString &item : itens)
        item = item.trimmed();
    // Turns the single empty part of an empty list into no items.
    if (itens.size() == 1 && itens.front().isEmpty())
        itens.clear();
    return itens;
}

QString semApelidos(const QString &selecao)
{
    // Matches AS plus one word at the end of an item, preceded by a blank or ')',
    // case-insensitively. For example, "COALESCE(...) AS ISF" becomes "COALESCE(...)", while an
    // item without an alias is kept as it is.
    static const QRegularExpression apelido(QStringLiteral("(?<=[\\s)])AS\\s+\\w+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList itens = itensSelecao(selecao);
    for (QString &item : itens)
        item = item.remove(apelido).trimmed();
    return itens.join(QStringLiteral(", "));
}

QString selecaoDasColunas(const QString &colunas, const QStringList &chaves, const ExpressoesEstado &expressoes)
{
    if (colunas.trimmed().isEmpty())
        return QString();
    // "=" repeats the key names as bare columns; any other text is read as its own comma-separated
    // names.
    const QStringList lista = colunas.trimmed() == u"=" ? chaves : nomes(colunas.toLatin1().constData());
    QStringList itens;
    for (const QString &nome : lista)
        itens << coluna(nome, expressoes);
    return itens.join(QStringLiteral(", "));
}

std::vector<LinhaContaCorrente> linhasDaTabela(const std::vector<FormaTabela> &tabela,
                                               const ExpressoesEstado &expressoes)
{
    std::vector<LinhaContaCorrente> linhas;
    std::vector<const FormaTabela *> formas;
    for (const FormaTabela &forma : tabela) {
        // A new group starts whenever the type changes, so a type whose forms are split by another
        // type yields two rows.
        if (!formas.empty() && formas.front()->tipo != forma.tipo) {
            linhas.push_back(linha(formas, expressoes));
            formas.clear();
        }
        formas.push_back(&forma);
    }
    if (!formas.empty())
        linhas.push_back(linha(formas, expressoes));
    return linhas;
}
