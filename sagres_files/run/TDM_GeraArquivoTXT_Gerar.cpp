// The generation run: the checks of the user's choices and of the database,
// the run values, the writers in box order, the closing message and the
// marks of a monthly run.
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/run/VerificarConsistencia.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/run/ErroBancoArquivo.h"
#include "sagres_files/run/FiltrosExecucao.h"

#include <QFileInfo>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The period text's characters from `de` (1-based, as the product counts)
/// to `ate`, without dots.
QString trechoSemPontos(const QString &texto, int de, int ate)
{
    return texto.mid(de - 1, ate - de + 1).remove(u'.');
}

/// Digits of a managing-unit code in the court's files.
constexpr int larguraUnidadeGestora = 6;

/// A code the database keeps as an integer: digits only, few enough to fit.
bool codigoNumerico(const QString &texto)
{
    return texto.size() <= 9 && ApenasDigitos(texto) == texto;
}

const QString desmarcaEmpenhos =
    u" UPDATE DESPES SET ENVIOU_TCE = 'N'  WHERE PKEMP IN (   SELECT A.PKEMP  FROM DESPES A  INNER JOIN DESDIS B "
    u"ON B.FICHA = A.FICHA  INNER JOIN DESFOR C ON C.CODIF = A.CODIF  INNER JOIN VINCODIGO V ON V.VINGRUPO = "
    u"A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO  INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC  LEFT JOIN CADOBRA O ON "
    u"O.SEQUENCIAL = A.CODOBRA  LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO  LEFT JOIN CADLICITACAO L ON "
    u"L.NLICITACAO = A.NUMLIC  WHERE (A.VADEM > 0)    AND (B.EXTRA = 'N')    AND (A.DATAE = "_s;

/// Whether an error that ended a run may be the interruption's doing: its
/// stop at a check, or the database giving up a call for it (cancelled, or
/// on a connection abandoned because its server did not answer).
bool efeitoDaInterrupcao(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const data::Abort &) {
        return true;
    } catch (const fb::Exception &) {
        return true;
    } catch (const ErroBancoArquivo &) {
        return true;
    } catch (...) {
        return false;
    }
}

/// Whether a call's error says its answer never came: the connection to the
/// server was lost, or abandoned by the program, with the call sent.
bool semResposta(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const fb::Exception &e) {
        return e.hasCode(isc_network_error) || e.hasCode(isc_net_read_err) || e.hasCode(isc_net_write_err);
    } catch (...) {
        return false;
    }
}

bool abortada(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const data::Abort &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// A refused run gives the focus to the input at fault once it has ended,
// when the screen's inputs take the focus again.
void TDM_GeraArquivoTXT::_Gerar()
{
    m_focoRecusa = nullptr;
    executaGeracao();
    if (ControleTela *foco = std::exchange(m_focoRecusa, nullptr))
        foco->foca();
}

void TDM_GeraArquivoTXT::executaGeracao()
{
    // While the run is under way the screen's inputs are locked: nothing
    // done on the screen changes what it reads.
    struct Execucao {
        bool &executando;
        JanelaTela &janela;
        Execucao(bool &e, JanelaTela &j) : executando(e), janela(j)
        {
            executando = true;
            janela.execucaoEmAndamento(true);
        }
        ~Execucao()
        {
            executando = false;
            janela.execucaoEmAndamento(false);
        }
    } execucao(m_executando, *Tela.janela);
    // Whatever escapes below leaves the run as failed.
    m_resultado = ResultadoExecucao::Falhou;
    m_marcas = MarcasEnvio::Nenhuma;
    try {
        if (preparaExecucao()) {
            verificaConsistencia();
            executaEscritores();
        } else {
            m_resultado = ResultadoExecucao::Recusada;
        }
    } catch (...) {
        // The closing steps restore the screen; the error itself goes on,
        // unless a termination signal stopped the run: a check's or a
        // writer's query the engine cancelled for it (or the program gave up
        // on, its server not answering), or the stop at a check between two
        // steps. Nothing was marked, the partial file is gone. An error of
        // the run's own (a full disk) stays its reason when a signal follows.
        try {
            passosFinais();
        } catch (...) {
        }
        const std::exception_ptr erro = std::current_exception();
        if (interrupcaoPedida() && efeitoDaInterrupcao(erro)) {
            m_resultado = ResultadoExecucao::Interrompida;
            return;
        }
        // "Cancelar" heard while the checks waited on the database.
        if (Valores.cancelado && abortada(erro)) {
            m_resultado = ResultadoExecucao::Cancelada;
            Mensagem(u"Operação Cancelada pelo Usuário!"_s);
            return;
        }
        throw;
    }
    passosFinais();
}

bool TDM_GeraArquivoTXT::recusa(const QString &mensagem, ControleTela *foco)
{
    Mensagem(mensagem);
    m_focoRecusa = foco;
    return false;
}

bool TDM_GeraArquivoTXT::preparaExecucao()
{
    if (!iniciaExecucao() || !verificaBase() || !preparaValores())
        return false;
    if (Valores.quantidadeMarcadas() == 0) {
        recusa(u"Selecione pelo menos um Arquivo para Gerar!"_s);
        ComandoControle(u"CLICK"_s, Tela.btnselecionaarq);
        return false;
    }
    return true;
}

bool TDM_GeraArquivoTXT::iniciaExecucao()
{
    if (!DiretorioExiste(ComandoEdit(u"PEGAR_TEXTO"_s, Tela.edcaminho).toString()))
        return recusa(u"Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"_s, Tela.edcaminho);
    LerParametrosTela();

    ComandoLista(u"LIMPAR"_s, Tela.lststatus);
    AjustarBarra(Tela.gparte, 0, false, 0);
    AjustarBarra(Tela.gtodos, 0, false, 0);
    ComandoRotulo(u"TEXTO"_s, Tela.lblstatus, QString());
    AtualizarTela();
    ComandoControle(u"ATIVAR"_s, Tela.btnvisualizar, true);
    Valores.erro = false;
    Valores.cancelado = false;
    m_canceladoEm.reset();
    m_ultimasMensagens = std::chrono::steady_clock::now();
    m_interrompida = false;
    Valores.encontrouLinhas = false;
    Valores.arquivoNaoGerado = false;

    if (!Valores.diario && ComandoCombo(u"PEGA_INDEX"_s, Tela.cboMesSAGRES).toInt() == -1)
        return recusa(u"Escolha o Mês de Referência !"_s, Tela.cboMesSAGRES);
    ComandoControle(u"CLICK"_s, Tela.BtnFecharSelecao);
    recriaLogErros();
    ComandoDivisor(u"MOSTRAR"_s, Tela.RzSplitter1, 100);
    return true;
}

bool TDM_GeraArquivoTXT::verificaBase()
{
    if (!QFileInfo::exists(localizaArquivo(CaminhoSistema(u"TD"_s), u"TCEPB_SUBELEMDESP_2013.XML"_s)))
        return recusa(u"Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\r"
                      u"Atualize o sistema baixando o módulo: \"KOVA - Auxiliares (Tabdef)\""_s);
    const QDate inicio = Valores.dataInicial();
    const QDate fim = Valores.dataFinal();
    if (consultaValor(ConsultaSQL(u" SELECT ORDPAG.ORDPG  FROM ORDPAG  LEFT JOIN RATEIO_PAGAMENTO RP ON "
                                  u"RP.ORDPG=ORDPAG.ORDPG  WHERE ID IS NULL AND ORDPAG.COMP='S'    AND "
                                  u"ORDPAG.DTPAG>="_s)
                          .valor(inicio)
                          .texto(u"   AND ORDPAG.DTPAG<="_s)
                          .valor(fim)))
        return recusa(u"Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, "
                      u"no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
                      u"empenhos\""_s);
    if (Valores.exercicio.size() != 4)
        return recusa(u"O Exercício ("_s + Valores.exercicio + u") não é Válido!"_s);
    if (Valores.empresa.isEmpty())
        return recusa(u"Entidade Contábil,\rNão Pode Ficar Vázio!"_s, Tela.edempresa);
    // Both codes are integers in the database: any other text (pasted, or
    // from the settings or the command line) would end in the engine's
    // conversion error after the settings were saved.
    if (!codigoNumerico(Valores.empresa))
        return recusa(u"Entidade Contábil,\rInforme Apenas os Números do Código!"_s, Tela.edempresa);
    if (!codigoNumerico(Valores.unidadeGestora))
        return recusa(u"Unidade Gestora,\rInforme Apenas os Números do Código!"_s, Tela.edunidade);
    // The court's codes have six digits, and so has every record: "0201045"
    // would find the unit 201045 and name its files with seven.
    if (Valores.unidadeGestora.size() > larguraUnidadeGestora)
        return recusa(u"Unidade Gestora,\rInforme o Código do Tribunal com 6 Dígitos, sem Zeros a Mais à Esquerda!"_s,
                      Tela.edunidade);
    const auto semCodigo = consultaValor(ConsultaSQL(
        u" SELECT DISTINCT COUNT(*) AS TOT  FROM TABUNIDADE T  INNER JOIN DESDIS D ON D.CODLO   = T.CODLO  INNER "
        u"JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA  WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND "
        u"(T.CODLO <> ''))    AND T.CODAUDESP IS NULL"_s));
    if (semCodigo && semCodigo->toInt64() >= 1)
        return recusa(u"O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu "
                      u"\"RELACIONAMENTO SAGRES\" > \"Relacionamento das Unidades Orçamentárias (KOVA - SAGRES)\""_s);
    return true;
}

bool TDM_GeraArquivoTXT::preparaValores()
{
    if (Valores.mesPeriodo() == u"01"_s) {
        const QDate primeiroDia(Valores.exercicio.toInt(), 1, 1);
        for (const QString &tabela : {u"DESDIS"_s, u"DESCON"_s, u"CONPLA_KOVA"_s}) {
            Qr.SQL = u"UPDATE "_s + tabela + u" SET DT_INSERIR = ?"_s;
            Qr.ExecSQL({primeiroDia});
        }
    }
    ComandoControle(u"MOSTRAR"_s, Tela.btngeraarq, false);
    ComandoControle(u"MOSTRAR"_s, Tela.btnvisualizar, false);

    const auto formato =
        consultaValor(ConsultaSQL(u"SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"_s));
    Valores.formatoEmpenho = formato ? data::FieldText::plain(*formato) : u"P"_s;
    if (SalvaParametrosTela) {
        ParametrosTCEPB::grava(ParametrosTCEPB::PCEPB, ParametrosTCEPB::CAMINHO, Valores.pastaSaida, Destino.disco);
        ParametrosTCEPB::grava(ParametrosTCEPB::PCEPB, ParametrosTCEPB::UNIDADE, Valores.unidadeGestora,
                               Destino.disco);
    }

    Valores.listaEmpresas.clear();
    if (Valores.unidadeGestora.isEmpty())
        return recusa(u"Unidade Gestora,\rNão Pode Ficar Vázio!"_s, Tela.edunidade);
    {
        fb::Statement empresas(Conexao(), TransacaoAtiva(), u"SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?"_s);
        empresas.setParameters({fb::Value(Valores.unidadeGestora)});
        empresas.execute();
        while (empresas.fetch())
            Valores.listaEmpresas.push_back(empresas.value(0).toInt64());
    }
    // No entity has this unit: every writer's entity filter would be empty.
    if (Valores.listaEmpresas.empty())
        return recusa(u"Unidade Gestora "_s + Valores.unidadeGestora
                          + u" não pertence a nenhuma Entidade Contábil!\rVerifique o código informado ou o "
                            u"Relacionamento das Entidades Contábeis (KOVA - SAGRES)."_s,
                      Tela.edunidade);

    Valores.terminador = u"000000"_s;
    AjustarBarra(Tela.gtodos, 0, false, -99);
    AtualizarTela();
    Valores.mesAnoPeriodo = trechoSemPontos(Valores.periodoFinal, 4, 11);
    Valores.rotuloPeriodo = Valores.diario ? trechoSemPontos(Valores.periodoFinal, 2, 11)
                                           : trechoSemPontos(Valores.periodoFinal, 5, 11);
    // The names carry the code as the records do (CodigoUnidadeGestora).
    Valores.prefixoNome = NumeroTamanhoFixo(Valores.unidadeGestora, larguraUnidadeGestora) + Valores.rotuloPeriodo;

    Tela.janela->processaMensagens();
    if (Valores.cancelado)
        return recusa(u"Operação Cancelada!!"_s);

    const auto tipo = consultaValor(
        ConsultaSQL(u"select tipo from tabempresa where empresa = "_s).valor(fb::Value(Valores.empresa)));
    Valores.empresaTipo1 = tipo && data::FieldText::plain(*tipo) == u"1"_s;

    return true;
}

void TDM_GeraArquivoTXT::verificaConsistencia()
{
    // The checks report before any file is written; whatever they find, the
    // run goes on writing once the user has read the window.
    _Create(u"AGUARDE"_s);
    _Create(u"VERIFICA"_s);
    const EntradasVerificacao entradas = EntradasDaExecucao(*this);
    bool relatou = false;
    try {
        relatou = VerificarConsistencia(*this, entradas);
    } catch (...) {
        // Stopped by a signal: neither window stays behind.
        _Create(u"LIBERA_A"_s);
        _Create(u"LIBERA_V"_s);
        throw;
    }
    _Create(u"LIBERA_A"_s);
    if (relatou)
        Tela.janela->mostraVerifica();
    _Create(u"LIBERA_V"_s);
}

void TDM_GeraArquivoTXT::executaEscritores()
{
    AjustarBarra(Tela.gtodos, -99, false, Valores.quantidadeMarcadas());
    AtualizarTela();
    bool cancelada = false;
    try {
        for (int k = 0; k < TTela::quantidadeArquivos; ++k) {
            if (!Valores.marcada(k))
                continue;
            if (!Escritores[k]) {
                listaNaoGerado(k);
                continue;
            }
            const auto inicio = std::chrono::steady_clock::now();
            Escritores[k](*this);
            if (AposEscritor)
                AposEscritor(k, std::chrono::steady_clock::now() - inicio);
        }
        VerificarCancelamento();
    } catch (const data::Abort &) {
        cancelada = true;
    }
    // A period with a file left out (or cut short by "Cancelar" or an
    // interruption) has not been sent whole: it is neither marked as sent nor
    // locked. The closing message waits for the marks, so it is never said
    // before they commit.
    if (!Valores.diario && !Valores.arquivoNaoGerado && !cancelada)
        MarcarEnvio();
    // Nothing waits on the run's closing box.
    liberaExecucao();
    if (cancelada) {
        m_resultado = m_interrompida ? ResultadoExecucao::Interrompida : ResultadoExecucao::Cancelada;
        // An interrupted run ends with the program: no box waits for a click.
        if (!m_interrompida)
            Mensagem(u"Operação Cancelada pelo Usuário!"_s);
    } else if (Valores.erro) {
        m_resultado = ResultadoExecucao::ComErros;
        Mensagem(u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        ComandoControle(u"MOSTRAR"_s, Tela.btnvisualizar, true);
    } else if (Valores.encontrouLinhas) {
        m_resultado = ResultadoExecucao::Concluida;
        Mensagem(u"Arquivos Gerados Com Sucesso!"_s);
        ComandoControle(u"MOSTRAR"_s, Tela.btnvisualizar, false);
    } else {
        m_resultado = ResultadoExecucao::SemLinhas;
        Mensagem(u"Nenhum Arquivo para Ser Exportado!"_s);
        ComandoControle(u"MOSTRAR"_s, Tela.btnvisualizar, false);
    }
}

void TDM_GeraArquivoTXT::listaNaoGerado(int caixa)
{
    const TipoArquivo &tipo = TiposArquivo().at(caixa);
    const QString nome = Valores.prefixoNome + tipo.nomeStatus();
    AtualizarStatusArquivo(nome, u"2"_s);
    AtualizarStatusArquivo(nome, u"4"_s);
    RegistrarErro(caixa + 1, tipo.nomeStatus(), QString(),
                  u"Arquivo não gerado: esta versão do módulo ainda não gera este tipo de arquivo."_s,
                  u"Gere este arquivo por outro meio antes de enviar o período ao TCE."_s);
    Valores.arquivoNaoGerado = true;
    ProgressoGeral(u"INCREMENTA"_s);
}

void TDM_GeraArquivoTXT::MarcarEnvio()
{
    // Every mark or none: a refused one leaves the period as it was.
    Transacao(u"BEGIN"_s);
    try {
        aplicaMarcasEnvio();
    } catch (...) {
        Transacao(u"ROLLBACK"_s);
        throw;
    }
    // A commit sent and never answered (the connection dropped) may have
    // been carried out by the server all the same; one the engine refused
    // is rolled back.
    try {
        Transacao(u"COMMIT"_s);
    } catch (...) {
        if (semResposta(std::current_exception()))
            m_marcas = MarcasEnvio::Incertas;
        try {
            Transacao(u"ROLLBACK"_s);
        } catch (...) {
        }
        // An interrupted run says it in its closing words, with no box.
        if (m_marcas == MarcasEnvio::Incertas && !interrupcaoPedida())
            Mensagem(AvisoMarcasIncertas());
        throw;
    }
    m_marcas = MarcasEnvio::Gravadas;
}

QString TDM_GeraArquivoTXT::AvisoMarcasIncertas()
{
    return u"A marcação do período como enviado foi pedida ao banco de dados, mas a resposta não chegou: o período "
           u"pode ter sido marcado como enviado ou não. Confira a trava da entidade antes de gerar o período de novo."_s;
}

void TDM_GeraArquivoTXT::aplicaMarcasEnvio()
{
    const QDate fim = Valores.dataFinal();
    // Only the run's entities: another entity's commitments and liquidations
    // of the day were not in these files.
    const ConsultaSQL empresas = FiltroEmpresa(Valores, u"B.EMPRESA"_s);
    if (Valores.marcada(11)) {
        const ConsultaSQL c =
            ConsultaSQL(desmarcaEmpenhos).valor(fim).texto(u") "_s).junta(empresas).texto(u" ORDER BY A.NEMPG   )"_s);
        Qr.SQL = c.sql();
        Qr.ExecSQL(c.valores());
    }
    if (Valores.marcada(13)) {
        const ConsultaSQL c = ConsultaSQL(u"UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = "_s)
                                  .valor(fim)
                                  .texto(u") AND PKEMP IN (SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON "
                                         u"B.FICHA = A.FICHA WHERE A.PKEMP IS NOT NULL "_s)
                                  .junta(empresas)
                                  .texto(u")"_s);
        Qr.SQL = c.sql();
        Qr.ExecSQL(c.valores());
    }
    if (!Valores.empresa.isEmpty() && !Valores.diario) {
        Qr.SQL = u"UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?"_s;
        Qr.ExecSQL({fim, fb::Value(Valores.empresa)});
    }
}

void TDM_GeraArquivoTXT::liberaExecucao()
{
    // The lock first: it is on the program's connection, which nothing of
    // the run waits on. The run's own connection is dropped when a read left
    // to a busy server still waits on it; the server rolls that back.
    ReservasExecucao.clear();
    m_conexaoExecucao.Close();
}

void TDM_GeraArquivoTXT::passosFinais()
{
    liberaExecucao();
    AjustarBarra(Tela.gparte, -1, false, -99);
    AjustarBarra(Tela.gtodos, -1, false, -99);
    ComandoRotulo(u"TEXTO"_s, Tela.lblstatus, QString());
    ComandoControle(u"MOSTRAR"_s, Tela.btngeraarq, true);
    ComandoControle(u"MOSTRAR"_s, Tela.bitparar, true);
    ComandoControle(u"MOSTRAR"_s, Tela.btnvisualizar, true);
    AtualizarTela();
    salvaLogErros();
}
