// What every writer shares: the status list, the error log,
// the managing-unit code, the progress bars and the cancel test.
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include "core/config/Configuracao.h"
#include "core/config/CaminhoSistema.h"
#include "core/errors/SinaisTermino.h"
#include "core/helpers/Formatadores.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Statement.h"
#include "platform/text/BrazilianFormat.h"
#include "platform/text/Conversion.h"
#include "sagres_files/run/ErroArquivo.h"
#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/run/TiposArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString nomeLogErros = u"LOG_ERROS.XML"_s;
/// The path column of a file that was not written.
const QString semArquivoGravado = u"sem arquivo"_s;
constexpr int larguraChaveErro = 60;
/// Rows between two repaints of the per-file bar.
constexpr int passoBarra = 512;
/// How long the file in progress may go on after "Cancelar" before it is
/// dropped: a short file still ends whole, and a long one (or rows that do
/// not come) leaves room for the run to end within two seconds of the click,
/// a server that stops answering having its 1.2 s to be found so.
constexpr std::chrono::milliseconds paciencia{300};
/// How often the steps of a long file let the screen handle its events.
constexpr std::chrono::milliseconds passoMensagens{50};

QString chaveErro(const QString &tipo, const QString &id)
{
    return tipo.left(larguraChaveErro).toUpper() + QChar(0x1F) + id.left(larguraChaveErro).toUpper();
}

/// "12,5 Kb": a size in kilobytes with at most two decimals.
QString tamanhoKb(qint64 bytes)
{
    const text::Decimal kb =
        text::Decimal::fromInt(bytes).divided(text::Decimal::fromInt(1024), 2, text::Rounding::HalfEven);
    return data::FieldText::plainDecimal(kb) + u" Kb"_s;
}

/// The size column of a file read from the disk: "1 Kb" when it is not there.
QString tamanhoKb(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() ? tamanhoKb(info.size()) : u"1 Kb"_s;
}

} // namespace

// --- the error log ------------------------------------------------------------

void TDM_GeraArquivoTXT::montaErros()
{
    using data::FieldDef;
    using data::FieldType;
    cdsXML_Erros.close();
    cdsXML_Erros.clearFields();
    cdsXML_Erros.addField(FieldDef(u"SEQ"_s, FieldType::Integer));
    cdsXML_Erros.addField(FieldDef(u"STATUS"_s, FieldType::FixedChar, 1).setDisplayLabel(u"..."_s));
    cdsXML_Erros.addField(FieldDef(u"TIPO"_s, FieldType::FixedChar, larguraChaveErro));
    cdsXML_Erros.addField(FieldDef(u"ID"_s, FieldType::FixedChar, larguraChaveErro).setDisplayLabel(u"CHAVE"_s));
    cdsXML_Erros.addField(FieldDef(u"ERRO"_s, FieldType::FixedChar, 256));
    cdsXML_Erros.addField(FieldDef(u"SOLUCAO"_s, FieldType::Memo));
    cdsXML_Erros.addField(
        FieldDef(u"CORRIGIR"_s, FieldType::String, 250).setCalculated().setDisplayLabel(u"SOLUÇÃO"_s));
    cdsXML_Erros.onCalcFields = [](data::DataSet &ds) {
        ds.fieldByName(u"CORRIGIR"_s).setAsString(ds.fieldByName(u"SOLUCAO"_s).asString().left(250));
    };
    cdsXML_Erros.createDataSet();
    m_chavesErro.clear();
}

void TDM_GeraArquivoTXT::recriaLogErros()
{
    m_divisorErros = ParametrosTCEPB::le(ParametrosTCEPB::TCEPB, ParametrosTCEPB::PNLERRO);
    montaErros();
    // The executable's folder, as the product has it; a folder the user
    // cannot write (a system-wide installation) gives the data folder.
    for (const QString &pasta : {PastaExecutavel(), CaminhoSistema(u"D"_s)}) {
        const QString caminho = QDir(pasta).filePath(nomeLogErros);
        if (QFile::exists(caminho) && !QFile::remove(caminho))
            continue;
        try {
            cdsXML_Erros.saveToFile(caminho);
            m_caminhoLog = caminho;
            return;
        } catch (const data::DatabaseError &) {
            QFile::remove(caminho);
        }
    }
    throw ErroArquivo(u"criar"_s, nomeLogErros, u"nenhuma pasta permite gravar o arquivo"_s);
}

void TDM_GeraArquivoTXT::salvaLogErros()
{
    if (!m_caminhoLog.isEmpty() && cdsXML_Erros.isActive())
        cdsXML_Erros.saveToFile(m_caminhoLog);
}

void TDM_GeraArquivoTXT::RegistrarErro(int SEQ, const QString &TIPO, const QString &ID, const QString &ERRO,
                                       const QString &SOLUCAO)
{
    // Only the first error of a kind and key is kept, whatever its text.
    if (!m_chavesErro.insert(chaveErro(TIPO, ID)).second)
        return;
    cdsXML_Erros.append();
    cdsXML_Erros.fieldByName(u"SEQ"_s).setAsInteger(SEQ);
    cdsXML_Erros.fieldByName(u"STATUS"_s).setAsString(u"E"_s);
    cdsXML_Erros.fieldByName(u"TIPO"_s).setAsString(TIPO);
    cdsXML_Erros.fieldByName(u"ID"_s).setAsString(ID);
    cdsXML_Erros.fieldByName(u"ERRO"_s).setAsString(ERRO);
    cdsXML_Erros.fieldByName(u"SOLUCAO"_s).setAsString(SOLUCAO);
    cdsXML_Erros.post();
    Valores.erro = true;
    moveDivisorErros();
}

void TDM_GeraArquivoTXT::moveDivisorErros()
{
    const QString guardado = Apara(m_divisorErros);
    const std::optional<int> porcentagem = text::tryToInteger(guardado);
    ComandoDivisor(u"MOSTRAR"_s, Tela.RzSplitter1,
                   guardado.isEmpty() || guardado == u"99"_s || !porcentagem ? 70 : *porcentagem);
}

// --- file names and the status list -------------------------------------------

QString TDM_GeraArquivoTXT::caminhoArquivo(const QString &nome) const
{
    const QString &pasta = Valores.pastaSaida;
    if (pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + Valores.prefixoNome + nome;
    return pasta + u'/' + Valores.prefixoNome + nome;
}

void TDM_GeraArquivoTXT::AtualizarStatusArquivo(const QString &nome, const QString &status,
                                                std::optional<ContagemArquivo> contagem)
{
    ListaTela *lista = Tela.lststatus;
    // The file the row stands for is the one being written: its name on
    // disk may differ in case from the name the row shows.
    const QString caminho = Valores.caminhoAtual.isEmpty() ? caminhoArquivo(nome.mid(Valores.prefixoNome.size()))
                                                           : Valores.caminhoAtual;
    if (status == u"2"_s) {
        m_linhaStatus = ComandoLista(u"ADD"_s, lista).toInt();
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Arquivo, nome);
        lista->defineEstado(m_linhaStatus, 2);
        lista->mostraLinha(lista->linhas() - 1);
        // The row is shown, the focus stays where it is: a button held down
        // ("Cancelar") that lost it would drop its click, and its keys would
        // go to the list.
        Tela.janela->processaMensagens();
        return;
    }
    if (status == u"3"_s) {
        lista->defineEstado(m_linhaStatus, 3);
        return;
    }
    if (status == u"4"_s || status == u"5"_s || status == u"6"_s) {
        // Not generated (no writer), failed, or stopped before its end:
        // listed with the reason, no file. Only a failure is an error: a
        // file cut short by "Cancelar" or a signal is not generated.
        lista->defineEstado(m_linhaStatus, status == u"5"_s ? 0 : 4);
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Linhas, motivoSemArquivo(status));
        return;
    }
    const qint64 linhas = contagem ? contagem->linhas : ContarLinhas(caminho);
    const auto completa = [&](int estado, const QString &onde) {
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Linhas, QString::number(linhas));
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Data, text::BrazilianFormat::formatDate(QDate::currentDate()));
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Tamanho,
                                contagem ? tamanhoKb(contagem->bytes) : tamanhoKb(caminho));
        lista->defineTextoLinha(m_linhaStatus, ListaTela::Caminho, onde);
        lista->defineEstado(m_linhaStatus, estado);
    };
    if (status == u"0"_s) {
        // The file with rejected rows was given up by its writer: never put
        // in place, the earlier one of its name removed. Its row says so
        // where a written file's row has its path.
        if (linhas >= 1)
            completa(0, semArquivoGravado);
        return;
    }
    if (linhas == 0)
        lista->defineEstado(m_linhaStatus, 3);
    else
        completa(status.toInt(), caminho);
}

QString TDM_GeraArquivoTXT::motivoSemArquivo(const QString &status)
{
    if (status == u"4"_s)
        return u"não gerado"_s;
    if (status == u"5"_s)
        return u"falhou"_s;
    return interrupcaoPedida() ? u"interrompido"_s : u"cancelado"_s;
}

int TDM_GeraArquivoTXT::ContarLinhas(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    int linhas = 0;
    char anterior = '\n';
    bool crPendente = false;
    while (!arquivo.atEnd()) {
        const QByteArray bloco = arquivo.read(1 << 20);
        for (char c : bloco) {
            if (crPendente && c != '\n')
                ++linhas; // a carriage return alone ends its line
            crPendente = c == '\r';
            if (c == '\n')
                ++linhas;
            anterior = c;
        }
    }
    if (crPendente || (anterior != '\n' && arquivo.size() > 0))
        ++linhas;
    return linhas;
}

// --- record codes ------------------------------------------------------------------

QString TDM_GeraArquivoTXT::CodigoUnidadeGestora(std::int64_t empresa)
{
    if (!m_cdsGESTORA) {
        m_cdsGESTORA.emplace();
        fb::Statement consulta(Conexao(), TransacaoAtiva(), u"SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"_s);
        consulta.execute();
        while (consulta.fetch())
            m_cdsGESTORA->insert(consulta.value(0).toInt64(), data::FieldText::plain(consulta.value(1)));
    }
    const auto achado = m_cdsGESTORA->constFind(empresa);
    if (achado != m_cdsGESTORA->constEnd())
        return NumeroTamanhoFixo(*achado, 6);
    return NumeroTamanhoFixo(Valores.unidadeGestora, 6);
}

QString TDM_GeraArquivoTXT::FormatarNumeroEmpenho(const QString &numero, const QString &formato)
{
    if (formato == u"D"_s) {
        if (numero.size() == 7)
            return u'0' + numero.mid(0, 3) + numero.mid(4, 3);
        return numero.mid(0, 4) + numero.mid(5, 3);
    }
    if (formato == u"M"_s && numero.size() == 6)
        return u'0' + numero;
    return numero;
}

// --- progress and cancel -------------------------------------------------------------

void TDM_GeraArquivoTXT::VerificarCancelamento()
{
    if (Valores.cancelado || interrupcaoPedida())
        throw data::Abort();
}

std::function<void()> TDM_GeraArquivoTXT::EsperaBanco()
{
    return [this] {
        m_ultimasMensagens = std::chrono::steady_clock::now();
        Tela.janela->processaMensagens();
        VerificarInterrupcao();
    };
}

void TDM_GeraArquivoTXT::VerificarInterrupcao()
{
    const auto agora = std::chrono::steady_clock::now();
    if (agora - m_ultimasMensagens >= passoMensagens) {
        m_ultimasMensagens = agora;
        Tela.janela->processaMensagens();
    }
    if (interrupcaoPedida() || cancelamentoVencido())
        throw data::Abort();
}

bool TDM_GeraArquivoTXT::cancelamentoVencido()
{
    if (!Valores.cancelado)
        return false;
    const auto agora = std::chrono::steady_clock::now();
    if (!m_canceladoEm)
        m_canceladoEm = agora;
    return agora - *m_canceladoEm >= paciencia;
}

bool TDM_GeraArquivoTXT::interrupcaoPedida()
{
    if (m_executando && TerminoSinalizado())
        Interrompe();
    return m_interrompida;
}

void TDM_GeraArquivoTXT::AjustarBarra(BarraTela *barra, int partes, bool incrementa, int total)
{
    if (incrementa) {
        barra->defineFeitos(barra->feitos() + 1);
        return;
    }
    if (partes != -99)
        barra->defineFeitos(partes == -1 ? barra->total() : partes);
    if (total != -99)
        barra->defineTotal(total);
}

void TDM_GeraArquivoTXT::ProgressoArquivo(const QString &OP)
{
    // Rows are streamed, not counted first: the bar shows the rows written
    // against an open total and is repainted every few hundred rows.
    if (OP == u"INICIAL"_s) {
        m_feitosArquivo = 0;
        AjustarBarra(Tela.gparte, 0, false, 0);
        AtualizarTela();
    } else if (OP == u"INCREMENTA"_s && ++m_feitosArquivo % passoBarra == 0) {
        AjustarBarra(Tela.gparte, m_feitosArquivo, false, -99);
        AtualizarTela();
        // An interruption does not wait for the file's end: its partial file
        // is dropped on the way out.
        VerificarInterrupcao();
    } else if (OP == u"FINAL"_s) {
        // Every row is in: the bar's total is known now and the bar full.
        AjustarBarra(Tela.gparte, m_feitosArquivo, false, m_feitosArquivo);
        AtualizarTela();
    }
}

void TDM_GeraArquivoTXT::ProgressoGeral(const QString &OP)
{
    if (OP != u"INCREMENTA"_s)
        return;
    AjustarBarra(Tela.gtodos, -99, true, -99);
    AtualizarTela();
}

void TDM_GeraArquivoTXT::AtualizarTela()
{
    Tela.janela->atualiza();
}
