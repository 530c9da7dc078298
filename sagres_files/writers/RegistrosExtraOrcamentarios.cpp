#include "sagres_files/writers/RegistrosExtraOrcamentarios.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace extra {

namespace {

using campos::NumeroCortado;
using campos::TextoADireita;
using campos::Formatado;

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

QString digitosCortados(const QString &texto, int largura)
{
    return ZerosEsquerdaCorta(largura, SoNumeros(texto));
}
QString numeroADireita(const QString &texto, int largura)
{
    return EspacosEsquerda(largura, NumeroTamanhoFixo(texto, largura));
}
QString comZeros(const QString &texto, int largura)
{
    return NumeroComZeros(texto, largura);
}

CampoRegistro dataCortada(int largura, const QString &coluna)
{
    return {largura, [=](Linha l, Modulo) { return ZerosEsquerdaCorta(largura, DataDDMMAAAA(l.valor(coluna).toDate())); }};
}

} // namespace

CampoRegistro ValorComSinal(int largura, const QString &coluna, bool cortado)
{
    return {largura, [=](Linha l, Modulo) {
                const text::Decimal valor = l.vazio(coluna) ? text::Decimal() : l.valor(coluna).toDecimal();
                const QString v = NumeroSinalTamanhoFixo(FormataDecimal(valor, 2), largura);
                return cortado ? ZerosEsquerdaCorta(largura, v) : v;
            }};
}

std::vector<CampoRegistro> CamposLancamento(const ColunasExtra &colunas)
{
    return {{6, FormatoCampo::Numero, u"CODAUDESP"_s},
            Formatado(7, colunas.numero, NumeroCortado),
            Formatado(9, u"BALCO_TCE"_s, comZeros),
            dataCortada(8, colunas.data),
            Formatado(14, u"CPF_CNPJ_CONT"_s, digitosCortados),
            Formatado(4, u"FONTE"_s, NumeroCortado),
            {13, [](Linha l, Modulo) { return NumeroCortado(LimpaTexto(l.texto(u"CONTA"_s)), 13); }},
            Formatado(6, u"AGENCIA"_s, NumeroCortado),
            Formatado(3, u"BANCO"_s, NumeroCortado),
            {1, FormatoCampo::Numero, u"TIPOCONTA"_s},
            ValorComSinal(16, colunas.valor, true),
            Formatado(500, colunas.historico, TextoADireita),
            Formatado(8, u"COD_TCE"_s, numeroADireita),
            {6, FormatoCampo::Terminador}};
}

std::vector<CampoRegistro> CamposEstorno(CampoRegistro unidade, const ColunasExtra &colunas)
{
    return {std::move(unidade),
            Formatado(7, colunas.numero, NumeroCortado),
            Formatado(7, u"NUMESTORNO"_s, NumeroCortado),
            dataCortada(8, colunas.data),
            ValorComSinal(16, colunas.valor, true),
            Formatado(255, colunas.historico, TextoADireita),
            {6, FormatoCampo::Terminador}};
}

BloqueioArquivo BloqueioSemRelacionamento(std::function<ConsultaSQL(const ValoresExecucao &)> contagem,
                                          const QString &relacao, const QString &fecho, QString erro,
                                          QString solucao)
{
    BloqueioArquivo b;
    b.bloqueia = [contagem = std::move(contagem)](Modulo m) {
        const ConsultaSQL c = contagem(m.Valores);
        const std::optional<fb::Value> total =
            fb::Statement::queryScalar(m.Conexao(), m.TransacaoAtiva(), c.sql(), c.valores());
        return total && total->toInt64() >= 1;
    };
    b.aviso = u"Existem Registro Sem Relacionamento de "_s + relacao + u" Extra \r\r"_s
              u"Caso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"_s
              u"Relacionamento SAGRES >>\r"_s
              u"        Relacionamento "_s + relacao + u" Extra\r"_s
              u"então Será Exibido a Mensagem: \r"_s
              u"        Informações Salvas Com Sucesso!\r\r"_s + fecho;
    b.erro = std::move(erro);
    b.solucao = std::move(solucao);
    return b;
}

} // namespace extra
