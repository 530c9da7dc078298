// The page model of the annexes and quadros: totals, pages, decrees, keeping
// groups together, the empty result.

#include "BancoDemo.h"

#include "platform/report/Report.h"
#include "platform/report/RowsDataSource.h"
#include "platform/report/ValueText.h"
#include "reports/annexes/Definicoes.h"
#include "reports/annexes/TDMQuadro.h"
#include "reports/annexes/TdmAnexo.h"
#include "reports/annexes/TdmAnexoDecretos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using PaginasAnexos = BancoDemo;

/// The page on which a text first appears; -1 when none.
int paginaDe(const report::Document &documento, const QString &texto)
{
    // Scans pages in order and stops at the first match. QStringList::contains compares whole
    // elements, so texto must equal one complete text item of the page, not just a piece of one.
    // The -1 result makes the later ASSERT_GE and ordering checks fail when a title is missing.
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina)
        if (documento.pageTexts(pagina).contains(texto))
            return pagina;
    return -1;
}

TEST_F(PaginasAnexos, annexOneGrandTotalSumsEveryCommitment)
{
    const auto documento = TdmAnexo(Anexo::I, *conexao).Monta(marco());
    ASSERT_TRUE(documento);
    // The expected total is recomputed from the database: every commitment with a positive VADEM
    // dated 1 January to 31 March 2019 whose DESDIS row is not flagged EXTRA = 'S'. IS DISTINCT
    // FROM also keeps rows whose EXTRA is NULL. So the grand total of a March report covers the
    // year up to March, not March alone.
    const fb::Value esperado = *fb::Statement::queryScalar(
        *conexao, nullptr,
        u"SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM > 0 AND "
        "A.DATAE BETWEEN '01.01.2019' AND '31.03.2019' AND B.EXTRA IS DISTINCT FROM 'S'"_s);
    // The grand total is read from the last page only. Five texts are taken after the label, and
    // the first must be the summed amount in the report's money format.
    const QStringList total = depoisDe(*documento, documento->pageCount() - 1, u"TOTAL GERAL"_s, 5);
    ASSERT_EQ(total.size(), 5);
    EXPECT_EQ(total[0], dinheiro(esperado));
}

TEST_F(PaginasAnexos, annexFiveGroupTotalsStandInTheGroupHeader)
{
    const auto documento = TdmAnexo(Anexo::V, *conexao).Monta(marco());
    ASSERT_TRUE(documento);
    // The four values beside the group header on page 0 must equal, in order, the four after TOTAL
    // on the last page, so the header carries the group's totals. The fourth, 568.500,00, is the
    // one figure pinned exactly.
    const QStringList poder = depoisDe(*documento, 0, u"PODER EXECUTIVO"_s, 4);
    const QStringList total = depoisDe(*documento, documento->pageCount() - 1, u"TOTAL"_s, 4);
    ASSERT_EQ(poder.size(), 4);
    EXPECT_EQ(poder, total);
    EXPECT_EQ(poder[3], u"568.500,00"_s);
    // A project's amount under "Projeto" only, the other columns of its row empty.
    EXPECT_EQ(depoisDe(*documento, 0, u"OBRAS DE EDIFICAÇÕES"_s, 2), (QStringList{u"120.000,00"_s, u"120.000,00"_s}));
}

TEST_F(PaginasAnexos, oneEntityListsOnlyItsOwnRows)
{
    // The extra arguments to marco select entity 2. The header names it, a unit of another entity
    // is absent from page 0, and the entity's own unit still shows.
    const auto documento = TdmAnexo(Anexo::I, *conexao).Monta(marco(2, u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_s));
    ASSERT_TRUE(documento);
    const QString primeira = textos(*documento, 0);
    EXPECT_TRUE(primeira.contains(u"ENTIDADE: FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_s));
    EXPECT_FALSE(primeira.contains(u"GABINETE DO PREFEITO"_s));
    EXPECT_TRUE(primeira.contains(u"FUNDO MUNICIPAL DE SAÚDE"_s));
}

TEST(PaginasGrandes, everyPageCountsItselfOfAll)
{
    BancoProprio proprio;
    proprio.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400) DO BEGIN "
                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEC) VALUES "
                    "(1000 + :I, 1000 + :I, 2 + MOD(:I, 2), 1 + MOD(:I, 5), '10.03.2019', 100 + :I, 'OR', 'N', "
                    "'3.3.90.30.01'); I = I + 1; END END"_s);
    const auto documento = TdmAnexo(Anexo::I, proprio.conexao).Monta(marco());
    ASSERT_TRUE(documento);
    ASSERT_GT(documento->pageCount(), 5);
    // Each page must show its own number and the final count; with 7 pages, index 2 prints Página
    // 3 de 7. The count printed on early pages must therefore already be the final one.
    for (int pagina = 0; pagina < documento->pageCount(); ++pagina)
        EXPECT_TRUE(documento->pageTexts(pagina).contains(
            u"Página %1 de %2"_s.arg(pagina + 1).arg(documento->pageCount())))
            << pagina;
}

TEST_F(PaginasAnexos, eachDecreeStartsItsOwnPage)
{
    const auto documento = TdmAnexoDecretos(*conexao).Monta(marco());
    ASSERT_TRUE(documento);
    // Titles are matched whole, spacing included. Decree 002/2019 must open page 0, and decrees 12
    // and 13 must each start on a later page than the one before. The checks also fail when either
    // is missing and paginaDe gives -1.
    const int primeiro = paginaDe(*documento, u"DECRETO Nº 002/2019 , DE 20 DE MARÇO DE 2019 - LEI N."_s);
    const int doze = paginaDe(*documento, u"DECRETO Nº 12 , DE 05 DE MARÇO DE 2019 - LEI N.123"_s);
    const int treze = paginaDe(*documento, u"DECRETO Nº 13 , DE 27 DE MARÇO DE 2019 - LEI N.123"_s);
    EXPECT_EQ(primeiro, 0);
    EXPECT_GT(doze, primeiro);
    EXPECT_GT(treze, doze);
    // Decree 12 prints a supplementary credit of 28.000,00 with an annulment of -12.000,00 and a
    // dated closing line. Decree 13 is a special credit and shows no annulment section. The runs
    // of spaces in the expected amount lines are part of the printed text.
    const QString pagina12 = textos(*documento, doze);
    EXPECT_TRUE(pagina12.contains(u"um crédito adicional suplementar na importância de R$        28.000,00"_s));
    EXPECT_TRUE(pagina12.contains(u"Anulação:"_s));
    EXPECT_TRUE(pagina12.contains(u"-12.000,00"_s));
    EXPECT_TRUE(pagina12.contains(u"AÇUDE NOVO, 05 de março de 2019"_s));
    const QString pagina13 = textos(*documento, treze);
    EXPECT_TRUE(pagina13.contains(u"Abre no orçamento vigente crédito adicional especial e da outras providências"_s));
    EXPECT_FALSE(pagina13.contains(u"Anulação:"_s));
}

TEST(PaginasDecretos, decreeWithoutMovementsOrNumberPrintsNoDetails)
{
    BancoProprio proprio;
    // Decree '0' gets one movement of 999 on FICHA 6; decree '14' gets none. Both still get a page
    // with a zero special credit, no 999,00 and no unit lines, so a decree numbered '0' prints
    // without its movements.
    proprio.executa(u"INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES ('0', '10.03.2019', '123')"_s);
    proprio.executa(u"INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES ('14', '11.03.2019', '123')"_s);
    proprio.executa(u"INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (900, 6, '0', "
                    "'10.03.2019', 1, 999)"_s);
    const auto documento = TdmAnexoDecretos(proprio.conexao).Monta(marco());
    ASSERT_TRUE(documento);
    for (const QString &titulo : {u"DECRETO Nº 0 , DE 10 DE MARÇO DE 2019 - LEI N.123"_s,
                                  u"DECRETO Nº 14 , DE 11 DE MARÇO DE 2019 - LEI N.123"_s}) {
        const int pagina = paginaDe(*documento, titulo);
        ASSERT_GE(pagina, 0) << titulo.toStdString();
        const QString texto = textos(*documento, pagina);
        EXPECT_TRUE(texto.contains(u"crédito adicional especial na importância de R$             0,00"_s));
        EXPECT_FALSE(texto.contains(u"999,00"_s));
        EXPECT_FALSE(texto.contains(u"SECRETARIA DE EDUCAÇÃO"_s)) << titulo.toStdString();
    }
}

TEST(PaginasDecretos, aUnitsAllocationsStayOnTheUnitsPage)
{
    BancoProprio proprio;
    // Adds 32 allocations for decree 12, cycled over FICHA 1 to 9 with values 100 to 131. They
    // make that decree run over more than one page, which the ASSERT_GT below requires before the
    // check means anything.
    proprio.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 32) DO BEGIN "
                    "INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (500 + :I, 1 + MOD(:I, 9), "
                    "'12', '05.03.2019', 1, 100 + :I); I = I + 1; END END"_s);
    const auto documento = TdmAnexoDecretos(proprio.conexao).Monta(marco());
    ASSERT_TRUE(documento);
    const int inicio = paginaDe(*documento, u"DECRETO Nº 12 , DE 05 DE MARÇO DE 2019 - LEI N.123"_s);
    const int fim = paginaDe(*documento, u"DECRETO Nº 13 , DE 27 DE MARÇO DE 2019 - LEI N.123"_s);
    ASSERT_GT(fim - inicio, 1);
    // Each allocation line (its programme) prints on the page of its unit's header line.
    const std::vector<std::pair<QString, QString>> unidades = {
        {u"04.122.0001.2001"_s, u"GABINETE DO PREFEITO"_s},
        {u"04.122.0001.2002"_s, u"SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS"_s},
        {u"15.452.0004.2030"_s, u"SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS"_s},
        {u"12.361.0002.2010"_s, u"SECRETARIA DE EDUCAÇÃO"_s},
        {u"12.365.0002.1001"_s, u"SECRETARIA DE EDUCAÇÃO"_s},
        {u"10.301.0003.2020"_s, u"FUNDO MUNICIPAL DE SAÚDE"_s},
    };
    // Walks every page from decree 12's first page up to, but not including, decree 13's. Whenever
    // a programme code appears as a whole text on a page, its unit must appear on that same page,
    // so no allocation line is left on a page without its unit header.
    for (int pagina = inicio; pagina < fim; ++pagina) {
        const QStringList textos = documento->pageTexts(pagina);
        for (const auto &[programa, unidade] : unidades) {
            if (textos.contains(programa)) {
                EXPECT_TRUE(textos.contains(unidade)) << programa.toStdString() << " on page " << pagina;
            }
        }
    }
}

TEST_F(PaginasAnexos, ordinanceWordingForAnEntityOfAnotherType)
{
    BancoProprio proprio;
    // Setting TIPO to 2 for company 1 switches the act's wording. The title reads PORTARIA instead
    // of DECRETO, the preamble ends in resolve:, and the closing article names the portaria.
    proprio.executa(u"UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1"_s);
    const auto documento = TdmAnexoDecretos(proprio.conexao).Monta(marco());
    ASSERT_TRUE(documento);
    const QString primeira = textos(*documento, 0);
    EXPECT_TRUE(primeira.contains(u"PORTARIA Nº 002/2019 , DE 20 DE MARÇO DE 2019 - LEI N."_s));
    EXPECT_TRUE(primeira.contains(u" resolve:"_s));
    EXPECT_TRUE(primeira.contains(u"Artigo 3o.- Esta portaria entra em vigor na data de sua publicação."_s));
}

TEST(PaginasQuadros, vehicleGroupsNeverSplitAcrossPages)
{
    BancoProprio proprio;
    // Adds 40 requisitions of one item each, alternating between two plates by the parity of I.
    // Each vehicle gets 20 rows, and the quadro needs at least three pages.
    proprio.executa(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 40) DO BEGIN "
                    "INSERT INTO REQUI (ID_REQUI, DATAE, DTLAN, DTPAG, ENTR, SAID, RESPONSA) VALUES (100 + :I, "
                    "'20.03.2019', '20.03.2019', '20.03.2019', 'N', 'S', 'RESPONSAVEL ' || (100 + :I)); "
                    "INSERT INTO ICADREQ (ID_REQUI, ITEM, EMPRESA, CADPRO, PLACA, KM, QUAN2, VATO2) VALUES (100 + :I, 1, "
                    "1, '0001', IIF(MOD(:I, 2) = 0, 'QFZ1A23', 'QGA4B56'), 3000 + :I, 10, 45); I = I + 1; END END"_s);
    // The third field is the month. The fourth field set to 0 takes every entity, as the Quadro
    // III test further down shows by comparing 1 with 0.
    const auto documento = TDMQuadro(Quadro::I, proprio.conexao).Monta({QDate(), QDate(), 3, 0, 2019});
    ASSERT_TRUE(documento);
    ASSERT_GT(documento->pageCount(), 2);
    // The test takes equal counts of Veículo: and Responsável pelo preenchimento: on each page to
    // mean that no vehicle group was split between pages.
    for (int pagina = 0; pagina < documento->pageCount(); ++pagina) {
        const QStringList textos = documento->pageTexts(pagina);
        EXPECT_EQ(textos.count(u"Veículo:"_s), textos.count(u"Responsável pelo preenchimento:"_s)) << pagina;
    }
}

TEST(PaginasQuadros, groupFooterShowsTheLastRowOfAVehicleRun)
{
    const QStringList colunas = {u"VEICULO"_s,        u"MARCA"_s,           u"PLACA"_s,      u"DATA"_s,
                                 u"KMINICIAL"_s,      u"KMFINAL"_s,         u"QTD_ABASTECIDA"_s,
                                 u"PNEUS_SUBSTITUIDOS"_s, u"PECAS_APLICADAS"_s, u"SERVICO_REALIZADOS"_s,
                                 u"RESPONSAVEL_PREENCHIMENTO"_s};
    std::vector<report::RowsDataSource::Row> linhas;
    // Three rows of one vehicle on days 1, 10 and 20. The initial km is dia*10, the final km
    // dia*100 and the quantity dia*1.5, giving 200, 2000 and 30 for the last row.
    for (int dia : {1, 10, 20})
        linhas.push_back({fb::Value(u"PICAPE"_s), fb::Value(u"MARCA"_s), fb::Value(u"QFZ1A23"_s),
                          fb::Value(QDate(2019, 3, dia)), fb::Value(dia * 10), fb::Value(dia * 100), fb::Value(dia * 1.5),
                          fb::Value(0), fb::Value(0), fb::Value(0), fb::Value(u"JOÃO"_s)});
    // The quadro1 definition is laid out directly from in-memory rows. The side sources DBCliente
    // and DBLogo are also supplied, the logo one with no rows.
    report::Report relatorio(CarregaDefinicao(u"quadro1"_s));
    relatorio.setSource(std::make_unique<report::RowsDataSource>(colunas, std::move(linhas)));
    relatorio.setSideSource(u"DBCliente"_s, std::make_unique<report::RowsDataSource>(
                                                QStringList{u"CLNT1"_s, u"MEXER"_s},
                                                std::vector<report::RowsDataSource::Row>{{fb::Value(u"PREFEITURA"_s),
                                                                                          fb::Value(u"2019"_s)}}));
    relatorio.setSideSource(u"DBLogo"_s, std::make_unique<report::RowsDataSource>(
                                             QStringList{u"LOGO"_s}, std::vector<report::RowsDataSource::Row>{}));
    const report::Document documento = relatorio.layout();
    // The four texts after Realizados are the date, the two km values and the quantity of the
    // day-20 row, the last of the run. The first row's date, 01/03/2019, appears nowhere on page
    // 0.
    const QStringList rodape = depoisDe(documento, 0, u"Realizados"_s, 4);
    EXPECT_EQ(rodape, (QStringList{u"20/03/2019"_s, u"200"_s, u"2000"_s, u"30,00"_s}));
    EXPECT_FALSE(documento.pageTexts(0).contains(u"01/03/2019"_s));
}

TEST_F(PaginasAnexos, quadroThreeSumsOnlyTheEntitysPurchases)
{
    BancoProprio proprio;
    // Adds a purchase of 1000 units worth 4550 for EMPRESA 2. With entity 1, Gasolina shows 600,00
    // and 2.730,00; with all entities it shows 1.600,00 and 7.280,00, exactly the added row more.
    // So entity 1's totals leave out other entities' purchases.
    proprio.executa(u"INSERT INTO REQUI (ID_REQUI, DATAE, DTLAN, DTPAG, ENTR, SAID, RESPONSA) VALUES (90, "
                    "'09.03.2019', '09.03.2019', '09.03.2019', 'S', 'N', 'ANA LÚCIA FERREIRA')"_s);
    proprio.executa(u"INSERT INTO ICADREQ (ID_REQUI, ITEM, EMPRESA, CADPRO, QUAN1, VATO1) VALUES (90, 1, 2, '0001', "
                    "1000, 4550)"_s);
    const auto entidade = TDMQuadro(Quadro::III, proprio.conexao).Monta({QDate(), QDate(), 3, 1, 2019});
    ASSERT_TRUE(entidade);
    EXPECT_EQ(depoisDe(*entidade, 0, u"Gasolina"_s, 2), (QStringList{u"600,00"_s, u"2.730,00"_s}));
    const auto todas = TDMQuadro(Quadro::III, proprio.conexao).Monta({QDate(), QDate(), 3, 0, 2019});
    ASSERT_TRUE(todas);
    EXPECT_EQ(depoisDe(*todas, 0, u"Gasolina"_s, 2), (QStringList{u"1.600,00"_s, u"7.280,00"_s}));
}

TEST_F(PaginasAnexos, emptyResultsWarnInsteadOfPreviewing)
{
    testsupport::ScriptedInteraction interacao;
    // Nothing exists for December 2019 in the demo data, so each of the three Imprime or Imprimir
    // calls must raise a warning and never reach the viewer.
    ParametrosAnexo dezembro = marco();
    dezembro.mes = 12;
    dezembro.dtIni = QDate(2019, 12, 1);
    dezembro.dtFim = QDate(2019, 12, 31);
    int previas = 0;
    // The viewer only counts calls, so previas tells whether any document reached preview.
    const Visualizador conta = [&previas](report::Document) { ++previas; };
    TdmAnexo bens(Anexo::IV, *conexao);
    bens.Visualiza = conta;
    bens.Imprime(dezembro);
    TdmAnexoDecretos decretos(*conexao);
    decretos.Visualiza = conta;
    decretos.Imprime(dezembro);
    TDMQuadro quadro(Quadro::III, *conexao);
    quadro.Visualiza = conta;
    quadro.Imprimir({QDate(), QDate(), 12, 0, 2019});
    EXPECT_EQ(previas, 0);
    ASSERT_EQ(interacao.messages.size(), 3u);
    EXPECT_EQ(interacao.messages[0].text, u"Nenhuma informação para imprimir!"_s);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(interacao.messages[1].text, u"Nenhum Decreto encontrado no período selecionado!"_s);
    EXPECT_EQ(interacao.messages[2].text, u"Nenhuma informação para imprimir!"_s);
    TdmAnexo empenhos(Anexo::I, *conexao);
    empenhos.Visualiza = conta;
    empenhos.Imprime(marco());
    EXPECT_EQ(previas, 1);
}

} // namespace
