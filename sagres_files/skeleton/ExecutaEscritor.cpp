#include "sagres_files/skeleton/ExecutaEscritor.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "platform/fb/Cancellation.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/skeleton/ArquivoSagres.h"
#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QString textoCampo(const CampoRegistro &campo, int indice, const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo)
{
    switch (campo.formato) {
    case FormatoCampo::Numero:
        return NumeroTamanhoFixo(linha.texto(indice), campo.largura);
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

void escreveLinhas(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao, ArquivoSagres &arquivo, QString &status)
{
    const ConsultaSQL sql = descricao.consulta(modulo);
    // A signal that came after the last check does not wait for this query,
    // nor for its rows: the engine may cancel them.
    modulo.VerificarInterrupcao();
    const fb::cancellation::Cancellable cancelavel;
    fb::Statement consulta(modulo.Conexao(), modulo.TransacaoAtiva(), sql.sql());
    consulta.setParameters(sql.valores());
    consulta.execute();
    if (!consulta.fetch()) {
        status = u"3"_s;
        return;
    }
    modulo.Valores.encontrouLinhas = true;
    modulo.ProgressoArquivo(u"INICIAL"_s);
    if (descricao.registrosIniciais) {
        for (const QString &registro : descricao.registrosIniciais(modulo)) {
            arquivo.campo(registro, int(registro.size()));
            arquivo.fimLinha();
        }
    }

    const LinhaConsulta linha(consulta);
    std::vector<int> indices;
    for (const CampoRegistro &campo : descricao.campos)
        indices.push_back(usaColuna(campo.formato) && !campo.coluna.isEmpty() ? linha.indice(campo.coluna) : -1);

    do {
        if (descricao.ignora && descricao.ignora(linha, modulo)) {
            modulo.ProgressoArquivo(u"INCREMENTA"_s);
            continue;
        }
        bool anteriorFalhou = false;
        for (const VerificacaoLinha &verificacao : descricao.verificacoes) {
            if (verificacao.somenteSeAnteriorPassou && anteriorFalhou)
                continue;
            anteriorFalhou = verificacao.falha(linha, modulo);
            if (!anteriorFalhou)
                continue;
            modulo.RegistrarErro(verificacao.seq != 0 ? verificacao.seq : descricao.seq, descricao.tipo, verificacao.id ? verificacao.id(linha, modulo) : QString(),
                          verificacao.textoErro ? verificacao.textoErro(linha, modulo) : verificacao.erro,
                          verificacao.solucao);
            status = u"0"_s;
        }
        for (std::size_t i = 0; i < descricao.campos.size(); ++i)
            arquivo.campo(textoCampo(descricao.campos[i], indices[i], linha, modulo), descricao.campos[i].largura);
        arquivo.fimLinha();
        modulo.ProgressoArquivo(u"INCREMENTA"_s);
    } while (consulta.fetch());
    modulo.ProgressoArquivo(u"FINAL"_s);
}

/// A writer whose gate closed: the user is told, the reason goes to the error
/// log and the period is not marked as sent. Its partial file is dropped with
/// the file object, never renamed into place.
void naoGera(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao)
{
    Mensagem(descricao.bloqueio.aviso);
    modulo.RegistrarErro(descricao.seq, descricao.tipo, QString(), descricao.bloqueio.erro,
                         descricao.bloqueio.solucao);
    modulo.Valores.arquivoNaoGerado = true;
}

} // namespace

void ExecutaEscritor(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao)
{
    const TipoArquivo &tipo = TiposArquivo().at(descricao.caixa);
    const QString nome = modulo.Valores.prefixoNome + tipo.nomeStatus();
    modulo.Valores.caminhoAtual = modulo.caminhoArquivo(tipo.nomeBase);
    modulo.AtualizarStatusArquivo(nome, u"2"_s);
    QString status = u"1"_s;

    try {
        ArquivoSagres arquivo(modulo.Valores.caminhoAtual);
        modulo.ComandoRotulo(u"TEXTO"_s, modulo.Tela.lblstatus, tipo.legendaStatus);
        modulo.AtualizarTela();
        if (descricao.preparacao)
            descricao.preparacao(modulo);

        if (descricao.bloqueio.bloqueia && descricao.bloqueio.bloqueia(modulo)) {
            naoGera(modulo, descricao);
            status = u"4"_s;
        } else {
            escreveLinhas(modulo, descricao, arquivo, status);
            arquivo.fecha();
        }
        modulo.ProgressoGeral(u"INCREMENTA"_s);
    } catch (...) {
        // The partial file is gone with `arquivo`; the row says the file failed.
        modulo.AtualizarStatusArquivo(nome, u"5"_s);
        modulo.Valores.caminhoAtual.clear();
        throw;
    }
    modulo.AtualizarStatusArquivo(nome, status);
    modulo.Tela.janela->processaMensagens();
    modulo.Valores.caminhoAtual.clear();
    modulo.VerificarCancelamento();
}
