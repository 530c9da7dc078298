/*
 * Builds the field lists of the extra-budget entry and reversal records, the row names used in
 * error messages, and the gate that holds a file back while allocations lack their court relation.
 * Each CampoRegistro pairs a width with a lambda that reads a column of the query line and formats
 * it. CamposLancamento and CamposEstorno share numero, dataCortada and ValorComSinal, so the two
 * layouts write number, date and amount alike. The columns of number, date, amount and text come
 * from ColunasExtra, so one list serves both revenue and expense files.
 */
#include "sagres_files/writers/RegistrosExtraOrcamentarios.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/CamposDigitos.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace extra {

namespace {

using campos::TextoADireita;
using campos::Formatado;

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

// Keeps only the digits and pads them on the left to the width, so a CPF/CNPJ written with dots,
// slashes or dashes counts only its digits toward the 14 places.
QString digitos(const QString &texto, int largura)
{
    return ZerosEsquerda(SoNumeros(texto), largura);
}

/// The entry's number, blank where it would name another entry too.
CampoRegistro numero(const QString &coluna, NumeroAlheio alheio)
{
    // When `alheio` is set and answers true for the row, the field is written empty and the
    // writer's checks reject the row; an empty NumeroAlheio never blanks the number. The function
    // is moved into the lambda, so each field owns its copy.
    return CampoRegistro(7,
                         [coluna, alheio = std::move(alheio)](Linha l, Modulo m) {
                             return alheio && alheio(l, m) ? QString() : NumeroTamanhoFixo(l.texto(coluna), 7);
                         })
        .chamado(u"NÚMERO DO LANÇAMENTO"_s);
}

CampoRegistro dataCortada(int largura, const QString &coluna)
{
    // The date is formatted as DDMMAAAA and then fitted to `largura` by ZerosEsquerdaCorta; an
    // eight-wide field takes the eight characters of a full date.
    return {largura, [=](Linha l, Modulo) { return ZerosEsquerdaCorta(largura, DataDDMMAAAA(l.valor(coluna).toDate())); }};
}

} // namespace

CampoRegistro ValorComSinal(int largura, const QString &coluna)
{
    return CampoRegistro(largura,
                         [=](Linha l, Modulo) {
                             // An empty column gives a default-constructed Decimal instead of
                             // converting its value; the amount is formatted with 2 decimals
                             // before the signed fixed-width padding.
                             const text::Decimal valor = l.vazio(coluna) ? text::Decimal() : l.valor(coluna).toDecimal();
                             return NumeroSinalTamanhoFixo(FormataDecimal(valor, 2), largura);
                         })
        .chamado(u"VALOR"_s);
}

std::vector<CampoRegistro> CamposLancamento(const ColunasExtra &colunas, NumeroAlheio alheio)
{
    // The order here is the record's layout: 6+7+9+8+14+4+13+6+3+1+16+500+8+6 adds up to the 601
    // characters of the entry. The bank account goes through LimpaTexto before padding, while
    // agency and bank are padded as read, and the 500-wide text is cut rather than rejected.
    return {{6, FormatoCampo::Numero, u"CODAUDESP"_s},
            numero(colunas.numero, std::move(alheio)),
            CampoRegistro(9, FormatoCampo::Zeros, u"BALCO_TCE"_s).chamado(u"CONTA CONTÁBIL DO TCE"_s),
            dataCortada(8, colunas.data),
            Formatado(14, u"CPF_CNPJ_CONT"_s, digitos).chamado(u"CPF/CNPJ"_s),
            Formatado(4, u"FONTE"_s, NumeroTamanhoFixo).chamado(u"FONTE DE RECURSO"_s),
            CampoBancario({13, [](Linha l, Modulo) { return NumeroTamanhoFixo(LimpaTexto(l.texto(u"CONTA"_s)), 13); }},
                          u"CONTA"_s),
            CampoBancario(Formatado(6, u"AGENCIA"_s, NumeroTamanhoFixo), u"AGENCIA"_s),
            CampoBancario(Formatado(3, u"BANCO"_s, NumeroTamanhoFixo), u"BANCO"_s),
            {1, FormatoCampo::Numero, u"TIPOCONTA"_s},
            ValorComSinal(16, colunas.valor),
            Formatado(500, colunas.historico, TextoADireita).cortado(),
            Formatado(8, u"COD_TCE"_s, NumeroTamanhoFixo).chamado(u"CÓDIGO DO TCE"_s),
            {6, FormatoCampo::Terminador}};
}

std::vector<CampoRegistro> CamposEstorno(CampoRegistro unidade, const ColunasExtra &colunas)
{
    // The fixed fields add up to 299 characters, so the 305-character reversal leaves 6 for
    // `unidade`. The reversed entry's number gets no NumeroAlheio, so it is never blanked here.
    return {std::move(unidade),
            numero(colunas.numero, {}),
            Formatado(7, u"NUMESTORNO"_s, NumeroTamanhoFixo).chamado(u"NÚMERO DO ESTORNO"_s),
            dataCortada(8, colunas.data),
            ValorComSinal(16, colunas.valor),
            Formatado(255, colunas.historico, TextoADireita).cortado(),
            {6, FormatoCampo::Terminador}};
}

QString IdFicha(Linha l, Modulo)
{
    return u"FICHA: "_s + l.texto(u"FICHA"_s);
}

QString IdConta(Linha l, Modulo m)
{
    // A row without BALCO is named by its allocation instead, so the message never shows an empty
    // account.
    return l.vazio(u"BALCO"_s) ? IdFicha(l, m) : l.texto(u"BALCO"_s);
}

BloqueioArquivo BloqueioSemRelacionamento(std::function<ConsultaSQL(const ValoresExecucao &)> contagem,
                                          const QString &relacao, const QString &fecho, QString erro,
                                          QString solucao)
{
    BloqueioArquivo b;
    // The count is built from the run's values and run on the run's active transaction each time
    // the gate is asked. No result leaves the file open, and any total of 1 or more closes it.
    b.bloqueia = [contagem = std::move(contagem)](Modulo m) {
        const ConsultaSQL c = contagem(m.Valores);
        const std::optional<fb::Value> total =
            fb::Statement::queryScalar(m.Conexao(), m.TransacaoAtiva(), c.sql(), c.valores());
        return total && total->toInt64() >= 1;
    };
    // The warning breaks its lines with "\r" and names `relacao` twice: once in its opening
    // sentence and once in the menu path it points to.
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
