/*
 * Implements the field formatters behind the header's declarations. Accent replacement uses two
 * lookup tables built once on first use. Free text is cleaned by a chain of steps:
 * trocaCaracteres, then TiraAcentos, then MaiusculasAscii, then Apara. The numeric fields put
 * point and blank removal around that chain. Each character-by-character step first checks whether
 * anything would change and, if not, returns its input as it is. Rounding and decimal text are
 * handed to text::Decimal and text::BrazilianFormat.
 */
#include "core/helpers/Formatadores.h"

#include "core/helpers/TextoDelphi.h"
#include "platform/text/BrazilianFormat.h"
#include "platform/text/Conversion.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The accent table, row by row as the cleaning applies it; the last two rows
// (symbols) are left out by `RemoveAcentos`.
struct LinhaAcento {
    // Zero-terminated set of the characters this row replaces.
    const char16_t *caracteres;
    // The replacement; an empty one deletes the character.
    const char16_t *substituto;
    // Marks the rows that TabelaAcentos::SoLetras skips.
    bool simbolo;
};
constexpr LinhaAcento linhasAcento[] = {
    {u"áâãàäå", u"a", false}, {u"ÁÂÃÀÄÅ", u"A", false}, {u"éêèë", u"e", false}, {u"ÉÊÈË", u"E", false},
    {u"íîìï", u"i", false},   {u"ÍÎÌÏ", u"I", false},   {u"óôõòö", u"o", false}, {u"ÓÔÕÒÖ", u"O", false},
    {u"úûùü", u"u", false},   {u"ÚÛÙÜ", u"U", false},   {u"ç", u"c", false},     {u"Ç", u"C", false},
    {u"ñ", u"n", false},      {u"Ñ", u"N", false},      {u"ýÿ", u"y", false},    {u"Ý", u"Y", false},
    {u"ªº°", u" ", true},     {u"´", u"", true},
};

// Every character of the table lies in U+00A0..U+00FF: one slot per character.
constexpr char16_t inicioTabela = 0xA0;
using Tabela = std::array<std::optional<QString>, 0x60>;

// Builds one slot per code point from U+00A0, where an empty optional means the character is kept;
// for example "ç" (U+00E7) lands in slot 0x47 and holds "c".
Tabela montaTabela(TabelaAcentos qual)
{
    Tabela tabela;
    for (const LinhaAcento &linha : linhasAcento) {
        // With SoLetras the symbol rows leave their slots empty, so "º" passes through unchanged.
        if (linha.simbolo && qual == TabelaAcentos::SoLetras)
            continue;
        for (const char16_t *c = linha.caracteres; *c; ++c)
            if (!tabela[*c - inicioTabela])
                tabela[*c - inicioTabela] = QString::fromUtf16(linha.substituto);
    }
    return tabela;
}

// Each cleaning step hands back its input when it has nothing to change:
// most values are clean already, and a writer cleans every field of every
// row.
QString removeCaracteres(const QString &texto, bool (*remove)(QChar))
{
    // Fast path: no character to remove means the input is handed back without building a copy.
    if (std::none_of(texto.cbegin(), texto.cend(), remove))
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (!remove(c))
            resultado += c;
    return resultado;
}

// Predicates for removeCaracteres, used only by NumeroTamanhoFixo.
bool ehPonto(QChar c) { return c == QLatin1Char('.'); }
bool ehBranco(QChar c) { return c == QLatin1Char(' '); }

} // namespace

// Compares UTF-16 units with the blank, so tabs and line breaks at the ends go too; "\t AB \n"
// gives "AB", and an all-blank text gives empty.
QString Apara(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] <= QLatin1Char(' '))
        ++inicio;
    // The fim > inicio bound stops this loop at the first kept character, so it cannot pass the
    // start when everything was trimmed.
    while (fim > inicio && texto[fim - 1] <= QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString SubstituiAcentos(const QString &texto, TabelaAcentos qual)
{
    // Function-local statics, built once and thread-safe to initialise under C++11.
    static const Tabela completa = montaTabela(TabelaAcentos::Completa);
    static const Tabela soLetras = montaTabela(TabelaAcentos::SoLetras);
    const Tabela &tabela = qual == TabelaAcentos::Completa ? completa : soLetras;
    const auto substituido = [&tabela](QChar c) {
        const char16_t u = c.unicode();
        // The range test comes before indexing, so "a" (below U+00A0) and "€" (above U+00FF) are
        // never looked up.
        return u >= inicioTabela && u < inicioTabela + tabela.size() && tabela[u - inicioTabela];
    };
    if (std::none_of(texto.cbegin(), texto.cend(), substituido))
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        if (substituido(c))
            resultado += *tabela[c.unicode() - inicioTabela];
        else
            resultado += c;
    }
    return resultado;
}

QString TiraAcentos(const QString &texto)
{
    return SubstituiAcentos(texto, TabelaAcentos::Completa);
}

namespace {

/// What the cleaning puts in place of a character: quotes, slashes and line
/// breaks become blanks, hyphens go, "%" and "²" are spelt out; nothing for
/// a character that stays.
std::optional<QStringView> trocaNaLimpeza(QChar c)
{
    // Switches on the UTF-16 unit; "²" is U+00B2, which no row of the accent table lists.
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\'': case u'"': case u'\\': case u'/':
        return u" ";
    case u'-':
        return u"";
    case u'%':
        return u" PORCENTO ";
    case u'²':
        return u" QUADRADO ";
    default:
        return std::nullopt;
    }
}

QString trocaCaracteres(const QString &texto)
{
    if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return trocaNaLimpeza(c).has_value(); }))
        return texto;
    QString limpo;
    // Eight extra slots make room for the spelt-out words, which lengthen the text; a longer
    // result simply grows.
    limpo.reserve(texto.size() + 8);
    for (QChar c : texto) {
        if (const auto troca = trocaNaLimpeza(c))
            limpo += *troca;
        else
            limpo += c;
    }
    return limpo;
}

} // namespace

QString LimpaTexto(const QString &texto)
{
    // The order matters: accents go before upper-casing because MaiusculasAscii leaves accented
    // letters alone, and trimming comes last to drop the blanks the words add. Traced: "ação 50%"
    // becomes "ação 50 PORCENTO ", then "acao 50 PORCENTO ", then "ACAO 50 PORCENTO ", then "ACAO
    // 50 PORCENTO".
    return Apara(MaiusculasAscii(TiraAcentos(trocaCaracteres(texto))));
}

QString TiraQuebras(const QString &texto)
{
    return removeCaracteres(texto, [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); });
}

QString ApenasDigitos(const QString &texto)
{
    // Only ASCII "0" to "9" pass; digits from other scripts are removed.
    return removeCaracteres(texto, [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
}

QString ZerosEsquerda(const QString &texto, int tamanho)
{
    return texto.rightJustified(tamanho, QLatin1Char('0'));
}

QString ZerosEsquerdaCorta(int tamanho, const QString &texto)
{
    // Cut first, then pad: (4, "123456") gives "1234" and (4, "12") gives "0012". The max keeps a
    // negative width from turning left() into the whole text, so it yields empty.
    return texto.left(std::max(tamanho, 0)).rightJustified(tamanho, QLatin1Char('0'));
}

QString EspacosEsquerda(int tamanho, const QString &texto)
{
    return texto.left(std::max(tamanho, 0)).rightJustified(tamanho, QLatin1Char(' '));
}

QString EspacosDireita(int tamanho, const QString &texto)
{
    return texto.left(std::max(tamanho, 0)).leftJustified(tamanho, QLatin1Char(' '));
}

QString NumeroTamanhoFixo(const QString &texto, int tamanho)
{
    // Points go first and blanks go last, because LimpaTexto turns quotes and slashes into blanks:
    // "12/3" gives "12 3" and then "123". Traced: "-12.5" with width 5 gives "-125", then "125"
    // and finally "00125".
    return ZerosEsquerda(removeCaracteres(LimpaTexto(removeCaracteres(texto, ehPonto)), ehBranco), tamanho);
}

QString NumeroSinalTamanhoFixo(const QString &texto, int tamanho)
{
    if (!texto.contains(QLatin1Char('-')))
        return NumeroTamanhoFixo(texto, tamanho);
    // The width drops by one for the sign, so the field keeps its width when the digits fit;
    // NumeroTamanhoFixo removes the "-" itself.
    return QLatin1Char('-') + NumeroTamanhoFixo(texto, tamanho - 1);
}

QString FormataDecimal(const text::Decimal &valor, int casas)
{
    return text::BrazilianFormat::formatDecimal(valor, casas);
}

QString FormataDecimal(double valor, int casas)
{
    // Converted at `casas` decimals first, so both overloads format through the same Decimal path.
    return FormataDecimal(text::Decimal::fromDouble(valor, casas), casas);
}

text::Decimal Arredonda(const text::Decimal &valor, int casas)
{
    // Ties are rounded away from zero, the same rule FormataDecimal writes with.
    return valor.rescaled(casas, text::Rounding::HalfAwayFromZero);
}

double Arredonda(double valor, int casas)
{
    return text::Decimal::fromDouble(valor, casas).toDouble();
}

QString DataDDMMAAAA(const QDate &data)
{
    // An invalid or null date is written as the zero date.
    const QDate escrita = data.isValid() ? data : QDate(1899, 12, 30);
    return QStringLiteral("%1%2%3")
        .arg(escrita.day(), 2, 10, QLatin1Char('0'))
        .arg(escrita.month(), 2, 10, QLatin1Char('0'))
        .arg(escrita.year(), 4, 10, QLatin1Char('0'));
}

bool DataValida(const QDate &data)
{
    return data.isValid() && data != QDate(1899, 12, 30);
}

int UltimoDiaMes(int mes, int ano)
{
    const QDate primeiro(ano, mes, 1);
    // QDate accepts years outside 1..9999, so the range is checked apart; month 13 makes
    // `primeiro` invalid and throws.
    if (!primeiro.isValid() || ano < 1 || ano > 9999)
        throw text::ConversionError(QStringLiteral(u"Data inválida: mês %1 do ano %2.").arg(mes).arg(ano));
    return primeiro.daysInMonth();
}

bool DiretorioExiste(const QString &pasta)
{
    return QFileInfo(pasta).isDir();
}

bool CriaDiretorios(const QString &pasta)
{
    // mkpath also succeeds when the folder already exists; the isDir check confirms a folder now
    // stands at the path.
    return QDir().mkpath(pasta) && DiretorioExiste(pasta);
}
