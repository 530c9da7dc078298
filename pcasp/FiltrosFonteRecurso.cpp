/*
 * Builds SQL condition fragments that select resource sources. FiltroRecursoLivre gives a
 * per-state condition on one alias. The two group tables hold predicates written with X for the
 * current table and Y for the previous year's table, and comApelidos swaps in the caller's
 * aliases. A group number is a position in a table; porGrupo turns it into one group's predicate,
 * the OR of the ticked groups in a ListaMarcavel, or a request to fill that list with the
 * captions. Aliases pass confereApelido before they are pasted into SQL text. DetalhamentoFonte
 * hands a ListaComValores the detail options of a source code.
 */
#include "pcasp/FiltrosFonteRecurso.h"

#include <QRegularExpression>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// The texts are written with X for the first alias and Y for the second.

namespace {

// One source group: the caption shown in the pick list and its predicate, written with X for the
// table alias.
struct Grupo {
    QString legenda;
    QString predicado;
};

// A detailed group: its caption and two predicates. parteAtual uses only X; parteAnterior tests
// X.BALCO on the current table and the other columns (CFPRO_ANT, FONTE_STN, TIPO_KOVA, TIPO_MSC)
// through Y, the previous table.
struct GrupoDetalhado {
    QString legenda;
    QString parteAtual;
    QString parteAnterior;
};

// Built on the first call. Each entry's position is its group number, so the seven entries are
// groups 0 to 6, 7 asks for the ticked ones and 8 fills the list. Inserting or reordering entries
// shifts the numbers callers pass and the rows of any list filled earlier.
const std::vector<Grupo> &grupos()
{
    // In SQL LIKE, "_" matches any one character and "%" any tail. So '_.111%' takes each
    // FONTE_STN whose second to fifth characters are ".111", whatever its first character. Some
    // entries test lower-case column names; the comparison of names is left to the database.
    static const std::vector<Grupo> tabela = {
        {u"Ensino R.Próprios (25%)"_s, u"((X.FONTE_STN LIKE '_.111%') OR (X.FONTE_STN LIKE '_.001%' AND X.TIPO_MSC = 'ED'))"_s},
        {u"Ensino Vinculado (100%)"_s, u"(X.FONTE_STN LIKE '_.120%' OR X.FONTE_STN LIKE '_.121%' OR X.FONTE_STN LIKE '_.122%' OR X.FONTE_STN LIKE"
            u" '_.123%' OR X.FONTE_STN LIKE '_.124%' OR X.FONTE_STN LIKE '_.125%' OR X.FONTE_STN LIKE '_.130%' OR"
            u" X.FONTE_STN LIKE '_.140%' OR X.FONTE_STN LIKE '_.150%' OR X.FONTE_STN LIKE '_.190%')"_s},
        {u"Fundeb Magistério"_s, u"((X.FONTE_STN LIKE '_.112%') OR (X.FONTE_STN LIKE '_.114%') OR (X.FONTE_STN LIKE '_.116.0060%') OR"
            u" (X.FONTE_STN LIKE '_.117.0060%'))"_s},
        {u"Fundeb Outros"_s, u"((X.FONTE_STN LIKE '_.113%') OR (X.FONTE_STN LIKE '_.115%') OR (X.FONTE_STN LIKE '_.116.0040%') OR"
            u" (X.FONTE_STN LIKE '_.117.0040%'))"_s},
        {u"Saúde R.Próprios (15%)"_s, u"((X.fonte_stn like '_.211%') or (X.fonte_stn like '_.001%' and X.tipo_msc = 'SD'))"_s},
        {u"Saúde Vínculado (100%)"_s, u"((X.fonte_stn like '_.212%') or (X.fonte_stn like '_.213%') or (X.fonte_stn like '_.214%') or (X.fonte_stn"
            u" like '_.215%') or (X.fonte_stn like '_.220%') or (X.fonte_stn like '_.230%') or (X.fonte_stn like '_.240%')"
            u" or (X.fonte_stn like '_.250%') or (X.fonte_stn like '_.290%'))"_s},
        {u"Recurso não Vinculado"_s, u"(X.CONTA IS NOT NULL and (X.fonte_stn like '_.001%' OR X.fonte_stn like '_.090%' OR X.fonte_stn like"
            u" '_.910%') and coalesce(X.tipo_msc, 'N') = 'N')"_s},
    };
    return tabela;
}

// Also built once and indexed the same way. The thirteen entries are groups 0 to 12, 13 asks for
// the ticked ones and 14 fills the list. The captions here are not those of grupos(), so a list
// filled from one table must not be read with the other's numbers.
const std::vector<GrupoDetalhado> &gruposDetalhados()
{
    static const std::vector<GrupoDetalhado> tabela = {
        {u"Ensino Infantil - Creche (R.Próprios-25%)"_s,
         u"((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('CR')) AND ((X.FONTE_STN LIKE '_.111%') OR (X.FONTE_STN LIKE '_.001%' AND X.TIPO_MSC ="
             u" 'ED')))"_s,
         u"((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('CR')) AND ((Y.FONTE_STN LIKE '_.111%') OR"
             u" (Y.FONTE_STN LIKE '_.001%' AND Y.TIPO_MSC = 'ED')))"_s},
        {u"Ensino Infantil - Pré-Escola (R.Próprios-25%)"_s,
         u"((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('PE')) AND ((X.FONTE_STN LIKE '_.111%') OR (X.FONTE_STN LIKE '_.001%' AND X.TIPO_MSC ="
             u" 'ED')))"_s,
         u"((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('PE')) AND ((Y.FONTE_STN LIKE '_.111%') OR"
             u" (Y.FONTE_STN LIKE '_.001%' AND Y.TIPO_MSC = 'ED')))"_s},
        {u"Ensino Fundamental (R.Próprios-25%)"_s,
         u"(((X.CFPRO LIKE '12.361%') OR (X.CFPRO LIKE '12.366%') OR ((X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%'"
             u" or X.CFPRO LIKE '12.122%') AND (X.TIPO_KOVA = 'EF'))) AND ((X.FONTE_STN LIKE '_.111%') OR (X.FONTE_STN LIKE"
             u" '_.001%' AND X.TIPO_MSC = 'ED')))"_s,
         u"((X.BALCO LIKE '3211%') AND ((Y.CFPRO_ANT LIKE '12.361%') OR (Y.CFPRO_ANT LIKE '12.366%') OR ((Y.CFPRO_ANT"
             u" LIKE '12.367%' or Y.CFPRO_ANT LIKE '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA = 'EF'))) AND"
             u" ((Y.FONTE_STN LIKE '_.111%') OR (Y.FONTE_STN LIKE '_.001%' AND Y.TIPO_MSC = 'ED')))"_s},
        {u"Ensino Vinculado (100%)"_s,
         u"(X.FUNCAO = '12' AND (X.FONTE_STN LIKE '_.120%' OR X.FONTE_STN LIKE '_.121%' OR X.FONTE_STN LIKE '_.122%' OR"
             u" X.FONTE_STN LIKE '_.123%' OR X.FONTE_STN LIKE '_.124%' OR X.FONTE_STN LIKE '_.125%' OR X.FONTE_STN LIKE"
             u" '_.130%' OR X.FONTE_STN LIKE '_.140%' OR X.FONTE_STN LIKE '_.150%' OR X.FONTE_STN LIKE '_.190%'))"_s,
         u"(X.BALCO LIKE '3211%' AND Y.CFPRO_ANT LIKE '12%' AND (Y.FONTE_STN LIKE '_.120%' OR Y.FONTE_STN LIKE '_.121%'"
             u" OR Y.FONTE_STN LIKE '_.122%' OR Y.FONTE_STN LIKE '_.123%' OR Y.FONTE_STN LIKE '_.124%' OR Y.FONTE_STN LIKE"
             u" '_.125%' OR Y.FONTE_STN LIKE '_.130%' OR Y.FONTE_STN LIKE '_.140%' OR Y.FONTE_STN LIKE '_.150%' OR"
             u" Y.FONTE_STN LIKE '_.190%'))"_s},
        {u"Fundeb Magistério - Infantil - Creche"_s,
         u"(((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('CR'))) AND ((X.FONTE_STN LIKE '_.112%') OR (X.FONTE_STN LIKE '_.114%') OR (X.FONTE_STN"
             u" LIKE '_.116.0060%') OR (X.FONTE_STN LIKE '_.117.0060%')))"_s,
         u"(((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('CR'))) AND ((Y.FONTE_STN LIKE '_.112%') OR"
             u" (Y.FONTE_STN LIKE '_.114%') OR (Y.FONTE_STN LIKE '_.116.0060%') OR (Y.FONTE_STN LIKE '_.117.0060%')))"_s},
        {u"Fundeb Magistério - Infantil - Pré-Escola"_s,
         u"(((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('PE'))) AND ((X.FONTE_STN LIKE '_.112%') OR (X.FONTE_STN LIKE '_.114%') OR (X.FONTE_STN"
             u" LIKE '_.116.0060%') OR (X.FONTE_STN LIKE '_.117.0060%')))"_s,
         u"(((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('PE'))) AND ((Y.FONTE_STN LIKE '_.112%') OR"
             u" (Y.FONTE_STN LIKE '_.114%') OR (Y.FONTE_STN LIKE '_.116.0060%') OR (Y.FONTE_STN LIKE '_.117.0060%')))"_s},
        {u"Fundeb Magistério - Fundamental"_s,
         u"(((X.CFPRO LIKE '12.361%') OR (X.CFPRO LIKE '12.366%') OR ((X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%'"
             u" or X.CFPRO LIKE '12.122%') AND (X.TIPO_KOVA = 'EF'))) AND ((X.FONTE_STN LIKE '_.112%') or (X.FONTE_STN LIKE"
             u" '_.114%') or (X.FONTE_STN LIKE '_.116.0060%') or (X.FONTE_STN LIKE '_.117.0060%')))"_s,
         u"((X.BALCO LIKE '3211%') AND ((Y.CFPRO_ANT LIKE '12.361%') OR (Y.CFPRO_ANT LIKE '12.366%') OR ((Y.CFPRO_ANT"
             u" LIKE '12.367%' or Y.CFPRO_ANT LIKE '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA = 'EF'))) AND"
             u" ((Y.FONTE_STN LIKE '_.112%') or (Y.FONTE_STN LIKE '_.114%') or (Y.FONTE_STN LIKE '_.116.0060%') or"
             u" (Y.FONTE_STN LIKE '_.117.0060%')))"_s},
        {u"Fundeb Outros - Infantil - Creche"_s,
         u"(((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('CR'))) AND ((X.FONTE_STN LIKE '_.113%') OR (X.FONTE_STN LIKE '_.115%') OR (X.FONTE_STN"
             u" LIKE '_.116.0040%') OR (X.FONTE_STN LIKE '_.117.0040%')))"_s,
         u"(((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('CR'))) AND ((Y.FONTE_STN LIKE '_.113%') OR"
             u" (Y.FONTE_STN LIKE '_.115%') OR (Y.FONTE_STN LIKE '_.116.0040%') OR (Y.FONTE_STN LIKE '_.117.0040%')))"_s},
        {u"Fundeb Outros - Infantil - Pré-Escola"_s,
         u"(((X.CFPRO LIKE '12.365%' OR X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%' or X.CFPRO LIKE '12.122%') AND"
             u" (X.TIPO_KOVA IN ('PE'))) AND ((X.FONTE_STN LIKE '_.113%') OR (X.FONTE_STN LIKE '_.115%') OR (X.FONTE_STN"
             u" LIKE '_.116.0040%') OR (X.FONTE_STN LIKE '_.117.0040%')))"_s,
         u"(((X.BALCO LIKE '3211%') AND (Y.CFPRO_ANT LIKE '12.365%' OR Y.CFPRO_ANT LIKE '12.367%' or Y.CFPRO_ANT LIKE"
             u" '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA IN ('PE'))) AND ((Y.FONTE_STN LIKE '_.113%') OR"
             u" (Y.FONTE_STN LIKE '_.115%') OR (Y.FONTE_STN LIKE '_.116.0040%') OR (Y.FONTE_STN LIKE '_.117.0040%')))"_s},
        {u"Fundeb Outros - Fundamental"_s,
         u"(((X.CFPRO LIKE '12.361%') OR (X.CFPRO LIKE '12.366%') OR ((X.CFPRO LIKE '12.367%' or X.CFPRO LIKE '12.368%'"
             u" or X.CFPRO LIKE '12.122%') AND (X.TIPO_KOVA = 'EF'))) AND ((X.FONTE_STN LIKE '_.113%') or (X.FONTE_STN LIKE"
             u" '_.115%') or (X.FONTE_STN LIKE '_.116.0040%') or (X.FONTE_STN LIKE '_.117.0040%')))"_s,
         u"((X.BALCO LIKE '3211%') AND ((Y.CFPRO_ANT LIKE '12.361%') OR (Y.CFPRO_ANT LIKE '12.366%') OR ((Y.CFPRO_ANT"
             u" LIKE '12.367%' or Y.CFPRO_ANT LIKE '12.368%' or Y.CFPRO_ANT LIKE '12.122%') AND (Y.TIPO_KOVA = 'EF'))) AND"
             u" ((Y.FONTE_STN LIKE '_.113%') or (Y.FONTE_STN LIKE '_.115%') or (Y.FONTE_STN LIKE '_.116.0040%') or"
             u" (Y.FONTE_STN LIKE '_.117.0040%')))"_s},
        {u"Saúde (R.Próprios-15%)"_s,
         u"(X.funcao = '10' and (X.fonte_stn like '_.211%' or (X.fonte_stn like '_.001%' and X.tipo_msc = 'SD')))"_s,
         u"(X.BALCO LIKE '3211%' AND Y.CFPRO_ANT LIKE '10%' and (Y.fonte_stn like '_.211%' or (Y.fonte_stn like '_.001%'"
             u" and Y.tipo_msc = 'SD')))"_s},
        {u"Saúde Vínculado(100%)"_s,
         u"(X.funcao = '10' and ((X.fonte_stn like '_.212%') or (X.fonte_stn like '_.213%') or (X.fonte_stn like"
             u" '_.214%') or (X.fonte_stn like '_.215%') or (X.fonte_stn like '_.220%') or (X.fonte_stn like '_.230%') or"
             u" (X.fonte_stn like '_.240%') or (X.fonte_stn like '_.250%') or (X.fonte_stn like '_.290%')))"_s,
         u"(X.BALCO LIKE '3211%' AND Y.cfpro_ant like '10%' and ((Y.fonte_stn like '_.212%') or (Y.fonte_stn like"
             u" '_.213%') or (Y.fonte_stn like '_.214%') or (Y.fonte_stn like '_.215%') or (Y.fonte_stn like '_.220%') or"
             u" (Y.fonte_stn like '_.230%') or (Y.fonte_stn like '_.240%') or (Y.fonte_stn like '_.250%') or (Y.fonte_stn"
             u" like '_.290%')))"_s},
        {u"Recurso não Vinculado"_s,
         u"(X.FUNCAO IS NOT NULL and (X.fonte_stn like '_.001%' OR X.fonte_stn like '_.090%' OR X.fonte_stn like"
             u" '_.910%') and coalesce(X.tipo_msc, 'N') = 'N')"_s,
         u"(X.BALCO LIKE '3211%' and (Y.fonte_stn like '_.001%' OR Y.fonte_stn like '_.090%' OR Y.fonte_stn like"
             u" '_.910%') and coalesce(Y.tipo_msc, 'N') = 'N')"_s},
    };
    return tabela;
}

void confereApelido(const QString &alias)
{
    // The pattern is compiled once and anchored at both ends, so the whole alias must be one
    // identifier: a letter or underscore, then letters, digits, underscores or dollar signs.
    static const QRegularExpression nome(u"^[A-Za-z_][A-Za-z0-9_$]*$"_s);
    // An empty alias is accepted, since FiltroFonteRecursoDetalhado uses an empty previous alias
    // to mean there is none. "T1" passes, while "T.1" or a name containing a space throws
    // std::invalid_argument before any text is built.
    if (!alias.isEmpty() && !nome.match(alias).hasMatch())
        throw std::invalid_argument("apelido de tabela invalido: " + alias.toStdString());
}

/// A text with its X (and Y) standing for the aliases.
QString comApelidos(const QString &texto, const QString &x, const QString &y = QString())
{
    // \b demands a non-word character or the start of the text before the letter. So "X.FONTE_STN"
    // matches, but "MAX.VALUE" would not, because the A before X is a word character; the quoted
    // LIKE literals contain no "X." or "Y.".
    static const QRegularExpression marcaX(uR"(\bX\.)"_s), marcaY(uR"(\bY\.)"_s);
    // X is replaced first, then Y. For example, with x "R" and y "P", "(X.BALCO LIKE ... AND
    // Y.CFPRO_ANT ...)" becomes "(R.BALCO ... AND P.CFPRO_ANT ...)". When y is empty, "Y." turns
    // into "." alone, so callers pass y only for texts that hold Y.
    return QString(texto).replace(marcaX, x + u'.').replace(marcaY, y + u'.');
}

/// The shared behaviour of the group predicates: one group, the ticked ones,
/// or filling the list; the text wrapped in parentheses when not blank.
QString porGrupo(int grupo, const QStringList &legendas, ListaMarcavel *lista,
                 const std::function<QString(int)> &predicado)
{
    // quantidade is the table size. Group numbers 0 to quantidade-1 pick one entry, quantidade
    // picks the ticked entries and quantidade+1 fills the list; any other number, including a
    // negative one, gives an empty text.
    const int quantidade = int(legendas.size());
    QString texto;
    // Filling the list returns no condition: texto stays empty, so the result is an empty QString.
    // With a null list nothing happens at all.
    if (grupo == quantidade + 1) {
        if (lista) {
            lista->limpa();
            for (const QString &legenda : legendas)
                lista->acrescenta(legenda);
        }
    } else if (grupo == quantidade) {
        // The loop stops at the shorter of the list and the table. Rows the list holds beyond the
        // table are ignored, and a null list gives an empty result. Ticked rows are joined with "
        // OR " in list order; for rows 0 and 4 ticked, the text is "P0 OR P4".
        for (int i = 0; lista && i < lista->quantidade() && i < quantidade; ++i) {
            if (lista->marcado(i))
                texto += (texto.isEmpty() ? QString() : u" OR "_s) + predicado(i);
        }
    } else if (grupo >= 0 && grupo < quantidade) {
        texto = predicado(grupo);
    }
    // The outer parentheses keep an OR-joined text from mixing with the caller's AND conditions. A
    // blank result is returned as an empty QString, so the caller can skip appending it.
    return texto.trimmed().isEmpty() ? QString() : u"("_s + texto + u")"_s;
}

} // namespace

QString FiltroRecursoLivre(const QString &estado, const QString &alias)
{
    // The alias is checked before the table lookup, so an invalid alias throws even for a state
    // with no condition.
    confereApelido(alias);
    // The map text is appended after " ( CAST(" plus the alias. For example, estado "MT" with
    // alias "F" gives " ( CAST(F.FONCODIGO AS INTEGER) IN (0,1) ) ". Keys are matched exactly, so
    // "mt" or " MT" find nothing.
    static const std::map<QString, QString> finais = {
        {u"BA"_s, u".FONCODIGO AS INTEGER) IN (0,01) ) "_s},
        {u"CE"_s, u".FONCODIGO AS INTEGER) IN (1) ) "_s},
        {u"MT"_s, u".FONCODIGO AS INTEGER) IN (0,1) ) "_s},
        {u"MS"_s, u".FONCODIGO AS INTEGER) IN (0,1) ) "_s},
        {u"PA"_s, u".FONGRUPO AS INTEGER) IN (1,3) ) "_s},
        {u"PI"_s, u".FONGRUPO AS INTEGER) IN (1,901) ) "_s},
        {u"RR"_s, u".FONGRUPO AS INTEGER) IN (1,901) ) "_s},
        {u"SP"_s, u".FONGRUPO AS INTEGER) IN (1,4,91,94) ) "_s},
        {u"RS"_s, u".FONCODIGO AS INTEGER) IN (0001,0020) ) "_s},
        {u"MG"_s, u".VINGRUPO AS INTEGER) IN (000,001) ) "_s},
        {u"AM"_s, u".FONCODIGO AS INTEGER) IN (010) ) "_s},
        {u"AP"_s, u".FONCODIGO AS INTEGER) IN (00,01) ) "_s},
        {u"MA"_s, u".FONCODIGO AS INTEGER) IN (00,01) ) "_s},
        {u"RO"_s, u".FONCODIGO AS INTEGER) IN (00,01) ) "_s},
        {u"RN"_s, u".FONCODIGO AS INTEGER) IN (00,000) ) "_s},
        {u"PB"_s, u".FONCODIGO AS INTEGER) IN (00,001,111) ) "_s},
        {u"RJ"_s, u".FONCODIGO AS INTEGER) IN (0,00,11) ) "_s},
        {u"TO"_s, u".FONCODIGO AS INTEGER) IN (00) ) "_s},
    };
    // GO is handled before the map because its condition uses the alias three times and ORs two
    // tests, which the single-prefix pattern cannot express.
    if (estado == u"GO"_s)
        return u" ((CAST("_s + alias + u".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST("_s + alias
               + u".FONCODIGO AS INTEGER) IN (90,91,92,93) AND "_s + alias + u".VINGRUPO IN ('024','028','032'))) "_s;
    const auto final = finais.find(estado);
    // A state not in the map gives an empty QString, meaning no condition rather than a condition
    // that matches nothing.
    return final == finais.end() ? QString() : u" ( CAST("_s + alias + final->second;
}

QString FiltroFonteRecurso(const QString &alias, int grupo, ListaMarcavel *lista)
{
    confereApelido(alias);
    // The captions are rebuilt from the table on each call. porGrupo needs them both to know the
    // group count and to fill the list.
    QStringList legendas;
    for (const Grupo &g : grupos())
        legendas << g.legenda;
    // Only X is replaced here, since these predicates have no Y. The lambda is called only for the
    // indexes porGrupo accepts, so grupos()[i] stays in range.
    return porGrupo(grupo, legendas, lista, [&](int i) { return comApelidos(grupos()[i].predicado, alias); });
}

QString FiltroFonteRecursoDetalhado(const QString &alias, const QString &aliasAnterior, int grupo,
                                    ListaMarcavel *lista)
{
    confereApelido(alias);
    // Both aliases are checked, and either may be empty.
    confereApelido(aliasAnterior);
    // The previous-year part uses X for the current table's BALCO. With a blank current alias,
    // "X." would become "." in that part, so this combination throws instead.
    if (alias.trimmed().isEmpty() && !aliasAnterior.trimmed().isEmpty())
        throw std::invalid_argument("o apelido da tabela atual e obrigatorio com o da anterior");
    QStringList legendas;
    for (const GrupoDetalhado &g : gruposDetalhados())
        legendas << g.legenda;
    return porGrupo(grupo, legendas, lista, [&](int i) {
        QStringList partes;
        // Each part is added only when its alias is given. With both aliases the result is
        // "current OR previous"; with only the current alias it is the current part alone; with
        // neither it is empty, which porGrupo turns into an empty result.
        if (!alias.trimmed().isEmpty())
            partes << comApelidos(gruposDetalhados()[i].parteAtual, alias);
        if (!aliasAnterior.trimmed().isEmpty())
            partes << comApelidos(gruposDetalhados()[i].parteAnterior, alias, aliasAnterior);
        return partes.join(u" OR "_s);
    });
}

bool DetalhamentoFonte(ListaComValores *lista, const QString &fonte)
{
    // Keyed by three characters of the source code. Each key has its options in display order as
    // caption and value pairs; one value is shared by more than one key.
    static const std::map<QString, std::vector<std::pair<QString, QString>>> opcoes = {
        {u"410"_s, {{u"Plano Previdênciario - Poder Executivo"_s, u"1111"_s},
                    {u"Plano Previdênciario - Poder Legislativo"_s, u"1121"_s},
                    {u"Plano Previdênciario - Tribunal de Contas dos Municípios"_s, u"1123"_s},
                    {u"Não se Aplica"_s, u"0000"_s}}},
        {u"420"_s, {{u"Plano Financeiro - Poder Executivo"_s, u"2111"_s},
                    {u"Plano Financeiro - Poder Legislativo"_s, u"2121"_s},
                    {u"Plano Financeiro - Tribunal de Contas dos Municípios"_s, u"2123"_s},
                    {u"Não se Aplica"_s, u"0000"_s}}},
        {u"940"_s, {{u"Não se Aplica"_s, u"0000"_s},
                    {u"Transf.União Emenda Parlam. individual"_s, u"3110"_s},
                    {u"Transf.União Emenda Parlam. bancada"_s, u"3120"_s}}},
        {u"550"_s, {{u"Transf.União Emenda Parlam. individual"_s, u"3110"_s},
                    {u"Transf.União Emenda Parlam. bancada"_s, u"3120"_s}}},
    };
    try {
        // Dots are removed before slicing. For example, "1.410.0000" becomes "14100000" and mid(1,
        // 3) gives "410". A code shorter than two characters gives a key that is not in the map.
        const auto achada = opcoes.find(QString(fonte).remove(u'.').mid(1, 3));
        if (achada == opcoes.end())
            return false;
        // With a null list the function only reports whether the source has detail options,
        // without filling anything.
        if (lista) {
            QStringList legendas, valores;
            for (const auto &[legenda, valor] : achada->second) {
                legendas << legenda;
                valores << valor;
            }
            // The captions and values go over as two lists of equal length in the same order, so
            // row i of one matches row i of the other.
            lista->defineOpcoes(legendas, valores);
        }
        return true;
    } catch (...) {
        // A failing list costs the options, never the caller's screen.
        return false;
    }
}
