/*
 * Runs a generation request without a visible window and turns its outcome into a report, an exit
 * code and printable text. Executa opens the installation, binds an in-memory screen to the data
 * module, sets the period and fields in the screen's order, calls the generation, then collects
 * status rows, writer timings, messages, rejected rows and the result. CodigoSaidaDe maps that
 * result to an exit code, Descreve prints the report, and DescreveErro words an exception from
 * Executa.
 */
#include "tools/gerasagres/ExecucaoGeracao.h"

#include "core/errors/CodigosSaida.h"
#include "core/errors/SinaisTermino.h"
#include "core/errors/TfrmAppException.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "sagres_files/run/TelaMemoria.h"
#include "sagres_files/run/TiposArquivo.h"
#include "tools/gerasagres/InstalacaoAberta.h"

using namespace Qt::Literals::StringLiterals;

namespace gerasagres {

namespace {

// A month index of 0 or more wins: the index is set and the module's month handler gets the
// combo's text. A negative month selects the daily path, which sets the date text, ticks the daily
// box and passes that date to the daily handler.
void escolhePeriodo(const PedidoGeracao &pedido, TelaMemoria &tela, TDM_GeraArquivoTXT &modulo)
{
    if (pedido.mes >= 0) {
        tela.cboMesSAGRES.defineIndice(pedido.mes);
        modulo._CboMesChange(tela.cboMesSAGRES.texto());
        return;
    }
    tela.data.defineTexto(pedido.dia);
    tela.checkdiario.defineMarcado(true);
    modulo._ChDiario(tela.data.texto());
}

// Request file numbers count from 1 and screen boxes from 0, so file 3 marks box 2. An empty list
// leaves the boxes as the screen set them.
void preencheTela(const PedidoGeracao &pedido, TelaMemoria &tela)
{
    tela.edcaminho.defineTexto(pedido.saida);
    tela.edempresa.defineTexto(pedido.empresa);
    tela.edunidade.defineTexto(pedido.unidade);
    tela.chconsolidado.defineMarcado(pedido.consolidado);
    if (pedido.arquivos.empty())
        return;
    std::vector<int> caixas;
    for (int numero : pedido.arquivos)
        caixas.push_back(numero - 1);
    tela.marca(caixas);
}

// An inactive dataset gives an empty list; each record gives its five fields, trimmed, in the SEQ,
// TIPO, ID, ERRO, SOLUCAO order that Descreve's header prints.
std::vector<QStringList> errosDe(data::DataSet &erros)
{
    std::vector<QStringList> linhas;
    if (!erros.isActive())
        return linhas;
    for (erros.first(); !erros.eof(); erros.next()) {
        QStringList linha;
        for (const QString &campo : {u"SEQ"_s, u"TIPO"_s, u"ID"_s, u"ERRO"_s, u"SOLUCAO"_s})
            linha << erros.fieldByName(campo).asString().trimmed();
        linhas.push_back(linha);
    }
    return linhas;
}

} // namespace

RelatorioGeracao Executa(const PedidoGeracao &pedido)
{
    // The installation stays open for the whole run; its interaction messages are read into the
    // report at the end.
    const InstalacaoAberta instalacao(pedido.ini);
    // The engine is loaded now: SIGTERM and SIGINT stop the run cleanly; one
    // that came while the installation was opened ends it before it starts.
    InstalaSinaisTermino();
    if (TerminoSinalizado()) {
        RelatorioGeracao interrompida;
        interrompida.resultado = ResultadoExecucao::Interrompida;
        return interrompida;
    }

    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo(tela.tela(), EscritoresPrograma());
    tela.liga(modulo);
    modulo.SalvaParametrosTela = false;
    std::vector<std::chrono::nanoseconds> duracoes;
    // Each writer's duration is appended in call order, and the loop below pairs it with the
    // status row of the same index.
    modulo.AposEscritor = [&duracoes](int, std::chrono::nanoseconds duracao) { duracoes.push_back(duracao); };
    modulo._Show();
    escolhePeriodo(pedido, tela, modulo);
    preencheTela(pedido, tela);

    // Only the generation call is timed, not the setup or the screen filling before it.
    const auto inicio = std::chrono::steady_clock::now();
    modulo._Gerar();
    RelatorioGeracao relatorio;
    relatorio.total = std::chrono::steady_clock::now() - inicio;
    // Rows past the number of recorded durations get a zero duration.
    for (int linha = 0; linha < tela.lststatus.linhas(); ++linha) {
        const auto texto = [&](int coluna) { return tela.lststatus.textoLinha(linha, coluna); };
        relatorio.arquivos.push_back({texto(ListaTela::Arquivo), texto(ListaTela::Linhas), tela.lststatus.estado(linha),
                                      texto(ListaTela::Caminho),
                                      std::size_t(linha) < duracoes.size() ? duracoes[linha] : std::chrono::nanoseconds{}});
    }
    relatorio.mensagens = instalacao.interacao.mensagens;
    relatorio.erros = errosDe(modulo.cdsXML_Erros);
    relatorio.logErros = modulo.CaminhoLogErros();
    relatorio.resultado = modulo.Resultado();
    relatorio.marcas = modulo.Marcas();
    // The check lines are kept only when the check window was shown at least once.
    if (tela.janela.verificaMostrada > 0)
        relatorio.verificacoes = tela.janela.linhasVerifica;
    return relatorio;
}

int CodigoSaidaDe(ResultadoExecucao resultado)
{
    // Concluida and SemLinhas both count as success; NaoExecutada, Falhou and any value the switch
    // does not list fall through to Erro.
    switch (resultado) {
    case ResultadoExecucao::Concluida:
    case ResultadoExecucao::SemLinhas:
        return CodigoSaida::Sucesso;
    case ResultadoExecucao::Recusada:
        return CodigoSaida::Recusada;
    case ResultadoExecucao::ComErros:
        return CodigoSaida::ComErros;
    case ResultadoExecucao::Cancelada:
        return CodigoSaida::Cancelada;
    case ResultadoExecucao::Interrompida:
        return CodigoSaida::Interrompida;
    case ResultadoExecucao::NaoExecutada:
    case ResultadoExecucao::Falhou:
        break;
    }
    return CodigoSaida::Erro;
}

namespace {

/// A file's name as the disk holds it: the status rows of three kinds spell
/// its extension ".TXT", as the screen shows them.
QString nomeNoDisco(const QString &nomeLinha)
{
    // Only types flagged extensaoMaiuscula are rewritten: a row name ending in that type's status
    // name has the suffix swapped for nomeBase; any other name is returned as is.
    for (const TipoArquivo &tipo : TiposArquivo())
        if (tipo.extensaoMaiuscula && nomeLinha.endsWith(tipo.nomeStatus()))
            return nomeLinha.chopped(tipo.nomeStatus().size()) + tipo.nomeBase;
    return nomeLinha;
}

/// What became of a file: the row's own word for one left without a file
/// ("falhou", "interrompido", "cancelado", "não gerado"), else its state's.
QString estadoDe(const ArquivoGerado &a)
{
    static const QString estados[] = {u"linhas rejeitadas, sem arquivo"_s, u"gravado"_s, u"incompleto"_s,
                                      u"sem linhas"_s, u"não gerado"_s};
    // A count that is not a number is the row's own word and wins: "falhou" is returned as is. A
    // numeric count defers to estado, so estado 1 gives "gravado"; -1 or anything past the table
    // gives an empty text.
    bool contadas = false;
    a.linhas.toLongLong(&contadas);
    if (!a.linhas.isEmpty() && !contadas)
        return a.linhas;
    return a.estado >= 0 && a.estado < int(std::size(estados)) ? estados[a.estado] : QString();
}

QString linhasDe(const ArquivoGerado &a)
{
    bool contadas = false;
    a.linhas.toLongLong(&contadas);
    // An empty or non-numeric count prints as 0.
    return contadas ? a.linhas : u"0"_s;
}

/// What an interrupted run says of its marks: never that they were not
/// written unless they were rolled back.
QString marcasDe(MarcasEnvio marcas)
{
    // Uncertain marks use the module's own warning text; written marks fall through to the "marked
    // as sent" sentence.
    switch (marcas) {
    case MarcasEnvio::Nenhuma:
        return u"O período não foi marcado como enviado."_s;
    case MarcasEnvio::Incertas:
        return TDM_GeraArquivoTXT::AvisoMarcasIncertas();
    case MarcasEnvio::Gravadas:
        break;
    }
    return u"O período foi marcado como enviado."_s;
}

} // namespace

QString Descreve(const RelatorioGeracao &relatorio)
{
    // Durations print in milliseconds with one decimal: 1 500 000 ns gives "1.5".
    const auto ms = [](std::chrono::nanoseconds d) {
        return QString::number(std::chrono::duration<double, std::milli>(d).count(), 'f', 1);
    };
    QString texto;
    for (const ArquivoGerado &a : relatorio.arquivos)
        texto += QStringLiteral("%1  %2 linhas  %3 ms  %4\n")
                     .arg(nomeNoDisco(a.nome), -60)
                     .arg(linhasDe(a), 8)
                     .arg(ms(a.duracao), 9)
                     .arg(estadoDe(a));
    texto += QStringLiteral("total %1 ms, %2 arquivos\n").arg(ms(relatorio.total)).arg(relatorio.arquivos.size());
    // The checks describe the month as its files would stand whole: an
    // interrupted run has no such month to show.
    const bool interrompida = relatorio.resultado == ResultadoExecucao::Interrompida;
    if (!relatorio.verificacoes.isEmpty() && !interrompida)
        texto += u"verificações de consistência:\n  "_s + relatorio.verificacoes.join(u"\n  "_s).replace(u'\r', u' ')
                 + u'\n';
    if (!relatorio.erros.empty())
        texto += QStringLiteral(u"linhas rejeitadas (%1)%2:\n  SEQ | TIPO | ID | ERRO | SOLUÇÃO\n")
                     .arg(relatorio.erros.size())
                     .arg(relatorio.logErros.isEmpty() ? QString() : u", gravadas em "_s + relatorio.logErros);
    for (const QStringList &erro : relatorio.erros)
        texto += u"  "_s + erro.join(u" | "_s) + u'\n';
    if (interrompida)
        texto += u"interrompido: a geração parou antes do fim, por um sinal de término; nenhum arquivo ficou pela "
                 u"metade. "_s
                 + marcasDe(relatorio.marcas) + u'\n';
    return texto;
}


QString DescreveErro(std::exception_ptr erro)
{
    const ErroClassificado classificado = ClassificaExcecao(erro);
    // The translated message is used when there is one, else the full classified text; carriage
    // returns then become newlines.
    const std::optional<MensagemErro> traduzida = TraduzClassificado(classificado);
    QString texto = traduzida ? traduzida->texto : classificado.textoCompleto();
    return texto.replace(u'\r', u'\n');
}

} // namespace gerasagres
