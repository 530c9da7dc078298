/*
 * This is the generation module's screen behaviour plus the connection plumbing a run shares with
 * it. The constructor wires up a private run connection, then builds the error log and the
 * chart-of-accounts service. `Conexao`, `TransacaoAtiva` and `Transacao` switch between that
 * connection and the database module's one according to `m_executando`. Screen handlers touch
 * controls only through the Comando* words on `Tela`. They pick the period, which stays frozen
 * during a run, and tick default file boxes by index after clearing them all. Messages go to a
 * box, or during a run to the window's one-line notice.
 */
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include "core/config/Configuracao.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "core/forms/Processos.h"
#include "core/db/Tdm.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataKOVA.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Statement.h"
#include "platform/text/BrazilianFormat.h"
#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/run/RelatorioErros.h"
#include "sagres_files/run/TiposArquivo.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Callers append the menu path that follows "Utilize o Menu:".
const QString avisoRelacionamento =
    u"Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de "
    u"Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"_s;

/// Boxes ticked by default, as ranges of box numbers.
struct Faixa {
    int de;
    int ate;
};

// This expands inclusive ranges, for example {{4,5},{9,11}} gives 4, 5, 9, 10, 11.
std::vector<int> caixas(std::initializer_list<Faixa> faixas)
{
    std::vector<int> resultado;
    for (const Faixa &f : faixas)
        for (int k = f.de; k <= f.ate; ++k)
            resultado.push_back(k);
    return resultado;
}

/// The boxes of a month: 07, 08, 11 to 28, 30, 31, 32, 35 to 43, with the
/// opening balances (29) in January. Choosing January in the month list also
/// ticks the forecast revenue (09); leaving the daily mode does not.
std::vector<int> caixasMensais(bool janeiro, bool comReceitaPrevista)
{
    // The values index `Tela.ch` and are one below the box numbers named above; for example box 29
    // is index 28.
    std::vector<int> resultado = caixas({{6, 7}, {10, 27}, {29, 31}, {34, 42}});
    if (janeiro && comReceitaPrevista)
        resultado.push_back(8);
    if (janeiro)
        resultado.push_back(28);
    return resultado;
}

} // namespace

// `m_transacaoExecucao` and `Qr` take `m_conexaoExecucao`, which is declared before them, so it is
// built first. Its `BeforeConnect` copies the program connection's options at each connect, not
// once here.
TDM_GeraArquivoTXT::TDM_GeraArquivoTXT(const TTela &tela, TabelaEscritores escritores)
    : Tela(tela), cdsXML_Erros(u"cdsXML_Erros"_s), Escritores(std::move(escritores)), Executa(&ExecutaComando),
      m_conexaoExecucao(u"ConexaoExecucao"_s, u"NONE"_s), m_transacaoExecucao(m_conexaoExecucao),
      Qr(m_conexaoExecucao)
{
    // The same database, user, character set and time-out as the program's.
    m_conexaoExecucao.BeforeConnect = [](TConexao &conexao) { conexao.Params = dm->Conexao.Conexao().options(); };
    montaErros();
    DataModuleCreate();
}

TDM_GeraArquivoTXT::~TDM_GeraArquivoTXT() = default;

// This opens the entity row only if it is closed, and leaves it open.
void TDM_GeraArquivoTXT::DataModuleCreate()
{
    data::DataSet &cliente = dm->CdsCliente;
    if (!cliente.isActive())
        cliente.open();
    const QString estado = cliente.fieldByName(u"EST"_s).asString();
    Valores.exercicio = cliente.fieldByName(u"MEXER"_s).asString();

    // The reference database is attached per question; its options are those
    // the database module's connection would attach with.
    if (dm->ConexaoPCASP.BeforeConnect)
        dm->ConexaoPCASP.BeforeConnect(dm->ConexaoPCASP);
    // `BeforeConnect` is run by hand so that `Params` is filled before it is handed over. The
    // lambda returns the database module's transaction at each call, never the run's.
    auto acesso = std::make_shared<TPCASPDataKOVA>(dm->Conexao.Conexao(), dm->ConexaoPCASP.Params,
                                                   [] { return dm->Conexao.TransacaoAtiva(); });
    PCASP_OBJ = std::make_shared<TPCASP>(estado, Valores.exercicio, acesso);
}

// The choice is made at each call, so a reference taken during a run points at the run's
// connection.
fb::Connection &TDM_GeraArquivoTXT::Conexao()
{
    return m_executando ? m_conexaoExecucao.Conexao() : dm->Conexao.Conexao();
}

fb::Transaction *TDM_GeraArquivoTXT::TransacaoAtiva()
{
    return m_executando ? m_conexaoExecucao.TransacaoAtiva() : dm->Conexao.TransacaoAtiva();
}

fb::Connection &TDM_GeraArquivoTXT::ConexaoPrograma()
{
    return dm->Conexao.Conexao();
}

// During a run, transaction words go to the run's own transaction, not to the database module's.
void TDM_GeraArquivoTXT::Transacao(const QString &palavra)
{
    if (m_executando)
        m_transacaoExecucao.Transacao(palavra);
    else
        dm->Transacao(palavra);
}

// Because it goes through `Conexao`/`TransacaoAtiva`, this reads on the run connection during a
// run; the transaction pointer is null when none is open.
std::optional<fb::Value> TDM_GeraArquivoTXT::consultaValor(const ConsultaSQL &consulta)
{
    return fb::Statement::queryScalar(Conexao(), TransacaoAtiva(), consulta.sql(), consulta.valores());
}

// --- screen operations ------------------------------------------------------

void TDM_GeraArquivoTXT::_Show()
{
    data::DataSet &cliente = dm->CdsCliente;
    cliente.open();
    Valores.exercicio = cliente.fieldByName(u"MEXER"_s).asString();
    cliente.close();
    ComandoPainel(u"TEXTO"_s, Tela.pTitulo, u"S A G R E S  -  "_s + Valores.exercicio);

    ComandoEdit(u"TEXTO"_s, Tela.edcaminho, ParametrosTCEPB::le(ParametrosTCEPB::PCEPB, ParametrosTCEPB::CAMINHO));
    ComandoEdit(u"TEXTO"_s, Tela.edunidade, ParametrosTCEPB::le(ParametrosTCEPB::PCEPB, ParametrosTCEPB::UNIDADE));

    ComandoDivisor(u"MOSTRAR"_s, Tela.RzSplitter1, 100);
    ComandoDivisor(u"FECHAR"_s, Tela.RzSplitter1);

    const QString colunas = ArquivoColunas();
    // Grid columns are loaded only if the column file exists; otherwise the grid keeps its
    // defaults.
    if (QFileInfo::exists(colunas))
        ComandoGrade(u"LOGFROMFILE"_s, Tela.dbgridlog, colunas);

    // Reopening the entity list refreshes it, and the cursor starts at its first row.
    dm->cdsempresa.close();
    dm->cdsempresa.open();
    dm->cdsempresa.first();

    ComandoControle(u"CLICK"_s, Tela.BtnFecharSelecao);
    ComandoEdit(u"TEXTO"_s, Tela.data, text::BrazilianFormat::formatDate(QDate::currentDate()));
}

int TDM_GeraArquivoTXT::UltimoDiaDoMes(int mes, int ano)
{
    return UltimoDiaMes(mes, ano);
}

void TDM_GeraArquivoTXT::_CboMesChange(const QString &MesCompleto)
{
    const QString mm = MesCompleto.left(2);
    const int ano = Valores.exercicio.toInt();
    // The period runs from '01.MM.YEAR' to 'D.MM.YEAR', both single-quoted, where D is the month's
    // last day: month "02" in a leap year ends on day 29.
    escolhePeriodo(u"'01."_s + mm + u'.' + Valores.exercicio + u'\'',
                   u'\'' + QString::number(UltimoDiaDoMes(mm.toInt(), ano)) + u'.' + mm + u'.' + Valores.exercicio
                       + u'\'');
    _CHECKBOX(2);
    // The first entry of the month list ticks only indexes 0 to 3.
    if (MesCompleto == MesesSAGRES().constFirst()) {
        aplicaMarcas(caixas({{0, 3}}));
        return;
    }
    aplicaMarcas(caixasMensais(mm == u"01"_s, true));
}

void TDM_GeraArquivoTXT::_ChDiario(const QString &DataCompleta)
{
    const bool diario = ComandoCheck(u"PEGA_CHECK"_s, Tela.checkdiario).toBool();
    // During a run the mode it started with is kept, so `_DataChange` keeps acting on that mode.
    if (!m_executando)
        Valores.diario = diario;
    if (diario) {
        ComandoData(u"HABILITAR"_s, Tela.data, true);
        ComandoCombo(u"HABILITAR"_s, Tela.cboMesSAGRES, false);
        ComandoCombo(u"MUDA_ITEMINDEX"_s, Tela.cboMesSAGRES, -1);
        _DataChange(DataCompleta);
        _CHECKBOX(2);
        // Daily mode ticks its own set of boxes, plus index 8 when the period's month is January.
        std::vector<int> marcadas = caixas({{4, 5}, {9, 18}, {32, 33}, {35, 40}});
        if (Valores.mesPeriodo() == u"01"_s)
            marcadas.push_back(8);
        aplicaMarcas(marcadas);
        return;
    }
    ComandoData(u"HABILITAR"_s, Tela.data, false);
    ComandoCombo(u"HABILITAR"_s, Tela.cboMesSAGRES, true);
    _CHECKBOX(2);
    // Leaving daily mode passes false, so the forecast revenue box is not ticked; item index -1
    // leaves no month chosen.
    aplicaMarcas(caixasMensais(Valores.mesPeriodo() == u"01"_s, false));
    ComandoCombo(u"MUDA_ITEMINDEX"_s, Tela.cboMesSAGRES, -1);
}

void TDM_GeraArquivoTXT::_DataChange(const QString &DataCompleta)
{
    if (!Valores.diario)
        return;
    QString dia = DataCompleta;
    dia.replace(u'/', u'.');
    // Slashes become dots, and the same quoted day is both ends of the period.
    escolhePeriodo(u'\'' + dia + u'\'', u'\'' + dia + u'\'');
}

void TDM_GeraArquivoTXT::escolhePeriodo(const QString &inicio, const QString &fim)
{
    // A run keeps the period it started with: the inputs are locked meanwhile.
    if (m_executando)
        return;
    Valores.periodoInicial = inicio;
    Valores.periodoFinal = fim;
}

// This only ticks; callers clear all boxes with `_CHECKBOX(2)` first.
void TDM_GeraArquivoTXT::aplicaMarcas(const std::vector<int> &caixasMarcadas)
{
    for (int k : caixasMarcadas)
        ComandoCheck(u"ACAO"_s, Tela.ch[k], true);
}

// Any OP other than 0, 1 or 2 touches no box and returns 0.
int TDM_GeraArquivoTXT::_CHECKBOX(int OP)
{
    int marcadas = 0;
    for (CheckTela *caixa : Tela.ch) {
        if (OP == 1 || OP == 2)
            ComandoCheck(u"ACAO"_s, caixa, OP == 1);
        else if (OP == 0 && ComandoCheck(u"PEGA_CHECK"_s, caixa).toBool())
            ++marcadas;
    }
    return OP == 0 ? marcadas : 0;
}

void TDM_GeraArquivoTXT::_Marcar_todos()
{
    _CHECKBOX(1);
    // In January every box stays ticked; in other months indexes 0, 10 and 30 are unticked again.
    if (Valores.mesPeriodo() == u"01"_s)
        return;
    for (int k : {0, 10, 30})
        ComandoCheck(u"ACAO"_s, Tela.ch[k], false);
}

// Unknown words do nothing. `Verifica.Memo1` is non-null only between "VERIFICA" and "LIBERA_V".
void TDM_GeraArquivoTXT::_Create(const QString &OP)
{
    JanelaTela &janela = *Tela.janela;
    if (OP == u"AGUARDE"_s)
        janela.mostraAguarde(QString());
    else if (OP == u"VERIFICA"_s)
        Verifica.Memo1 = janela.criaVerifica();
    else if (OP == u"LIBERA_A"_s)
        janela.liberaAguarde();
    else if (OP == u"LIBERA_V"_s) {
        janela.liberaVerifica();
        Verifica.Memo1 = nullptr;
    } else if (OP == u"AGUARDE_SALVANDO"_s)
        janela.mostraAguarde(u"Aguarde\rSalvando Registros..."_s);
}

void TDM_GeraArquivoTXT::avisaRelacionamento(const QString &texto)
{
    Mensagem(avisoRelacionamento + texto);
}

void TDM_GeraArquivoTXT::_EmpresaExit(const QString &Empresa)
{
    // An emptied code clears the name label and looks nothing up.
    if (Empresa.isEmpty()) {
        ComandoRotulo(u"TEXTO"_s, Tela.lblnome, QString());
        return;
    }
    // Entity codes are numbers: a text that is none (pasted into the edit)
    // names no entity and opens the search as an unknown number does.
    const bool numero = ApenasDigitos(Empresa) == Empresa;
    fb::Statement consulta(Conexao(), TransacaoAtiva(),
                           u"select empresa, nome, codaudesp from TABEMPRESA where empresa = ? "_s);
    // A null parameter matches no row, since comparing with null is never true, so non-numeric
    // text opens the search.
    consulta.setParameters({numero ? fb::Value(Empresa) : fb::Value()});
    consulta.execute();
    if (!consulta.fetch()) {
        ComandoControle(u"CLICK"_s, Tela.btnentidade);
        return;
    }
    const QString nome = data::FieldText::plain(consulta.value(1));
    const QString codaudesp = data::FieldText::plain(consulta.value(2));
    consulta.close();
    ComandoRotulo(u"TEXTO"_s, Tela.lblnome, nome);
    // A blank CODAUDESP brings the relationship warning; otherwise the unit edit takes the code.
    if (Apara(codaudesp).isEmpty())
        avisaRelacionamento(u"   > RELACIONAMENTO SAGRES\r   >> Relacionamento das Entidades Contábeis (KOVA - SAGRES)"_s);
    else
        ComandoEdit(u"TEXTO"_s, Tela.edunidade, codaudesp);
}

void TDM_GeraArquivoTXT::_Procurar_Entidade()
{
    const std::optional<EmpresaEscolhida> escolhida = Tela.janela->pesquisaEmpresa();
    if (escolhida) {
        ComandoEdit(u"TEXTO"_s, Tela.edempresa, escolhida->empresa);
        ComandoRotulo(u"TEXTO"_s, Tela.lblnome, escolhida->nome);
        if (!escolhida->codaudesp.isEmpty())
            ComandoEdit(u"TEXTO"_s, Tela.edunidade, escolhida->codaudesp);
        else
            avisaRelacionamento(
                u"   >RELACIONAMENTO SAGRES\r   >    >Relacionamento das Entidades Contábeis (KOVA - SAGRES)"_s);
    }
    // Focus returns to the entity edit whether or not the search chose one.
    ComandoEdit(u"FOCO"_s, Tela.edempresa);
}

void TDM_GeraArquivoTXT::_SalvarParametros()
{
    ParametrosTCEPB::grava(ParametrosTCEPB::TCEPB_2014, ParametrosTCEPB::PNLERRO,
                           ComandoDivisor(u"PEGAR_PORCENTAGEM"_s, Tela.RzSplitter1).toString());
    ComandoGrade(u"SALVAR"_s, Tela.dbgridlog, ArquivoColunas());
}

void TDM_GeraArquivoTXT::_Cancelar()
{
    Valores.cancelado = true;
    // Only the first click's time is kept, so the wait before dropping the file counts from it.
    // The pump then lets the screen react.
    if (!m_canceladoEm)
        m_canceladoEm = std::chrono::steady_clock::now();
    Tela.janela->processaMensagens();
}

void TDM_GeraArquivoTXT::Interrompe()
{
    Valores.cancelado = true;
    // A signal outside a run sets the cancel flag but does not mark the run as interrupted.
    m_interrompida = m_executando;
}

void TDM_GeraArquivoTXT::LerParametrosTela()
{
    Valores.empresa = ComandoEdit(u"PEGAR_TEXTO"_s, Tela.edempresa).toString();
    Valores.unidadeGestora = ComandoEdit(u"PEGAR_TEXTO"_s, Tela.edunidade).toString();
    Valores.diario = ComandoCheck(u"PEGA_CHECK"_s, Tela.checkdiario).toBool();
    Valores.consolidado = ComandoCheck(u"PEGA_CHECK"_s, Tela.chconsolidado).toBool();
    Valores.somenteValidos = ComandoCheck(u"PEGA_CHECK"_s, Tela.chvalidar).toBool();
    Valores.pastaSaida = ComandoEdit(u"PEGAR_TEXTO"_s, Tela.edcaminho).toString();
    // The period is not read here, since it was taken as it was chosen.
    for (int k = 0; k < TTela::quantidadeArquivos; ++k)
        Valores.caixas[std::size_t(k)] = ComandoCheck(u"PEGA_CHECK"_s, Tela.ch[k]).toBool();
}

QString TDM_GeraArquivoTXT::ArquivoColunas()
{
    // Upper-casing first lets ".exe" in any case be chopped. For example, "gera.exe" with grid "G"
    // gives the folder plus "GERA_G.GRD".
    QString executavel = QFileInfo(CaminhoExecutavel()).fileName().toUpper();
    if (executavel.endsWith(u".EXE"_s))
        executavel.chop(4);
    return PastaExecutavel() + executavel + u'_' + ComandoGrade(u"PEGAR_NOME"_s, Tela.dbgridlog).toString()
           + u".GRD"_s;
}

void TDM_GeraArquivoTXT::_AbrirArquivo()
{
    ListaTela *lista = Tela.lststatus;
    const int linha = lista->linhaSelecionada();
    // Nothing happens with an empty list, no selection, or a row in state 3 (no rows).
    if (lista->linhas() == 0 || linha < 0 || lista->estado(linha) == 3)
        return;
    // Rejected rows, a writer that failed or was stopped, a kind not
    // generated: the row has no file to open, and says why.
    if (lista->estado(linha) == 0 || lista->estado(linha) == 4) {
        avisaArquivoNaoGravado(*lista, linha);
        return;
    }
    // The row records where its file was written; the folder edit may have
    // changed since.
    const QString arquivo = lista->textoLinha(linha, ListaTela::Caminho);
    // A missing path, or a file removed since the run, ends the click silently.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    const QString editor = ParametrosTCEPB::le(ParametrosTCEPB::PCEPB, ParametrosTCEPB::BLOCO_NOTAS);
    if (Apara(editor).isEmpty()) {
        avisa(u"Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no menu "
              u"\"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\"."_s);
        return;
    }
    // A path that names no program, or one that does not start, would
    // leave the double click without an answer.
    if (!QFileInfo(editor).isFile() || !Executa(editor, {arquivo}))
        avisa(u"Não foi possível abrir o editor de texto \""_s + editor
              + u"\".\r\rObs.: Para alterá-lo entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor "
                u"de Textos\"."_s);
}

void TDM_GeraArquivoTXT::avisa(const QString &texto)
{
    // During a run, whitespace around carriage returns collapses to one space:
    // "gravado!\r\rMotivo" becomes "gravado! Motivo".
    if (m_executando)
        Tela.janela->avisaDuranteExecucao(QString(texto).replace(QRegularExpression(u"\\s*\\r+\\s*"_s), u" "_s));
    else
        Mensagem(texto);
}

void TDM_GeraArquivoTXT::avisaArquivoNaoGravado(const ListaTela &lista, int linha)
{
    const QString aviso = u"O arquivo "_s + lista.textoLinha(linha, ListaTela::Arquivo) + u" não foi gravado!\r\r"_s;
    // The lines column counts a rejected file's lines, or says what became of the file.
    const QString motivo = lista.textoLinha(linha, ListaTela::Linhas);
    bool contadas = false;
    // A column that parses as an integer, such as "12", is a count of rejected lines; any other
    // text is shown as the reason.
    motivo.toLongLong(&contadas);
    if (contadas)
        avisa(aviso + u"Ele possui registros com erro: confira o Log de Erros, corrija os registros e gere o "
                         u"arquivo novamente."_s);
    else
        avisa(aviso + u"Motivo: "_s + motivo + u'.');
}

void TDM_GeraArquivoTXT::_Imprimir()
{
    // Printing needs an active, non-empty error log.
    if (!cdsXML_Erros.isActive() || cdsXML_Erros.isEmpty()) {
        Mensagem(u"Nenhuma informação para imprimir!"_s);
        return;
    }
    data::DataSet &cliente = dm->CdsCliente;
    // The entity row is opened only if it was closed, and is closed again after the header values
    // are read.
    const bool aberto = cliente.isActive();
    if (!aberto)
        cliente.open();
    const auto campo = [&cliente](const QString &nome) { return cliente.fieldByName(nome).asString(); };
    const CabecalhoRelatorioErros cabecalho{campo(u"MEXER"_s), campo(u"CLNT1"_s), campo(u"ENDERE"_s),
                                            campo(u"CGC"_s)};
    if (!aberto)
        cliente.close();
    Tela.janela->visualiza(RelatorioErros(cdsXML_Erros, cabecalho));
}
