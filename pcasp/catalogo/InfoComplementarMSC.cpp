/*
 * Assembles the SQL fragments that add MSC complementary information to a balance query: a select
 * fragment, a join fragment and a group-by fragment for each type. textosDoTipo builds all three
 * for one type, choosing the "2018" texts when the exercise is exactly that string.
 * InfoComplementarMSC returns the one fragment the part names. Type 6's join comes from
 * juncaoReceita, which follows the revenue code's level count. The fragments join C, D, E and F
 * themselves but use aliases A and X, and for type 8 outside 2018 also B, which the caller's query
 * must supply.
 */
#include "pcasp/catalogo/InfoComplementarMSC.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The financial-surplus indicator, 1 financial or 2 permanent, for accounts of classes 1 and 2.
const QString Fp =
    u"case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when"
        u" 'F' then '1' else '2' end) else null "_s;
// Fp is left open, ending in "else null". Each user closes it with "end" plus an alias for the
// select list, or with a bare "END" in the group-by lists T2 and T4. T1 and T3 end with a comma so
// the caller can continue its select list; T2 and T4 begin with one so they follow the caller's
// grouping columns.
const QString T1 = u" C.CONTA_MATRIZ AS PO, "_s + Fp + u"end FP,  "_s;
const QString T2 = u" ,C.CONTA_MATRIZ, "_s + Fp + u"END "_s;
const QString T3 = u" C.CONTA_MATRIZ AS PO, "_s + Fp + u"end FP, A.FONTE_STN FR, "_s;
const QString T4 = u" ,C.CONTA_MATRIZ, "_s + Fp + u"END, A.FONTE_STN "_s;
// The company join that supplies C to every type from 1 on.
const QString T5 = u" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "_s;
// T6 ends after DC with no comma, while T7 ends with one; type 3 takes T6 in 2018 and T7
// otherwise.
const QString T6 = u" C.CONTA_MATRIZ AS PO, "_s + Fp + u"end FP, '0' DC "_s;
const QString T7 = u" C.CONTA_MATRIZ AS PO, "_s + Fp + u"end FP, '0' DC, "_s;
// Gives '1' for B's matrix accounts starting with 21, and for those starting with 22 whose
// indicator is 'F'; every other account gives null.
const QString DividaConsolidada =
    u"case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf,"
        u" X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end"_s;

// S7, L7 and G7 are type 7's texts outside 2018, and type 9 reuses them with ANO_DOC appended. ES
// maps TIPO_MSC 'ED' to 1 and 'SD' to 2; because the CASE has no ELSE, any other value gives null.
const QString S7 =
    u" C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CASE WHEN A.TIPO_MSC ="
        u" 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, "_s;
const QString L7 =
    u" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND"
        u" E.SUBFUNCAO = A.CDSUBFUNCAO "_s;
const QString G7 =
    u" ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN"
        u" A.TIPO_MSC = 'SD' THEN '2' END "_s;

/// The revenue-nature join of type 6: the entry's revenue code cut to the
/// level length and padded to the national code; a deduction (9...) loses its
/// 9, a 97... code has its 9s turned into 1s, a 999... code only gets a zero.
std::optional<QString> juncaoReceita(bool em2018, int niveis, const QString &ufReceita)
{
    const QString empresa = T5;
    // Only 8 to 11 levels have a join; any other count gives nothing, so part "L" of type 6 has no
    // text.
    if (niveis < 8 || niveis > 11)
        return std::nullopt;
    // In 2018 the code is cut and padded with '00'. With 8 levels the result matches D directly;
    // with more levels it matches an F row whose CODRE_ORIGEM leads to D. For example, 10 levels
    // cut at 2*10-8 = 12 characters.
    if (em2018) {
        if (niveis == 8)
            return empresa + u"LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00'"_s;
        return empresa + u"LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR %1)||'00' LEFT JOIN RECTAB D ON D.CODRE ="
            u" F.CODRE_ORIGEM"_s
                             .arg(2 * niveis - 8);
    }
    // For PB with 8 levels, a deduction code (9..., but not 999...) is looked up by COD_TCE in
    // RECORC_DEDUCOES. Its first match's code, stripped of dots, is cut to 8 characters and padded
    // with '00'.
    if (niveis == 8 && ufReceita == u"PB"_s)
        return empresa + u"LEFT JOIN RECTAB D ON D.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN (SELECT"
            u" FIRST 1 SUBSTRING(REPLACE(Z.CODRE, '.', '') FROM 1 FOR 8)||'00' FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE ="
            u" A.CODRE ) WHEN (A.CODRE LIKE '999%') THEN A.CODRE ||'0' ELSE substring(A.CODRE from 1 for 8)||'00' END AND"
            u" D.VALIDO = 'S'"_s;
    // The cut is 8 characters for 8 or 9 levels and 2*niveis-8 otherwise, so 10 levels give 12 and
    // 11 give 14. Nine levels pad with '0000', every other count with '00'.
    const int corte = niveis <= 9 ? 8 : 2 * niveis - 8;
    const QString zeros = niveis == 9 ? u"'0000'"_s : u"'00'"_s;
    // With 8 levels the join targets D itself. Otherwise it targets F, and D is reached through
    // F's CODRE_ORIGEM, appended below.
    const QString alvo = niveis == 8 ? u"D"_s : u"F"_s;
    // Each arg fills every occurrence of the lowest remaining marker, so the alias, cut and
    // padding land in %1, %2 and %3 in turn. A 97... code has all its 9s turned into 1s over its
    // full length before padding.
    QString texto = empresa + u"LEFT JOIN RECTAB %1 ON %1.CODRENUMERO = CASE WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', '1') ||%3"
        u" WHEN (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE"
        u" from 2 for %2) ||%3 WHEN (A.CODRE LIKE '999%') THEN A.CODRE ||'0' ELSE substring(A.CODRE from 1 for %2)||%3"
        u" END AND %1.VALIDO = 'S'"_s
                        .arg(alvo)
                        .arg(corte)
                        .arg(zeros);
    if (niveis > 8)
        texto += u" LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM"_s;
    return texto;
}

// An empty optional means the type offers no text for that part; an engaged empty string means an
// empty text.
struct Textos {
    std::optional<QString> s, l, g;
};

Textos textosDoTipo(int tipo, bool em2018, int niveis, const QString &ufReceita)
{
    switch (tipo) {
    // Type 0 answers every part with an empty text, whereas unknown types answer nothing.
    case 0: return {QString(), QString(), QString()};
    case 1: return {u" C.CONTA_MATRIZ AS PO, "_s, T5, u" ,C.CONTA_MATRIZ "_s};
    case 2: return {T1, T5, T2};
    case 3: return {em2018 ? T6 : T7, T5, T2};
    case 4: return {T3, T5, T4};
    case 5: return {u" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, "_s, T5, u" ,C.CONTA_MATRIZ, A.FONTE_STN "_s};
    // Part "L" is whatever juncaoReceita gives, which is nothing outside 8 to 11 levels.
    case 6:
        return {u" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, "_s,
                juncaoReceita(em2018, niveis, ufReceita), u" ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ "_s};
    case 7:
        // In 2018 type 7 takes ND from the first 8 characters of TABCATEC's matrix account and
        // selects no ES.
        if (em2018)
            return {u" C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND, "_s,
                    u" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC  LEFT JOIN"
                        u" TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "_s,
                    u" ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) "_s};
        return {S7, L7, G7};
    case 8:
        // In 2018 type 8 selects DC as the constant '0'; otherwise DC comes from
        // DividaConsolidada, which is also appended to the grouping.
        if (em2018)
            return {u" C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf,"
                u" X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end FP, '0' AS DC, A.FONTE_STN AS FR,  "_s,
                    T5, T4};
        return {u" C.CONTA_MATRIZ AS PO, "_s + Fp + u"end FP, A.FONTE_STN AS FR,  "_s + DividaConsolidada + u" DC, "_s, T5,
                T4 + u", "_s + DividaConsolidada + u" "_s};
    case 9:
        // Type 9 has no texts for 2018.
        if (em2018)
            return {};
        return {S7 + u" A.ANO_DOC AS AI, "_s, L7, G7 + u", A.ANO_DOC "_s};
    default:
        return {};
    }
}

} // namespace

std::optional<QString> InfoComplementarMSC(int tipo, const QString &parte, const QString &exercicio,
                                           int niveisReceita, const QString &ufReceita)
{
    // Any exercise other than the exact string "2018" takes the general texts.
    const Textos textos = textosDoTipo(tipo, exercicio == u"2018"_s, niveisReceita, ufReceita);
    if (parte == u"S"_s)
        return textos.s;
    if (parte == u"L"_s)
        return textos.l;
    if (parte == u"G"_s)
        return textos.g;
    // A part other than "S", "L" or "G" answers nothing.
    return std::nullopt;
}
