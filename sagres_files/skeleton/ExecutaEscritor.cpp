#include "sagres_files/skeleton/ExecutaEscritor.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "core/helpers/Utilitarios.h"
#include "platform/data/DatabaseError.h"
#include "platform/fb/Cancellation.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/ErroArquivo.h"
#include "sagres_files/run/ErroBancoArquivo.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/skeleton/ArquivoSagres.h"
#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

QString textoCampo(const CampoRegistro &campo, int indice, const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo)
{
    switch (campo.formato) {
    case FormatoCampo::Numero:
        return NumeroTamanhoFixo(linha.texto(indice), campo.largura);
    case FormatoCampo::Zeros:
        return NumeroComZerosSemCorte(linha.texto(indice), campo.largura);
    case FormatoCampo::Texto:
        return LimpaTexto(linha.texto(indice));
    case FormatoCampo::Valor:
        return NumeroSinalTamanhoFixo(FormataDecimal(linha.valor(indice).toDecimal(), 2), campo.largura);
    case FormatoCampo::Data:
        return DataDDMMAAAA(linha.valor(indice).toDate());
    case FormatoCampo::ComoEsta:
        return linha.texto(indice);
    case FormatoCampo::Fixo:
        return campo.coluna;
    case FormatoCampo::Terminador:
        return modulo.Valores.terminador;
    case FormatoCampo::UnidadeGestora:
        return modulo.CodigoUnidadeGestora(indice < 0 ? 0 : linha.valor(indice).toInt64());
    case FormatoCampo::Calculado:
        return campo.calculo(linha, modulo);
    }
    return QString();
}

bool usaColuna(FormatoCampo formato)
{
    return formato != FormatoCampo::Fixo && formato != FormatoCampo::Terminador
           && formato != FormatoCampo::Calculado;
}

/// The TIPO of the writer's errors; a writer with no checks of its own names
/// none, and its file's base name stands for it ("RECEITAORCAMENTARIA").
QString tipoErro(const DescricaoEscritor &descricao)
{
    if (!descricao.tipo.isEmpty())
        return descricao.tipo;
    const QString base = TiposArquivo().at(descricao.caixa).nomeBase;
    return base.left(base.lastIndexOf(u'.')).toUpper();
}

/// Writes one record of `campos` from the row (`indices`: each field's
/// column, -1 for none). A value too long for its field rejects the row: the
/// error log names it by `chave` (empty: by the value) and the field is
/// written blank, so no other number takes its place in the record. So is a
/// key the court reads that the row lacks; a row its checks already
/// rejected (`rejeitada`) is logged once, as with several faults.
void escreveRegistro(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao,
                     const std::vector<CampoRegistro> &campos, const std::vector<int> &indices,
                     const LinhaConsulta &linha, const VerificacaoLinha::Chave &chave, ArquivoSagres &arquivo,
                     QString &status, bool rejeitada = false)
{
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const CampoRegistro &campo = campos[i];
        if (campo.exigencia && linha.vazio(campo.exigencia->coluna)) {
            const CampoRegistro::Exigencia &e = *campo.exigencia;
            if (!rejeitada)
                modulo.RegistrarErro(descricao.seq, tipoErro(descricao), e.id(linha, modulo), e.erro, e.solucao);
            status = u"0"_s;
            arquivo.campo(QString(), campo.largura);
            continue;
        }
        QString texto = textoCampo(campo, indices[i], linha, modulo);
        if (excesso::Excede(campo, texto)) {
            modulo.RegistrarErro(descricao.seq, tipoErro(descricao), chave ? chave(linha, modulo) : texto.trimmed(),
                                 excesso::Erro(texto, excesso::NomeCampo(campo, int(i) + 1), campo.largura),
                                 excesso::Solucao(campo, descricao));
            status = u"0"_s;
            texto.clear();
        }
        arquivo.campo(texto, campo.largura);
    }
    arquivo.fimLinha();
}

void escreveLinhas(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao, ArquivoSagres &arquivo, QString &status)
{
    const ConsultaSQL sql = descricao.consulta(modulo);
    // A signal that came after the last check does not wait for this query,
    // nor for its rows: the engine may cancel them.
    modulo.VerificarInterrupcao();
    const fb::cancellation::Cancellable cancelavel;
    fb::Statement consulta(modulo.Conexao(), modulo.TransacaoAtiva(), sql.sql());
    consulta.setParameters(sql.valores());
    // The engine runs the query and finds the next rows on a thread of its
    // own while these are written; the screen never waits inside it.
    fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = modulo.EsperaBanco()});
    if (!leitura.fetch()) {
        status = u"3"_s;
        return;
    }
    modulo.Valores.encontrouLinhas = true;
    modulo.ProgressoArquivo(u"INICIAL"_s);

    const LinhaConsulta linha(leitura);
    for (const std::vector<CampoRegistro> &registro : descricao.registrosIniciais)
        escreveRegistro(modulo, descricao, registro, std::vector<int>(registro.size(), -1), linha, {}, arquivo,
                        status);

    std::vector<int> indices;
    for (const CampoRegistro &campo : descricao.campos)
        indices.push_back(usaColuna(campo.formato) && !campo.coluna.isEmpty() ? linha.indice(campo.coluna) : -1);

    do {
        if (descricao.ignora && descricao.ignora(linha, modulo)) {
            modulo.ProgressoArquivo(u"INCREMENTA"_s);
            continue;
        }
        bool anteriorFalhou = false;
        bool rejeitada = false;
        for (const VerificacaoLinha &verificacao : descricao.verificacoes) {
            if (verificacao.somenteSeAnteriorPassou && anteriorFalhou)
                continue;
            anteriorFalhou = verificacao.falha(linha, modulo);
            if (!anteriorFalhou)
                continue;
            rejeitada = true;
            modulo.RegistrarErro(verificacao.seq != 0 ? verificacao.seq : descricao.seq, descricao.tipo, verificacao.id ? verificacao.id(linha, modulo) : QString(),
                          verificacao.textoErro ? verificacao.textoErro(linha, modulo) : verificacao.erro,
                          verificacao.solucao);
            status = u"0"_s;
        }
        escreveRegistro(modulo, descricao, descricao.campos, indices, linha, descricao.chave, arquivo, status,
                        rejeitada);
        modulo.ProgressoArquivo(u"INCREMENTA"_s);
    } while (leitura.fetch());
    modulo.ProgressoArquivo(u"FINAL"_s);
}

/// A writer whose gate closed: the user is told, the reason goes to the error
/// log and the period is not marked as sent. Its file is given up, and a file
/// of that name left by an earlier run goes too: the period has no such file now.
void naoGera(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao, ArquivoSagres &arquivo)
{
    Mensagem(descricao.bloqueio.aviso);
    modulo.RegistrarErro(descricao.seq, descricao.tipo, QString(), descricao.bloqueio.erro,
                         descricao.bloqueio.solucao);
    modulo.Valores.arquivoNaoGerado = true;
    arquivo.descarta();
}

/// The partial file is gone with its file object and a file of an earlier
/// run stays as it was; the row says why this run's file is not there
/// ("5" failed, "6" stopped by the run's interruption or cancel). Returns
/// the file's path.
QString semArquivo(TDM_GeraArquivoTXT &modulo, const QString &nome, const QString &status)
{
    modulo.AtualizarStatusArquivo(nome, status);
    return std::exchange(modulo.Valores.caminhoAtual, QString());
}

} // namespace

void ExecutaEscritor(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao)
{
    const TipoArquivo &tipo = TiposArquivo().at(descricao.caixa);
    const QString nome = modulo.Valores.prefixoNome + tipo.nomeStatus();
    modulo.Valores.caminhoAtual = modulo.caminhoArquivo(tipo.nomeBase);
    modulo.AtualizarStatusArquivo(nome, u"2"_s);
    QString status = u"1"_s;
    std::optional<TDM_GeraArquivoTXT::ContagemArquivo> contagem; // the file's own counts spare reading it again

    try {
        // "Cancelar" heard before the file was begun: its row says so.
        modulo.VerificarCancelamento();
        ArquivoSagres arquivo(modulo.Valores.caminhoAtual, modulo.Destino);
        modulo.ComandoRotulo(u"TEXTO"_s, modulo.Tela.lblstatus, tipo.legendaStatus);
        modulo.AtualizarTela();
        if (descricao.preparacao)
            descricao.preparacao(modulo);

        if (descricao.bloqueio.bloqueia && descricao.bloqueio.bloqueia(modulo)) {
            naoGera(modulo, descricao, arquivo);
            status = u"4"_s;
        } else {
            escreveLinhas(modulo, descricao, arquivo, status);
            contagem = TDM_GeraArquivoTXT::ContagemArquivo{arquivo.linhas(), arquivo.tamanho()};
            // A file with rejected rows never stands for its period: it is
            // given up before it could take the name, and listed by its counts.
            if (status == u"0"_s)
                arquivo.descarta();
            else
                arquivo.fecha();
        }
        modulo.ProgressoGeral(u"INCREMENTA"_s);
    } catch (const ErroArquivo &erro) {
        if (!erro.noLugar()) {
            semArquivo(modulo, nome, u"5"_s);
            throw;
        }
        // The file stands whole under its name, only its folder was not
        // flushed: it is listed as written, and the run stops on the error.
        modulo.AtualizarStatusArquivo(nome, status, contagem);
        modulo.Valores.caminhoAtual.clear();
        throw;
    } catch (const fb::Exception &erro) {
        // A statement the engine cancelled (or the program gave up on) is
        // the run's interruption, told as such; any other database error is
        // named as a file error is, so that the user knows which file the
        // database left unwritten.
        if (erro.hasCode(isc_cancelled)) {
            semArquivo(modulo, nome, u"6"_s);
            throw;
        }
        throw ErroBancoArquivo(semArquivo(modulo, nome, u"5"_s), tipo.legendaCaixa, erro);
    } catch (const data::Abort &) {
        semArquivo(modulo, nome, u"6"_s);
        throw;
    } catch (...) {
        semArquivo(modulo, nome, u"5"_s);
        throw;
    }
    modulo.AtualizarStatusArquivo(nome, status, contagem);
    // A cancel heard here stops the run as the next file is listed, whose
    // row then says so (the run itself checks once more after its last file).
    modulo.Tela.janela->processaMensagens();
    modulo.Valores.caminhoAtual.clear();
}
