/*
 * Turns Rondônia's table into rows through linhasDaTabela. Its own COALESCE texts give FONCODIGO a
 * default of '00', FONRO a default of 0, and ISF a fallback to the plan value, and the rows use
 * them through the starred names.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Rondônia: parts "A" and "S" only. Two tables, up to 2016 and from 2017; the
// exercise is read on every call, before the type is looked at.

EstadoContaCorrente ContaCorrenteRO()
{
    const ExpressoesEstado expressoes = {
        {"FONCODIGO", "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO"},
        {"FONRO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO"},
        {"ISF", "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"},
    };
    // Type 1 keeps the source lists up to 2016, and types 3, 9, 10, 11 and 13 take them from 2017.
    // Type 3's earlier supplier lists move to type 6.
    const VigenciaAno sempre = todosOsAnos(), ate2016 = anosAte(2016), desde2017 = anosDesde(2017);
    const char *const fonteChaves = "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF";
    // This is fonteChaves with FONCODIGO, FONRO and ISF starred, so a column added to one list
    // belongs in the other as well.
    const char *const fonteColunas = "UG, BALCO, FONGRUPO, *FONCODIGO, *FONRO, VINGRUPO, VINCODIGO, *ISF";
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {1, ate2016, fonteChaves, fonteColunas},
        {1, desde2017, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {2, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
         "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, *ISF"},
        {3, ate2016, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_TIPO, FORN_IDENT, *ISF"},
        {3, desde2017, fonteChaves, fonteColunas},
        {4, sempre, "UG, BALCO, CODRE, ISF", "UG, BALCO, CODRE, *ISF"},
        {6, desde2017, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_TIPO, FORN_IDENT, *ISF"},
        {9, desde2017, fonteChaves, fonteColunas},
        {10, desde2017, fonteChaves, fonteColunas},
        {11, desde2017, fonteChaves, fonteColunas},
        {13, desde2017, fonteChaves, fonteColunas},
    };
    return {QStringLiteral("RO"), LeituraAno::NaChamada, linhasDaTabela(tabela, expressoes)};
}
