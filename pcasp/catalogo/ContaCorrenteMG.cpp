/*
 * Expands one all-years table of Minas Gerais rows through linhasDaTabela, using ISF and three
 * named texts for types 14 and 16. It then gives each row of type 11 or above two extra fixed
 * parts built from its finished "S" and "G". textoFixo pulls a part's text by name, and
 * acrescentaPartesTCE patches that text for types 11 and 20 before handing it to comFonte, which
 * swaps the resource-source columns for MarcadorFiltroFonte. The extra parts can only be added
 * after expansion, because the text they are derived from exists only once linhasDaTabela has run.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Minas Gerais: part "G" is the select list without its aliases. Types 11 on
// also offer "TCES" and "TCEG": the same lists with the entry's resource-source
// columns replaced by the service's resource-source expression.

namespace {

const QStringList ColunasFonte = {"CONDIA_TCE.FONCODIGO", "CONDIA_TCE.VINGRUPO", "CONDIA_TCE.VINCODIGO"};

/// The list with its resource-source items replaced, at the place of the
/// first, by `fonte`; the list as it stands when it has none.
QString comFonte(const QString &lista, const QString &fonte)
{
    QStringList itens;
    bool posta = false;
    // posta makes the replacement go in once, at the place of the first match, however many of the
    // three columns appear. For example, items A, CONDIA_TCE.FONCODIGO, B, CONDIA_TCE.VINGRUPO
    // with fonte X give A, X, B, and the later VINGRUPO is dropped without a second X.
    for (const QString &item : itensSelecao(lista)) {
        if (!ColunasFonte.contains(item)) {
            itens << item;
        } else if (!posta) {
            itens << fonte;
            posta = true;
        }
    }
    // With no match the input comes back as given, so its own spacing and aliases are kept rather
    // than a re-joined copy.
    return posta ? itens.join(QStringLiteral(", ")) : lista;
}

// Gives the text of the first variant of the first part named `parte`. That part needs at least
// one variant, and the variant must hold a QString, because std::get throws
// std::bad_variant_access otherwise.
QString textoFixo(const LinhaContaCorrente &linha, const QString &parte)
{
    for (const ParteContaCorrente &p : linha.partes) {
        if (p.nome == parte)
            return std::get<QString>(p.variantes.front().valor);
    }
    return QString();
}

/// "TCES" and "TCEG" of a row from its "S" and "G".
void acrescentaPartesTCE(LinhaContaCorrente &linha)
{
    QString selecao = textoFixo(linha, QStringLiteral("S"));
    // For type 11, every CONDIA_TCE.CODLO becomes TABUNIDADE.CODTCE, both here and in the grouping
    // text below, so the select and grouping stay in step.
    if (*linha.tipo == 11)
        selecao.replace(QStringLiteral("CONDIA_TCE.CODLO"), QStringLiteral("TABUNIDADE.CODTCE"));
    // For type 20, each CONDIA_TCE.ANO_DOC in the select becomes a CASE aliased TIPORECURSO. It
    // yields '10000' when the year equals CADCLI.MEXER or is null or empty, and otherwise '2'
    // followed by the year, so an ANO_DOC of '2019' that differs from MEXER gives '22019'. The
    // grouping text keeps ANO_DOC.
    if (*linha.tipo == 20)
        selecao.replace(QStringLiteral("CONDIA_TCE.ANO_DOC"),
                        QStringLiteral("CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR "
                                       "(NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE "
                                       "'2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO "));
    QString agrupamento = textoFixo(linha, QStringLiteral("G"));
    if (*linha.tipo == 11)
        agrupamento.replace(QStringLiteral("CONDIA_TCE.CODLO"), QStringLiteral("TABUNIDADE.CODTCE"));
    // TCES takes the marker with the alias FONTERECURSO, while TCEG below takes the bare marker,
    // matching a grouping list that carries no aliases.
    linha.partes.push_back(parteFixa(QStringLiteral("TCES"),
                                     comFonte(selecao, MarcadorFiltroFonte + QStringLiteral(" AS FONTERECURSO"))));
    linha.partes.push_back(parteFixa(QStringLiteral("TCEG"), comFonte(agrupamento, MarcadorFiltroFonte)));
}

} // namespace

EstadoContaCorrente ContaCorrenteMG()
{
    // S14 and G14 hold the same columns, but only S14 aliases the COALESCE of CDACAO and puts
    // FONCODIGO before VINGRUPO and VINCODIGO. G16 is type 16's grouping, with ISF falling back to
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN.
    const ExpressoesEstado expressoes = {
        {"ISF", ExpressaoISF},
        {"S14", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, "
                "'0000') AS CDACAO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.NDOC, "
                "CONDIA_TCE.ANO_DOC "},
        {"G14", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, "
                "'0000'), CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.NDOC, "
                "CONDIA_TCE.ANO_DOC  "},
        {"G16", "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.VINGRUPO "},
    };
    const VigenciaAno sempre = todosOsAnos();
    // Only type 0 lies below 11, and types 1 to 10 have no row here, so type 0 is the one row left
    // without TCES and TCEG.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {11, sempre, "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, "
                     "VINGRUPO, VINCODIGO", "=", "~"},
        {12, sempre, "UG, BALCO, CODRE, FONCODIGO, VINGRUPO, VINCODIGO", "=", "~"},
        {13, sempre, "UG, BALCO, CDPROGRAMA, CDPROJATIV, CDACAO", "=", "~"},
        {14, sempre, "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, "
                     "VINGRUPO, VINCODIGO, NDOC, ANO_DOC", "*S14", "*G14"},
        {15, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF, IE", "~"},
        {16, sempre, "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO", "UG, BALCO, *ISF, VINGRUPO, VINCODIGO, FONCODIGO",
         "*G16"},
        {17, sempre, "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO, CONTA",
         "UG, BALCO, *ISF, FONCODIGO, VINGRUPO, VINCODIGO, CONTA", "~"},
        {18, sempre, "UG, BALCO, FONCODIGO, VINGRUPO, VINCODIGO", "=", "~"},
        {19, sempre, "UG, BALCO, FORN_IDENT, FORN_TIPO", "UG, BALCO, FORN_IDENT", "~"},
        {20, sempre, "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, "
                     "VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC", "=", "~"},
        {21, sempre, "UG, BALCO, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO",
         "UG, BALCO, FORN_IDENT, FORN_TIPO, FONCODIGO, VINGRUPO", "~"},
        {22, sempre, "UG, BALCO, ISF, CONTA", "UG, BALCO, *ISF, CONTA", "~"},
        {23, sempre, "UG, BALCO, CODRE", "=", "~"},
        {24, sempre, "UG, BALCO, CODLO", "=", "~"},
        {25, sempre, "UG, BALCO, CODRE, ISF", "UG, BALCO, CODRE, *ISF", "~"},
        {26, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_TIPO, FORN_IDENT, *ISF", "~"},
        {27, sempre, "UG, BALCO, CODLO, FONCODIGO, VINGRUPO, ISF", "UG, BALCO, CODLO, FONCODIGO, VINGRUPO, *ISF", "~"},
        {28, sempre, "UG, BALCO, CONTA, FONCODIGO, VINGRUPO", "=", "~"},
    };
    std::vector<LinhaContaCorrente> linhas = linhasDaTabela(tabela, expressoes);
    for (LinhaContaCorrente &linha : linhas) {
        // The optional type is dereferenced here, which requires every row built from this table
        // to carry a number.
        if (*linha.tipo >= 11)
            acrescentaPartesTCE(linha);
    }
    return {QStringLiteral("MG"), LeituraAno::NaParte, std::move(linhas)};
}
