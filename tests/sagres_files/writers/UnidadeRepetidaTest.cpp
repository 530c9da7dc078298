// A unit code (CODLO) is not a key of TABUNIDADE: two units of different
// powers or bodies may share it. The expense and allocation files look the
// unit up by that code and must not write a line, or add an amount, once per
// unit holding it.
#include "sagres_files/writers/EscritoresDespesa.h"
#include "sagres_files/writers/EscritoresOrcamento.h"
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace testsupport;

namespace {

/// The files of a run of March (or of the budget opening) with every
/// expense writer and the allocations, by name.
std::map<QString, QStringList> arquivosDoMes(bool unidadesRepetidas, int mes)
{
    InstalacaoGeracao inst;
    for (const char *tabela : {"TCEPB_ELEMDESP_2013.XML", "TCEPB_SUBELEMDESP_2013.XML"}) {
        const QString destino = inst.pastaTabdef() + QString::fromLatin1(tabela);
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(fixturePath(QStringLiteral("court/") + QString::fromLatin1(tabela)), destino));
    }
    if (unidadesRepetidas)
        inst.executa(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                                    "SELECT '99', ORGAO, UNIDADE, CODLO, 'OUTRA UNIDADE DO MESMO CODIGO', CODAUDESP "
                                    "FROM TABUNIDADE"));
    std::vector<int> caixas;
    for (auto escritor : EscritoresDespesa()) {
        Registra(inst, escritor);
        caixas.push_back(escritor().caixa);
    }
    Registra(inst, EscritorDotacao);
    caixas.push_back(EscritorDotacao().caixa);
    inst.escolheMes(mes);
    inst.preenche(caixas);
    inst.modulo->_Gerar();
    std::map<QString, QStringList> arquivos;
    for (const QString &nome : QDir(inst.saida()).entryList(QDir::Files))
        arquivos[nome] = LinhasArquivo(inst.saida() + nome);
    arquivos[QStringLiteral("erros")] = ErrosRegistrados(*inst.modulo);
    return arquivos;
}

TEST(UnidadeRepetida, aUnitCodeHeldByTwoUnitsWritesEveryExpenseAndAllocationLineOnce)
{
    for (int mes : {0, 3}) {
        SCOPED_TRACE(mes);
        const std::map<QString, QStringList> unicas = arquivosDoMes(false, mes);
        const std::map<QString, QStringList> repetidas = arquivosDoMes(true, mes);
        ASSERT_GT(unicas.size(), 2u) << "the run writes files";
        for (const auto &[nome, linhas] : unicas) {
            SCOPED_TRACE(nome.toStdString());
            ASSERT_EQ(repetidas.count(nome), 1u);
            EXPECT_EQ(repetidas.at(nome).join(QLatin1Char('\n')).toStdString(), linhas.join(QLatin1Char('\n')).toStdString());
        }
        EXPECT_EQ(repetidas.size(), unicas.size());
    }
}

} // namespace
