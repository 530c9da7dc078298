// The screen operations of the generation data module, driven headless.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "platform/ini/IniFile.h"
#include "core/config/ParametrosTCEPB.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

// Turns inclusive ranges of box numbers as the screen shows them, counted from 01, into the
// indices that marca and marcadas use, counted from 0, in the order given: {{7, 9}, {11, 12}}
// gives 6, 7, 8, 10, 11. Each table below lists its ranges in that order, because the vectors are
// compared element by element.
std::vector<int> faixa(std::initializer_list<std::pair<int, int>> faixas)
{
    std::vector<int> caixas;
    for (auto [de, ate] : faixas)
        for (int k = de; k <= ate; ++k)
            caixas.push_back(k - 1); // the screen numbers the boxes from 01
    return caixas;
}

// One row of the period table: the period to choose and the boxes, as ranges from 01, expected to
// stay ticked after all 43 were ticked.
struct CasoMarcas {
    const char *nome;
    int mes;             ///< the month list's item; -1: daily
    const char *dia;     ///< the date edit's text in daily mode
    std::vector<int> esperadas;
};

class MarcasPorPeriodo : public ::testing::TestWithParam<CasoMarcas> {};

// Every box is ticked first, so the expected list shows only what the chosen period kind keeps. In
// daily mode the date text is set before the check and then passed to _ChDiario, the same order in
// which the screen's handler receives them.
TEST_P(MarcasPorPeriodo, ticksTheBoxesOfThePeriodKind)
{
    InstalacaoGeracao inst;
    const CasoMarcas &caso = GetParam();
    inst.tela->marca(faixa({{1, 43}}));
    if (caso.mes >= 0) {
        inst.escolheMes(caso.mes);
    } else {
        inst.tela->data.defineTexto(QString::fromLatin1(caso.dia));
        inst.tela->checkdiario.defineMarcado(true);
        inst.modulo->_ChDiario(inst.tela->data.texto());
    }
    EXPECT_EQ(inst.tela->marcadas(), caso.esperadas);
}

// Item 0 keeps only boxes 01 to 04. January and March differ only in boxes 09 and 29, which March
// leaves out. The two daily cases differ only in box 09, which the January day keeps.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MarcasPorPeriodo,
    ::testing::Values(CasoMarcas{"Orcamento", 0, "", faixa({{1, 4}})},
                      CasoMarcas{"Janeiro", 1, "", faixa({{7, 9}, {11, 32}, {35, 43}})},
                      CasoMarcas{"Marco", 3, "", faixa({{7, 8}, {11, 28}, {30, 32}, {35, 43}})},
                      CasoMarcas{"DiaDeJaneiro", -1, "15/01/2019", faixa({{5, 6}, {9, 19}, {33, 34}, {36, 41}})},
                      CasoMarcas{"DiaDeMarco", -1, "15/03/2019", faixa({{5, 6}, {10, 19}, {33, 34}, {36, 41}})}),
    [](const auto &info) { return std::string(info.param.nome); });

// The period values are quoted dd.MM.yyyy dates, the literal form the tests' own SQL uses.
// Changing the date while in daily mode moves only the end of the period.
TEST(TelaGeracao, dailyModeSetsThePeriodToTheDayAndLeavingItClearsTheMonth)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.tela->data.defineTexto(u"15/01/2019"_s);
    inst.tela->checkdiario.defineMarcado(true);
    inst.modulo->_ChDiario(inst.tela->data.texto());
    EXPECT_EQ(inst.modulo->Valores.periodoInicial, u"'15.01.2019'"_s);
    EXPECT_EQ(inst.modulo->Valores.periodoFinal, u"'15.01.2019'"_s);
    EXPECT_TRUE(inst.tela->data.habilitado());
    EXPECT_FALSE(inst.tela->cboMesSAGRES.habilitado());
    EXPECT_EQ(inst.tela->cboMesSAGRES.indice(), -1);

    inst.modulo->_DataChange(u"16/01/2019"_s);
    EXPECT_EQ(inst.modulo->Valores.periodoFinal, u"'16.01.2019'"_s);

    inst.tela->checkdiario.defineMarcado(false);
    inst.modulo->_ChDiario(inst.tela->data.texto());
    EXPECT_FALSE(inst.tela->data.habilitado());
    EXPECT_TRUE(inst.tela->cboMesSAGRES.habilitado());
    EXPECT_EQ(inst.tela->cboMesSAGRES.indice(), -1);
    // Back in monthly mode the period month is still the day's: January
    // brings the opening balances (29) but not the forecast revenue (09).
    EXPECT_EQ(inst.tela->marcadas(), faixa({{7, 8}, {11, 32}, {35, 43}}));
}

// Item 2 spans 01.02 to 28.02 because 2019 is not a leap year. Item 0 ends its period on 31
// January.
TEST(TelaGeracao, monthSetsThePeriodFromItsFirstToItsLastDay)
{
    InstalacaoGeracao inst;
    inst.escolheMes(2);
    EXPECT_EQ(inst.modulo->Valores.periodoInicial, u"'01.02.2019'"_s);
    EXPECT_EQ(inst.modulo->Valores.periodoFinal, u"'28.02.2019'"_s);
    inst.escolheMes(0);
    EXPECT_EQ(inst.modulo->Valores.periodoFinal, u"'31.01.2019'"_s);
}

TEST(TelaGeracao, markAllLeavesTheOpeningBoxesOutsideJanuary)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.tela->btnMarcar.clica();
    std::vector<int> esperadas = faixa({{1, 43}});
    // Indices 0, 10 and 30 are boxes 01, 11 and 31. In March Marcar leaves exactly these three
    // unticked, while in January, item 1, it ticks all 43.
    std::erase_if(esperadas, [](int k) { return k == 0 || k == 10 || k == 30; });
    EXPECT_EQ(inst.tela->marcadas(), esperadas);

    inst.escolheMes(1);
    inst.tela->btnMarcar.clica();
    EXPECT_EQ(inst.tela->marcadas(), faixa({{1, 43}}));
    // _CHECKBOX(0) reads 43 with every box ticked and 0 after Desmarcar.
    EXPECT_EQ(inst.modulo->_CHECKBOX(0), 43);
    inst.tela->BtnDesmarcar.clica();
    EXPECT_EQ(inst.modulo->_CHECKBOX(0), 0);
}

// The two PCEPB settings are written before _Show, so the edits can only get them from the stored
// parameters. A splitter at 100% with its hot spot closed is the collapsed error pane. The tab
// moves from Selecionar to Gerar, and the date edit takes today's date.
TEST(TelaGeracao, showRestoresTheModuleSettingsAndCollapsesTheErrorPane)
{
    InstalacaoGeracao inst;
    ParametrosTCEPB::grava(u"PCEPB"_s, u"CAMINHO"_s, u"/dados/sagres"_s);
    ParametrosTCEPB::grava(u"PCEPB"_s, u"UNIDADE"_s, u"201046"_s);
    inst.tela->aba = u"Selecionar"_s;
    inst.modulo->_Show();
    EXPECT_EQ(inst.tela->pTitulo.texto(), u"S A G R E S  -  2019"_s);
    EXPECT_EQ(inst.tela->edcaminho.texto(), u"/dados/sagres"_s);
    EXPECT_EQ(inst.tela->edunidade.texto(), u"201046"_s);
    EXPECT_EQ(inst.tela->RzSplitter1.porcentagem(), 100);
    EXPECT_TRUE(inst.tela->RzSplitter1.pontoQuenteFechado);
    EXPECT_EQ(inst.tela->aba, u"Gerar"_s);
    EXPECT_EQ(inst.tela->data.texto(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_TRUE(ParametrosTCEPB::caminho().startsWith(inst.pastaDados()));
}

// The divider's 64% is stored as the text "64" under TCEPB_2014/PNLERRO. The grid's columns go to
// a file in the bin folder named after the program, the year and the grid.
TEST(TelaGeracao, closingSavesTheDividerAndTheGridColumns)
{
    InstalacaoGeracao inst;
    inst.tela->RzSplitter1.definePorcentagem(64);
    inst.modulo->_SalvarParametros();
    EXPECT_EQ(ParametrosTCEPB::le(u"TCEPB_2014"_s, u"PNLERRO"_s), u"64"_s);
    EXPECT_EQ(inst.tela->DBGridLog.colunasSalvas, inst.pastaBin() + u"PRAVOLT2019_DBGridLog.GRD"_s);
}

// A known entity fills its name and unit without opening the search, and an empty code clears the
// name label.
TEST(TelaGeracao, leavingTheEntityFillsItsNameAndManagingUnit)
{
    InstalacaoGeracao inst;
    inst.modulo->_EmpresaExit(u"2"_s);
    EXPECT_EQ(inst.tela->lblnome.texto(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_s);
    EXPECT_EQ(inst.tela->edunidade.texto(), u"201046"_s);
    EXPECT_EQ(inst.tela->janela.pesquisas, 0);

    inst.modulo->_EmpresaExit(QString());
    EXPECT_EQ(inst.tela->lblnome.texto(), QString());
}

TEST(TelaGeracao, anUnknownEntityOpensTheSearchWhoseChoiceFillsTheScreen)
{
    InstalacaoGeracao inst;
    // The stub's answer stands in for the user's choice in the search window that the unknown code
    // 77 opens.
    inst.tela->janela.empresaEscolhida = EmpresaEscolhida{u"1"_s, u"PREFEITURA"_s, u"201045"_s};
    inst.modulo->_EmpresaExit(u"77"_s);
    EXPECT_EQ(inst.tela->janela.pesquisas, 1);
    EXPECT_EQ(inst.tela->edempresa.texto(), u"1"_s);
    EXPECT_EQ(inst.tela->lblnome.texto(), u"PREFEITURA"_s);
    EXPECT_EQ(inst.tela->edunidade.texto(), u"201045"_s);
    EXPECT_EQ(inst.tela->foco, u"edEmpresa"_s);
}

// With CODAUDESP cleared, a single warning naming the menu path appears, and the unit typed before
// is kept.
TEST(TelaGeracao, anEntityWithoutCourtCodeIsWarnedAbout)
{
    InstalacaoGeracao inst;
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2"_s);
    inst.tela->edunidade.defineTexto(u"999"_s);
    inst.modulo->_EmpresaExit(u"2"_s);
    ASSERT_EQ(inst.interacao.messages.size(), 1u);
    EXPECT_TRUE(inst.interacao.lastText().startsWith(u"Antes de Gerar os Arquivos Certifique-se"_s));
    EXPECT_TRUE(inst.interacao.lastText().endsWith(
        u"   > RELACIONAMENTO SAGRES\r   >> Relacionamento das Entidades Contábeis (KOVA - SAGRES)"_s));
    EXPECT_EQ(inst.tela->edunidade.texto(), u"999"_s);
}

TEST(TelaGeracao, typedEntityTextReachesTheDatabaseOnlyAsAValue)
{
    InstalacaoGeracao inst;
    // A text that would change the query if it were spliced into it finds
    // no entity and opens the search, as any unknown number does.
    inst.modulo->_EmpresaExit(u"0' or '1'='1"_s);
    EXPECT_EQ(inst.tela->janela.pesquisas, 1);
}

// With no error registered, a message is shown and no report document is built.
TEST(TelaGeracao, printingAnEmptyErrorListSaysSo)
{
    InstalacaoGeracao inst;
    inst.tela->btnvisualizar.clica();
    EXPECT_EQ(inst.interacao.lastText(), u"Nenhuma informação para imprimir!"_s);
    EXPECT_FALSE(inst.tela->janela.relatorio.has_value());
}

TEST(TelaGeracao, printingTheErrorsLaysOutTheReportWithTheEntityHeader)
{
    InstalacaoGeracao inst;
    // Two errors, on boxes 2 and 4, the second with a key. The report must fit them on one page
    // that carries the entity's name, year and registration number.
    inst.modulo->RegistrarErro(2, u"UNIDADE ORCAMENTARIA"_s, QString(), u"NOME INVALIDO"_s, u"INFORME O NOME"_s);
    inst.modulo->RegistrarErro(4, u"ACAO"_s, u"2001"_s, u"DENOMINACAO DA ACAO INVALIDA"_s, u"INFORME"_s);
    inst.modulo->_Imprimir();
    ASSERT_TRUE(inst.tela->janela.relatorio.has_value());
    const report::Document &documento = *inst.tela->janela.relatorio;
    ASSERT_EQ(documento.pageCount(), 1);
    const QStringList textos = documento.pageTexts(0);
    for (const QString &esperado :
         {u"PREFEITURA MUNICIPAL DE AÇUDE NOVO"_s, u"Exercício: 2019"_s, u"08.451.233/0001-12"_s,
          u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES"_s, u"DENOMINACAO DA ACAO INVALIDA"_s, u"2001"_s,
          u"Página 1 de 1"_s})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();
}

// estado is the row's state: in the table 1 is a generated file, 0 a rejected one and 3 a row with
// nothing to open.
struct CasoAbertura {
    const char *nome;
    int estado;
    bool arquivoExiste;
    const char *editor; ///< "" none, "x" a missing program, "ok" an existing one
    bool abre;
    const char *aviso; ///< how the message shown begins ("" none)
};

class AberturaArquivo : public ::testing::TestWithParam<CasoAbertura> {};

// Executa is replaced by a recorder, so no program starts. The editor setting is the existing
// script, a path in the bin folder with no file, or empty, depending on the row.
TEST_P(AberturaArquivo, doubleClickOpensTheRowsFileInTheEditor)
{
    InstalacaoGeracao inst;
    const CasoAbertura &caso = GetParam();
    const QString arquivo = inst.saida() + u"201045032019Acao.txt"_s;
    if (caso.arquivoExiste)
        testsupport::InstalacaoKova::escreve(arquivo, "x\r\n");
    const QString editor = inst.pastaBin() + u"editor"_s;
    testsupport::InstalacaoKova::escreve(editor, "#!/bin/sh\n");
    const QString configurado = QString::fromLatin1(caso.editor) == u"ok"_s ? editor
                                : QString::fromLatin1(caso.editor) == u"x"_s ? inst.pastaBin() + u"falta"_s
                                                                              : QString();
    ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, configurado);

    std::vector<std::pair<QString, QStringList>> iniciados;
    inst.modulo->Executa = [&](const QString &programa, const QStringList &argumentos) {
        iniciados.emplace_back(programa, argumentos);
        return true;
    };
    ControleMemoria &lista = inst.tela->lststatus;
    const int linha = lista.adicionaLinha();
    lista.defineTextoLinha(linha, ListaTela::Arquivo, u"201045032019Acao.txt"_s);
    lista.defineTextoLinha(linha, ListaTela::Caminho, arquivo);
    lista.defineEstado(linha, caso.estado);
    lista.selecionada = linha;
    // The folder edit changed after the run: the row's own path counts.
    inst.tela->edcaminho.defineTexto(u"/outra/pasta"_s);

    inst.modulo->_AbrirArquivo();
    if (caso.abre) {
        ASSERT_EQ(iniciados.size(), 1u);
        EXPECT_EQ(iniciados[0].first, editor);
        EXPECT_EQ(iniciados[0].second, QStringList{arquivo});
    } else {
        EXPECT_TRUE(iniciados.empty());
    }
    if (*caso.aviso)
        EXPECT_TRUE(inst.interacao.lastText().startsWith(QString::fromUtf8(caso.aviso))) << inst.interacao.lastText().toStdString();
    else
        EXPECT_TRUE(inst.interacao.messages.empty());
}

// Only a generated row with an existing editor opens. A rejected row warns even though the editor
// exists, and state 3 stays silent.
INSTANTIATE_TEST_SUITE_P(Tabela, AberturaArquivo,
                         ::testing::Values(CasoAbertura{"Gerado", 1, true, "ok", true, ""},
                                           CasoAbertura{"SemEditor", 1, true, "", false,
                                                        "Aplicativo para abrir o Arquivo ainda não foi definido."},
                                           CasoAbertura{"EditorAusente", 1, true, "x", false,
                                                        "Não foi possível abrir o editor de texto \""},
                                           CasoAbertura{"Rejeitado", 0, false, "ok", false, "O arquivo "},
                                           CasoAbertura{"SemInformacao", 3, true, "ok", false, ""}),
                         [](const auto &info) { return std::string(info.param.nome); });

// During a run a double click's message waits for no click: it goes to the
// status bar, on one line, and the run goes on.
TEST(TelaGeracao, duringARunTheDoubleClicksMessageGoesToTheStatusBarOnOneLine)
{
    // The hook runs each time the window processes messages during _Gerar. It double-clicks once,
    // when the first row has just turned generated; the empty avisos check stops it from
    // repeating. Since no editor is set, the notice must go to avisos as one line joined with
    // "Obs.:", and only the run's closing message reaches interacao.
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({0, 1});
    testsupport::RegistraEscritorTeste(*inst.modulo, {0, 1});
    ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, QString());
    ControleMemoria &lista = inst.tela->lststatus;
    inst.tela->janela.aoProcessarMensagens = [&] {
        if (lista.linhas() == 1 && lista.estado(0) == 1 && inst.tela->janela.avisos.isEmpty()) {
            lista.selecionada = 0;
            inst.modulo->_AbrirArquivo();
        }
    };
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.tela->janela.avisos,
              QStringList{u"Aplicativo para abrir o Arquivo ainda não foi definido. Obs.: Para Defini-lo entre no "
                          u"menu \"Utilitários\" e escolha a opção \"Caminho do Editor de Textos\"."_s});
    ASSERT_EQ(inst.interacao.messages.size(), 1u) << "only the closing message";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Concluida);
}

// The first call has an empty list, and the second a row that was never selected. Neither may
// start a program or show a message.
TEST(TelaGeracao, nothingOpensWithoutASelectedRow)
{
    InstalacaoGeracao inst;
    bool iniciou = false;
    inst.modulo->Executa = [&](const QString &, const QStringList &) { return iniciou = true; };
    inst.modulo->_AbrirArquivo();
    inst.tela->lststatus.adicionaLinha();
    inst.modulo->_AbrirArquivo();
    EXPECT_FALSE(iniciou);
    EXPECT_TRUE(inst.interacao.messages.empty());
}

TEST(PalavrasDeComando, eachOperationDoesWhatItsWordSays)
{
    InstalacaoGeracao inst;
    TDM_GeraArquivoTXT &m = *inst.modulo;
    TelaMemoria &t = *inst.tela;

    m.ComandoControle(u"TEXTO"_s, &t.btngeraarq, u"Gerar"_s);
    m.ComandoControle(u"ATIVAR"_s, &t.btngeraarq, false);
    m.ComandoControle(u"HABILITAR"_s, &t.btnvisualizar, true);
    m.ComandoControle(u"CLICK"_s, &t.btnselecionaarq);
    EXPECT_EQ(t.btngeraarq.texto(), u"Gerar"_s);
    EXPECT_FALSE(t.btngeraarq.habilitado());
    EXPECT_TRUE(t.btnvisualizar.visivel());
    EXPECT_EQ(t.aba, u"Selecionar"_s);

    m.ComandoCheck(u"ACAO"_s, t.ch[5].get(), true);
    EXPECT_TRUE(m.ComandoCheck(u"PEGA_CHECK"_s, t.ch[5].get()).toBool());

    ControleMemoria combo(u"cbo"_s);
    m.ComandoCombo(u"INSERIR_ITEM"_s, &combo, u"A"_s);
    EXPECT_EQ(combo.itens, QStringList{u"A"_s});
    m.ComandoCombo(u"INICIAR"_s, &combo);
    EXPECT_EQ(combo.itens, QStringList{u"TODOS"_s});
    EXPECT_EQ(m.ComandoCombo(u"PEGA_INDEX"_s, &combo).toInt(), 0);
    EXPECT_EQ(m.ComandoCombo(u"PEGA_TEXTO"_s, &combo).toString(), u"TODOS"_s);
    m.ComandoCombo(u"MUDA_ITEMINDEX"_s, &combo, -1);
    EXPECT_EQ(m.ComandoCombo(u"PEGA_INDEX"_s, &combo).toInt(), -1);
    m.ComandoCombo(u"HABILITAR"_s, &combo, false);
    EXPECT_FALSE(combo.habilitado());
    m.ComandoCombo(u"FOCO"_s, &t.cboMesSAGRES);
    EXPECT_EQ(t.foco, u"cboMesSAGRES"_s);

    t.edempresa.defineTexto(u"  12 "_s);
    EXPECT_EQ(m.ComandoEdit(u"PEGAR_TEXTO"_s, &t.edempresa).toString(), u"12"_s);
    m.ComandoEdit(u"QUALQUER"_s, &t.edempresa, u"7"_s);
    EXPECT_EQ(t.edempresa.texto(), u"7"_s);
    m.ComandoEdit(u"FOCO"_s, &t.edempresa);
    EXPECT_EQ(t.foco, u"edEmpresa"_s);

    m.ComandoRotulo(u"MOSTRAR"_s, &t.lblnome, false);
    EXPECT_FALSE(t.lblnome.visivel());
    m.ComandoPainel(u"TEXTO"_s, &t.pTitulo, u"S A G R E S"_s);
    EXPECT_EQ(t.pTitulo.texto(), u"S A G R E S"_s);
    m.ComandoData(u"HABILITAR"_s, &t.data, true);
    EXPECT_TRUE(t.data.habilitado());

    EXPECT_EQ(m.ComandoLista(u"ADD"_s, &t.lststatus).toInt(), 0);
    m.ComandoLista(u"LIMPAR"_s, &t.lststatus);
    EXPECT_EQ(t.lststatus.linhas(), 0);

    EXPECT_EQ(m.ComandoGrade(u"PEGAR_NOME"_s, &t.DBGridLog).toString(), u"DBGridLog"_s);
    m.ComandoDivisor(u"MOSTRAR"_s, &t.RzSplitter1, 40);
    EXPECT_EQ(m.ComandoDivisor(u"PEGAR_PORCENTAGEM"_s, &t.RzSplitter1).toInt(), 40);
    m.ComandoDivisor(u"FECHAR"_s, &t.RzSplitter1);
    EXPECT_TRUE(t.RzSplitter1.pontoQuenteFechado);
}

TEST(PalavrasDeComando, theWindowsComeAndGoByTheirWords)
{
    // AGUARDE and AGUARDE_SALVANDO set the wait window's text, and LIBERA_A clears it. VERIFICA
    // creates the check window whose memo ComandoMemo fills, and LIBERA_V destroys it and resets
    // Memo1 to null.
    InstalacaoGeracao inst;
    TDM_GeraArquivoTXT &m = *inst.modulo;
    JanelaMemoria &janela = inst.tela->janela;
    m._Create(u"AGUARDE"_s);
    EXPECT_EQ(janela.aguarde, u"Aguarde..."_s);
    m._Create(u"LIBERA_A"_s);
    EXPECT_FALSE(janela.aguarde.has_value());
    m._Create(u"AGUARDE_SALVANDO"_s);
    EXPECT_EQ(janela.aguarde, u"Aguarde\rSalvando Registros..."_s);
    m._Create(u"VERIFICA"_s);
    EXPECT_TRUE(janela.verificaCriada);
    m.ComandoMemo(u"ADICIONAR"_s, m.Verifica.Memo1, u"FORNECEDOR SEM CPF"_s);
    EXPECT_EQ(janela.linhasVerifica, QStringList{u"FORNECEDOR SEM CPF"_s});
    m.ComandoMemo(u"LIMPAR"_s, m.Verifica.Memo1);
    EXPECT_TRUE(janela.linhasVerifica.isEmpty());
    m._Create(u"LIBERA_V"_s);
    EXPECT_EQ(m.Verifica.Memo1, nullptr);
    EXPECT_FALSE(janela.verificaCriada);
}

} // namespace
