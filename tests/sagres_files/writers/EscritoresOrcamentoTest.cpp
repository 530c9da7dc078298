// The budget-opening writers against the demo municipality: golden records
// built field by field from the layouts, the month rules and the checks.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "sagres_files/writers/EscritoresOrcamento.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

/// A run of the demo's town hall (entity 1, type 1) over the four writers.
class Orcamento : public ::testing::Test {
protected:
    // Registers the four budget writers, picks the month index, calls preenche with indices 0 to
    // 3, and then generates. Registration happens inside each run, so every test goes through the
    // same steps.
    void roda(int mes)
    {
        for (auto escritor : {EscritorUnidadeOrcamentaria, EscritorProgramas, EscritorAcao, EscritorDotacao})
            Registra(inst, escritor);
        inst.escolheMes(mes);
        inst.preenche({0, 1, 2, 3});
        inst.modulo->_Gerar();
    }
    // Reads a generated file from the output folder, with the module's name prefix in front of the
    // layout's file name.
    QStringList linhas(const QString &nome) const
    {
        return LinhasArquivo(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
    }
    // Checks for the file on disk. Rejected files are deleted, so their absence is what several
    // tests assert.
    bool existe(const QString &nome) const
    {
        return QFileInfo::exists(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
    }
    // Asserts the fixed width of every record and prints the offending record when one is wrong.
    static void larguras(const QStringList &registros, int largura)
    {
        for (const QString &r : registros)
            EXPECT_EQ(r.size(), largura) << r.toStdString();
    }

    // The demo installation and module the writers run against.
    InstalacaoGeracao inst;
};

TEST_F(Orcamento, theBudgetOpeningWritesEveryRegisterRowAsItsLayoutSays)
{
    // Fills in the missing millennium objectives so that the programs file is not rejected by the
    // objective check.
    inst.executa(u"UPDATE TABPROGRAMA SET OBJ_MILENIO = 1 WHERE OBJ_MILENIO IS NULL"_s);
    // A name longer than the field; the expected record keeps its first 69 characters in the
    // 70-character field.
    inst.executa(u"UPDATE TABPROGRAMA SET NOME = ? WHERE PROGRAMA = '0004'"_s,
                 {fb::Value(u"PROGRAMA DE NOME MUITO LONGO PARA CABER NO CAMPO DO ARQUIVO DO TRIBUNAL DE CONTAS"_s)});
    // NULL objectives are expected to be written as NADA INFORMADO.
    inst.executa(u"UPDATE PPATABPROGRAMAS SET OBJETIVOS = NULL WHERE PROGRAMA = '0004'"_s);
    // An action of type 3 is expected in Acao.txt with type 0.
    inst.executa(u"UPDATE TABPROJATIV SET TIPO = '3' WHERE PROJATIV = '1001'"_s);
    // A second allocation of ficha 1's classification and source is summed into it.
    inst.executa(u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                 "MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA) SELECT 10, EMPRESA, CODLO, FUNCAO, "
                 "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, 20.5, "
                 "EXTRA FROM DESDIS WHERE FICHA = 1"_s);
    // Month index 0 is the opening run, which sends the whole register.
    roda(0);

    const QStringList unidades = linhas(u"UnidadeOrcamentaria.txt"_s);
    larguras(unidades, 140);
    // Three units remain after filtering by court type.
    EXPECT_EQ(unidades.size(), 3) << "type-1 entity: only units whose court type starts with 1 or 2";
    EXPECT_TRUE(unidades.contains(Registro({{u"201045"_s, 6}, {u"02010"_s, 5}, {u"GABINETE DO PREFEITO"_s, 50},
                                            {u"JOSE CICERO DE ARAUJO"_s, 60}, {u"12345678909"_s, 11}, {u"1"_s, 1},
                                            {u"2"_s, 1}, {u"000000"_s, 6}})));

    const QStringList programas = linhas(u"Programas.txt"_s);
    larguras(programas, 238);
    EXPECT_TRUE(programas.contains(Registro(
        {{u"201045"_s, 6}, {u"0002"_s, 4}, {u"EDUCACAO DE QUALIDADE PARA TODOS"_s, 70},
         {u"GARANTIR O ACESSO E A PERMANENCIA DOS ALUNOS NO ENSINO FUNDAMENTAL E NA EDUCACAO INFANTIL."_s, 150},
         {u"02"_s, 2}, {u"000000"_s, 6}})));
    EXPECT_TRUE(programas.contains(Registro(
        {{u"201045"_s, 6}, {u"0004"_s, 4},
         {u"PROGRAMA DE NOME MUITO LONGO PARA CABER NO CAMPO DO ARQUIVO DO TRIBUNAL DE CONTAS"_s.left(69), 70},
         {u"NADA INFORMADO"_s, 150}, {u"07"_s, 2}, {u"000000"_s, 6}})));

    const QStringList acoes = linhas(u"Acao.txt"_s);
    larguras(acoes, 287);
    EXPECT_EQ(acoes.size(), 6);
    EXPECT_TRUE(acoes.contains(Registro({{u"201045"_s, 6}, {u"2010"_s, 4},
                                         {u"MANUTENCAO DO ENSINO FUNDAMENTAL  FUNDEB"_s, 70}, {u"2"_s, 1},
                                         {u"ALUNO ATENDIDO"_s, 150}, {u"ALUNO"_s, 50}, {u"000000"_s, 6}})));
    EXPECT_TRUE(acoes.contains(Registro({{u"201045"_s, 6}, {u"1001"_s, 4}, {u"CONSTRUCAO DE CRECHE MUNICIPAL"_s, 70},
                                         {u"0"_s, 1}, {u"CRECHE CONSTRUIDA"_s, 150}, {u"UNIDADE"_s, 50},
                                         {u"000000"_s, 6}})));

    const QStringList dotacoes = linhas(u"Dotacao.txt"_s);
    larguras(dotacoes, 66);
    EXPECT_EQ(dotacoes.size(), 6) << "entity 1's budget allocations with an initial amount";
    // Ficha 10 copies ficha 1's classification with 20.50, and the record's amount, 480,020.50,
    // includes that second allocation summed in.
    EXPECT_TRUE(dotacoes.contains(Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02010"_s, 5}, {u"04"_s, 2},
                                            {u"122"_s, 3}, {u"0001"_s, 4}, {u"2001"_s, 4}, {u"000000"_s, 6},
                                            {u"3"_s, 1}, {u"1"_s, 1}, {u"90"_s, 2}, {u"11"_s, 2}, {u"1001"_s, 4},
                                            {u"0000000480020,50"_s, 16}, {u"000000"_s, 6}})));
    // The demo's opening data raises no checks once the objectives are filled in.
    EXPECT_TRUE(ErrosRegistrados(*inst.modulo).isEmpty());
}

TEST_F(Orcamento, laterMonthsSendOnlyTheirInsertionsAndTheAllocationsFirstMovedInThem)
{
    // Marks action 2030 as inserted in February, so the February run sends that action and nothing
    // else from the register.
    inst.executa(u"UPDATE TABPROJATIV SET DT_INSERIR = '10.02.2019' WHERE PROJATIV = '2030'"_s);
    roda(2);
    EXPECT_TRUE(linhas(u"UnidadeOrcamentaria.txt"_s).isEmpty());
    EXPECT_TRUE(linhas(u"Programas.txt"_s).isEmpty());
    const QStringList acoes = linhas(u"Acao.txt"_s);
    ASSERT_EQ(acoes.size(), 1);
    EXPECT_TRUE(acoes[0].startsWith(u"2010452030LIMPEZA URBANA"_s));
    // Only the allocation whose first movement falls in February is sent, with an amount of zero.
    EXPECT_EQ(linhas(u"Dotacao.txt"_s),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"15"_s, 2}, {u"452"_s, 3},
                                    {u"0004"_s, 4}, {u"2030"_s, 4}, {u"000000"_s, 6}, {u"3"_s, 1}, {u"3"_s, 1},
                                    {u"90"_s, 2}, {u"39"_s, 2}, {u"1001"_s, 4}, {u"0000000000000,00"_s, 16},
                                    {u"000000"_s, 6}})});
}

TEST_F(Orcamento, aZeroAllocationMovedAgainInALaterMonthIsNotSentTwice)
{
    // A March movement on ficha 7, whose allocation was already sent in an earlier month, must not
    // send the allocation again.
    inst.executa(u"INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR) VALUES (99, 7, '05.03.2019', 1, 10)"_s);
    roda(3);
    EXPECT_TRUE(linhas(u"Dotacao.txt"_s).isEmpty());
}

TEST_F(Orcamento, rejectedRowsAreLoggedOncePerKindAndKeyAndTheirFilesDeleted)
{
    // The unit faults: with both the secretary's name and CPF blank, only the name error is logged
    // under the empty key. A unit with no name is logged under its parenthesised code.
    inst.executa(u"UPDATE TABUNIDADE SET SAGRES_NOME = NULL, SAGRES_CPF = NULL"_s);
    inst.executa(u"UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = '0203001'"_s);
    inst.executa(u"UPDATE TABPROJATIV SET NOME = '' WHERE PROJATIV = '2001'"_s);
    roda(0);
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    EXPECT_TRUE(erros.contains(u"UNIDADE ORCAMENTARIA||NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"_s));
    EXPECT_TRUE(erros.contains(u"UNIDADE ORCAMENTARIA|(02) (20) (30)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"_s));
    // The CPF error does not appear even though the CPF is also NULL.
    EXPECT_FALSE(erros.contains(u"UNIDADE ORCAMENTARIA||CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"_s));
    EXPECT_TRUE(erros.contains(u"PROGRAMAS|GESTÃO ADMINISTRATIVA E FINANCEIRA|OBJETIVO DO MILÊNIO INVALIDO"_s));
    EXPECT_TRUE(erros.contains(u"ACAO|2001|DENOMINACAO DA ACAO INVALIDA"_s));
    // Files with rejected rows are deleted.
    EXPECT_FALSE(existe(u"UnidadeOrcamentaria.txt"_s));
    EXPECT_FALSE(existe(u"Programas.txt"_s));
    EXPECT_FALSE(existe(u"Acao.txt"_s));
    // Dotacao.txt had no faulty rows, so it is still written.
    EXPECT_TRUE(existe(u"Dotacao.txt"_s));
}

} // namespace
