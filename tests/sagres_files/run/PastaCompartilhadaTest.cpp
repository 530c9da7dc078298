// Two runs into one output folder at the same moment, as two workstations
// on a shared folder have them: the second starts while the first is in the
// middle of a file, and both finish whole.
#include "tests/sagres_files/support/ExecucaoEscritores.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritoresPrograma.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

/// A writer of the actions box: `linhas` records of `texto` (at most 10000).
DescricaoEscritor escritorDeLinhas(const QString &texto, int linhas)
{
    DescricaoEscritor d;
    d.caixa = 2;
    d.seq = 9;
    d.tipo = u"TESTE"_s;
    d.consulta = [texto, linhas](TDM_GeraArquivoTXT &) {
        // Two levels of a hundred: the engine's recursion stops at 1024.
        return ConsultaSQL(u"WITH RECURSIVE N AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N "
                           u"WHERE I < 99) SELECT '%2' AS T, A.I * 100 + B.I + 1 AS N FROM N A CROSS JOIN N B "
                           u"WHERE A.I * 100 + B.I < %1 ORDER BY 2"_s.arg(linhas).arg(texto));
    };
    d.campos = {{10, FormatoCampo::Texto, u"T"_s}, {6, FormatoCampo::Numero, u"N"_s}, {6, FormatoCampo::Terminador}};
    return d;
}

/// The second workstation: its own screen and data module over the same
/// installation, a March run of one unit into the same folder.
struct SegundaEstacao {
    SegundaEstacao(const QString &saida, const QString &empresa, const QString &unidade)
        : modulo(tela.tela(), EscritoresPrograma())
    {
        tela.liga(modulo);
        tela.cboMesSAGRES.defineIndice(3);
        modulo._CboMesChange(tela.cboMesSAGRES.texto());
        tela.edcaminho.defineTexto(saida);
        tela.edempresa.defineTexto(empresa);
        tela.edunidade.defineTexto(unidade);
        tela.marca({2});
        const DescricaoEscritor d = escritorDeLinhas(u"SEGUNDA"_s, 3);
        modulo.Escritores[2] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    }

    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo;
};

struct Simultaneas {
    const char *caso;
    const char *empresa;
    const char *unidade;
};

/// Generates March's box 2 with `primeira`, whose 1,500th line runs the
/// other workstation's whole generation.
void geraComOutraEstacaoNoMeio(InstalacaoGeracao &inst, SegundaEstacao &segunda, DescricaoEscritor primeira)
{
    auto linhas = std::make_shared<int>(0);
    primeira.ignora = [linhas, &segunda](const LinhaConsulta &, TDM_GeraArquivoTXT &) {
        if (++*linhas == 1500)
            segunda.modulo._Gerar();
        return false;
    };
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->Escritores[2] = [primeira](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, primeira); };
    inst.modulo->_Gerar();
}

class PastaCompartilhada : public testing::TestWithParam<Simultaneas> {};

TEST_P(PastaCompartilhada, aRunStartedWhileAnotherIsInTheMiddleOfAFileLeavesItAloneAndBothFinishWhole)
{
    InstalacaoGeracao inst;
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201046 WHERE EMPRESA = 2"_s);
    SegundaEstacao segunda(inst.saida(), QString::fromLatin1(GetParam().empresa),
                           QString::fromLatin1(GetParam().unidade));

    // The first run's file is half written when the second run starts and ends.
    geraComOutraEstacaoNoMeio(inst, segunda, escritorDeLinhas(u"PRIMEIRA"_s, 3000));

    EXPECT_EQ(segunda.modulo.Resultado(), ResultadoExecucao::Concluida);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Concluida) << inst.interacao.lastText().toStdString();
    const QString arquivoPrimeira = u"201045032019Acao.txt"_s;
    const QString arquivoSegunda = QString::fromLatin1(GetParam().unidade) + u"032019Acao.txt"_s;
    QStringList esperados{arquivoPrimeira, arquivoSegunda};
    esperados.removeDuplicates();
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), esperados) << "no partial file is left";

    // With one name, the run that finished last holds it.
    const QStringList dela = testsupport::LinhasArquivo(inst.saida() + arquivoPrimeira);
    ASSERT_EQ(dela.size(), 3000);
    EXPECT_TRUE(dela.first().startsWith(u"PRIMEIRA"_s));
    if (arquivoSegunda != arquivoPrimeira) {
        EXPECT_EQ(testsupport::LinhasArquivo(inst.saida() + arquivoSegunda).size(), 3);
    }
}

TEST(PastaCompartilhadaRejeitado, aRejectedFileLeavesTheFileAnotherRunPutInPlaceMeanwhile)
{
    InstalacaoGeracao inst;
    const QString nome = u"201045032019Acao.txt"_s;
    {
        QFile antigo(inst.saida() + nome);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ANTIGO\r\n");
    }
    SegundaEstacao segunda(inst.saida(), u"1"_s, u"201045"_s);

    // This run rejects its rows; the other workstation writes the same
    // name whole while this file is half written.
    DescricaoEscritor primeira = escritorDeLinhas(u"PRIMEIRA"_s, 3000);
    primeira.verificacoes = {{[](const LinhaConsulta &, TDM_GeraArquivoTXT &) { return true; }, {},
                              u"REJEITADA"_s, u"CORRIJA"_s}};
    geraComOutraEstacaoNoMeio(inst, segunda, primeira);

    EXPECT_EQ(segunda.modulo.Resultado(), ResultadoExecucao::Concluida);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::ComErros);
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
    const QStringList dela = testsupport::LinhasArquivo(inst.saida() + nome);
    ASSERT_EQ(dela.size(), 3) << "the other run's file is untouched";
    EXPECT_TRUE(dela.first().startsWith(u"SEGUNDA"_s));
    const ControleMemoria &lista = inst.tela->lststatus;
    EXPECT_EQ(lista.estado(0), 0);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"3000"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Tamanho), u"70,31 Kb"_s) << "3000 records of 24 bytes";
}

INSTANTIATE_TEST_SUITE_P(Casos, PastaCompartilhada,
                         testing::Values(Simultaneas{"outraUnidade", "2", "201046"},
                                         Simultaneas{"mesmaUnidade", "1", "201045"}),
                         [](const testing::TestParamInfo<Simultaneas> &info) { return std::string(info.param.caso); });

} // namespace
