/*
 * Runs each Paraíba type's part-G code expression inside a select shaped like the
 * accounting-entries query, on a scratch database, and compares the codes built for each entry
 * with values worked out by hand. The test creates a TempDatabase and loads Esquema once. Then,
 * for each case, codigos asks the system catalogue for the expression, selecaoDoTipo wraps it in
 * the select, and the fetched rows become a map from entry number to code.
 */
#include "pcasp/CatalogoContaCorrente.h"
#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>
#include <map>

// Runs each Paraíba conta-corrente expression the way the accounting-entries
// file does (inside its select over CONDIA_TCE and the same joins) on journal
// lines whose codes are known, so the database itself checks the texts.

namespace {

// The tables keep only the columns the expressions and joins use. Account '1NN' has ESPECIFIC
// '(N)', so each type selects only its own entries, numbered 10 times the type plus one or more,
// e.g. 41 to 44 for type 4. Account '100' has no ESPECIFIC and serves type 0. The script commits
// the tables before filling them and commits again at the end.
const char *const Esquema = R"(
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, TIPO INTEGER);
CREATE TABLE CONPLA_TCE (BALCO VARCHAR(20) NOT NULL PRIMARY KEY, ESPECIFIC VARCHAR(20),
                         IDENTIFICADOR_SUP_FINAN CHAR(1));
CREATE TABLE VINCODIGO (VINGRUPO VARCHAR(3) NOT NULL, VINCODIGO VARCHAR(3) NOT NULL,
                        VINCODIGO_TCE VARCHAR(4), PRIMARY KEY (VINGRUPO, VINCODIGO));
CREATE TABLE DESCON (CONTA VARCHAR(12) NOT NULL PRIMARY KEY, BANCO VARCHAR(3), AGENCIA VARCHAR(6));
CREATE TABLE DESCON_DETALHE (CONTA VARCHAR(12) NOT NULL, CONTAD INTEGER NOT NULL, BALCO_TCE VARCHAR(21),
                             PRIMARY KEY (CONTA, CONTAD));
CREATE TABLE RECTAB (CODRE VARCHAR(26) NOT NULL PRIMARY KEY, CODRENUMERO VARCHAR(20));
CREATE TABLE RECDIS (FICHA INTEGER NOT NULL PRIMARY KEY, CODRE VARCHAR(13), COD_TCE VARCHAR(18));
CREATE TABLE RECORC_DEDUCOES (FICHA INTEGER NOT NULL PRIMARY KEY, CODRE VARCHAR(15), COD_TCE VARCHAR(25));
CREATE TABLE CONDIA_TCE (
    SEQUENCIA INTEGER NOT NULL PRIMARY KEY, UG INTEGER, BALCO VARCHAR(20), ISF CHAR(1),
    CODLO VARCHAR(8), NDOC VARCHAR(15), ANO_DOC VARCHAR(4), NUMLIQ INTEGER,
    VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3), CODRE VARCHAR(26), CONTA VARCHAR(12),
    CDFUNCAO VARCHAR(2), CDSUBFUNCAO VARCHAR(3), CDPROGRAMA VARCHAR(4), CDPROJATIV VARCHAR(4),
    CDCATEC VARCHAR(20), FORN_IDENT VARCHAR(14), EXERC_COMPET VARCHAR(4));
COMMIT;
INSERT INTO TABEMPRESA VALUES (1, 1);
INSERT INTO CONPLA_TCE VALUES ('100', NULL, 'P');
INSERT INTO CONPLA_TCE VALUES ('101', '(1) ISF', 'P');
INSERT INTO CONPLA_TCE VALUES ('102', '(2)', 'P');
INSERT INTO CONPLA_TCE VALUES ('103', '(3)', 'P');
INSERT INTO CONPLA_TCE VALUES ('104', '(4)', 'P');
INSERT INTO CONPLA_TCE VALUES ('105', '(5)', 'P');
INSERT INTO CONPLA_TCE VALUES ('106', '(6)', 'P');
INSERT INTO CONPLA_TCE VALUES ('107', '(7)', 'P');
INSERT INTO CONPLA_TCE VALUES ('108', '(8)', 'P');
INSERT INTO CONPLA_TCE VALUES ('109', '(9)', 'P');
INSERT INTO CONPLA_TCE VALUES ('110', '(10)', 'P');
INSERT INTO VINCODIGO VALUES ('01', '001', '1001');
INSERT INTO VINCODIGO VALUES ('02', '002', NULL);
INSERT INTO DESCON VALUES ('1234-5', '001', '0123-4');
INSERT INTO DESCON VALUES ('777', '104', '55');
INSERT INTO DESCON_DETALHE VALUES ('1234-5', 1, '111115001');
INSERT INTO DESCON_DETALHE VALUES ('777', 1, '111119999');
INSERT INTO RECTAB VALUES ('1.1.1.2.02.00', '11120200');
INSERT INTO RECDIS VALUES (1, '1.1.1.2.02.00', '11120201');
INSERT INTO RECORC_DEDUCOES VALUES (1, '1.7.2.1.01.02', '95000001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO) VALUES (1, 1, '100');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, ISF) VALUES (11, 1, '101', 'F');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, ISF) VALUES (12, 1, '101', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, NDOC) VALUES (21, 1, '102', '12', '345');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, NDOC) VALUES (22, 1, '102', NULL, '12345678');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, VINGRUPO, VINCODIGO) VALUES (31, 1, '103', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, VINGRUPO, VINCODIGO) VALUES (32, 1, '103', '09', '009');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, VINGRUPO, VINCODIGO) VALUES (33, 1, '103', '02', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODRE, VINGRUPO, VINCODIGO) VALUES (41, 1, '104', '95000001', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODRE, VINGRUPO, VINCODIGO) VALUES (42, 1, '104', '11120200', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODRE, VINGRUPO, VINCODIGO) VALUES (43, 1, '104', '1.3.2.5.01', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODRE, VINGRUPO, VINCODIGO) VALUES (44, 1, '104', '1.3.2.5.01', '09', '009');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CONTA, ISF) VALUES (51, 1, '105', '1234-5', 'F');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CONTA, ISF) VALUES (52, 1, '105', '777', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                        VINGRUPO, VINCODIGO) VALUES (61, 1, '106', '12', '4', '122', '1', '2001', '3.1.90.11.01.02', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                        VINGRUPO, VINCODIGO) VALUES (62, 1, '106', NULL, '12', '361', '12', '1', '3.3.90.30', '01', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, FORN_IDENT, ISF) VALUES (71, 1, '107', '12345678901', 'F');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, FORN_IDENT, ISF) VALUES (72, 1, '107', NULL, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, ANO_DOC, CODLO, NDOC, NUMLIQ, ISF) VALUES (81, 1, '108', '2019', '12', '345', 7, 'F');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, ANO_DOC, CODLO, NDOC, NUMLIQ, ISF) VALUES (82, 1, '108', NULL, '12', '345', 7, 'F');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, NDOC, ANO_DOC) VALUES (91, 1, '109', '12', '345', '2019');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODLO, NDOC, ANO_DOC) VALUES (92, 1, '109', NULL, '345', '2019');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, EXERC_COMPET, CDPROGRAMA, CDPROJATIV) VALUES (101, 1, '110', '2019', '1', '2001');
COMMIT;
)";

/// The select of the accounting-entries file for the accounts of one
/// conta-corrente type, reduced to the entry number and the code.
QString selecaoDoTipo(int tipo, const QString &codigo)
{
    // The code is wrapped in parentheses and aliased, so any expression becomes column 2. The
    // inner join on UG keeps only entries whose unit has a company row, and every entry uses UG 1.
    QString sql = QStringLiteral("SELECT CONDIA_TCE.SEQUENCIA, (") + codigo
                  + QStringLiteral(") AS CONTACORRENTE "
                                   "   FROM CONDIA_TCE "
                                   "   INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "
                                   "   INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
    // Only type 5 joins the bank account tables; entries 51 and 52 each have one DESCON_DETALHE
    // row, so each still gives one row.
    if (tipo == 5)
        sql += QStringLiteral("   INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
                              "   INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA ");
    // The left join keeps an entry whose link has no VINCODIGO row, as entry 32 ('09'/'009') does,
    // so its code is still built from a null link.
    sql += QStringLiteral("   LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                          "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ");
    // Type 0 selects accounts whose ESPECIFIC is null or starts empty, which here is only '100'.
    // Other types compare the trimmed first four characters with "(N)": '(1) ISF' gives "(1)" and
    // matches type 1, while '(10)' stays "(10)", so type 1 never picks up account 110.
    sql += tipo == 0 ? QStringLiteral(" WHERE (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' "
                                      "or CONPLA_TCE.ESPECIFIC is null) ")
                     : QStringLiteral(" WHERE (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(%1)') ").arg(tipo);
    // Like the file's query, every type but 4 groups its lines by the code.
    if (tipo != 4)
        sql += QStringLiteral(" GROUP BY 1, 2 ");
    return sql;
}

// SQL NULL is kept apart from an empty code by a marker that no expected code uses.
const std::string Nulo = "<NULL>";

/// The code of each entry of the type's accounts, by entry number.
std::map<int, std::string> codigos(fb::Connection &conexao, int tipo, const QString &exercicio)
{
    // Part G of a Paraíba type is expected to be a text; std::get below would throw
    // std::bad_variant_access on a list.
    const auto codigo = CatalogoContaCorrente::sistema().consulta("PB", tipo, "G", exercicio);
    std::map<int, std::string> resultado;
    fb::Statement consulta(conexao, nullptr, selecaoDoTipo(tipo, std::get<QString>(*codigo)));
    consulta.execute();
    // Rows are keyed by entry number, so a second row for the same entry replaces the first one in
    // the map.
    while (consulta.fetch()) {
        const fb::Value &valor = consulta.value(1);
        resultado[int(consulta.value(0).toInt64())] = valor.isNull() ? Nulo : valor.toString().toStdString();
    }
    return resultado;
}

} // namespace

TEST(ContaCorrentePBAvaliacao, eachCodeExpressionBuildsTheExpectedCodes)
{
    // Each case expects every entry of its type's accounts with its code. Types 4, 5 and 6 are run
    // for two exercises because their expressions change with the year. For example, entry 12 has
    // no ISF and expects "P", its account's IDENTIFICADOR_SUP_FINAN. Entry 31's link has
    // VINCODIGO_TCE '1001' and expects "1001". Entries 32 (no link row) and 33 (null
    // VINCODIGO_TCE) both expect "00", and entry 82 (no ANO_DOC) expects NULL.
    const struct Caso {
        int tipo;
        const char *exercicio;
        std::map<int, std::string> esperado;
    } casos[] = {
        {0, "2019", {{1, "Sem conta corrente"}}},
        {1, "2019", {{11, "F"}, {12, "P"}}},
        {2, "2019", {{21, "120000000345"}, {22, "XXXXX2345678"}}},
        {3, "2019", {{31, "1001"}, {32, "00"}, {33, "00"}}},
        {4, "2016", {{41, "95000001"}, {42, "11120200"}, {43, "132501"}, {44, "132501"}}},
        {4, "2017", {{41, "1721010210011001"}, {42, "1112020110011001"}, {43, "132510011001"}, {44, Nulo}}},
        {5, "2016", {{51, "00000001234-5F"}, {52, "0000000000777P"}}},
        {5, "2019", {{51, "00100123400000000123453F"}, {52, "10400005500000000007771P"}}},
        {6, "2016", {{61, "1200004122000120013190110102"}, {62, "XXXXX1236100120001339030"}}},
        {6, "2020", {{61, "1200004122000120013190111001"}, {62, "XXXXX12361001200013390301001"}}},
        {7, "2019", {{71, "00012345678901F"}, {72, "00000000000000P"}}},
        {8, "2019", {{81, "20191200000003450000007F"}, {82, Nulo}}},
        {9, "2019", {{91, "000123452019"}, {92, "XXXXX3452019"}}},
        {10, "2019", {{101, "201912001"}}},
    };
    // One scratch database is loaded once and serves every case, since the cases only read it.
    testsupport::TempDatabase base;
    fb::Connection conexao = base.connect();
    fb::ScriptRunner(conexao).runText(QString::fromLatin1(Esquema));
    // The whole map is compared, so a missing, extra or differently coded entry fails, and the
    // message names the type and exercise.
    for (const Caso &caso : casos) {
        EXPECT_EQ(codigos(conexao, caso.tipo, caso.exercicio), caso.esperado)
            << "tipo " << caso.tipo << " exercicio " << caso.exercicio;
    }
}
