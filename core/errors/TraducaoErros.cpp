/*
 * Turns a classified exception into the Portuguese text and box kind that the application-wide
 * handler shows, then shows it. TraduzExcecao picks a table by class. Firebird codes are looked up
 * in a fixed array. Dataset-layer and other messages run through ordered rule lists, where the
 * first test that holds builds the text. Conversion errors get one fixed prefix. The rule lists
 * are function-local statics, built on the first call and shared by every later one. A result
 * whose reconecta is set tells the caller to reopen the connection after the box.
 */
#include "core/errors/TraducaoErros.h"

#include "core/helpers/TextoDelphi.h"
#include "platform/ui/Interaction.h"

#include <functional>
#include <vector>

namespace {

using TextoDe = std::function<QString(const QString &)>;

/// A message whose text is fixed, or the fixed text followed by the error's own message.
struct RegraCodigo {
    // Compared with ==, so each code must appear only once; a repeated code would never be reached
    // past its first entry.
    long codigo;
    const char16_t *texto;
    // When true, the error's own message is appended right after the fixed text, with no
    // separator, so the fixed texts carry their own trailing space.
    bool anexaMensagem;
};

/// Firebird error codes the handler knows; an unlisted code shows nothing.
const RegraCodigo regrasCodigo[] = {
    {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, u"Tabelas de Sistema Corrompidas", false},
    {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375,
     u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
     u"(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
     u"ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     false},
    {335544402, u"Internal ERROR. ", true},
    {335544404,
     u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate o suporte técnico "
     u"do sistema.",
     false},
    {335544415, u"Internal ERROR. ", true},
    {335544451,
     u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro "
     u"Usuário",
     false},
    {335544466,
     u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
     false},
    {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, u"Exceção encontrata no banco de dados. ", true},
    {335544531, u"Voce não pode entrar com um Registro NULO.", false},
    {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, u"Falta de Memória no Servidor Interbase", false},
    {335544706, u"O Nome do Servidor não foi Encontrado ", true},
    {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, u"Erro na Conexão de Rede Local ", true},
    {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741,
     u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
     u"selecionada ou tente mais tarde.",
     false},
    {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, u"Usuário Já Existente no Interbase", false},
    {335544754, u"Erro Adicionando Usuário", false},
    {335544755, u"Erro Modificando dados do Usuário", false},
    {335544756, u"Erro deletando Usuário do Servidor Interbase", false},
};

/// One row of a message table: the first row whose test holds gives the message.
struct Regra {
    // Receives the raw, untranslated message; order in the list matters because primeiraRegra
    // stops at the first test that holds.
    std::function<bool(const QString &)> teste;
    TextoDe texto;
    CaixaErro caixa;
    // Only the "UNABLE TO COMPLETE" rules set this; every other rule leaves it false.
    bool reconecta = false;
};

// Each helper converts its pattern to QString once, when the rule list is built, and captures it
// by value, so later tests do no conversion.
std::function<bool(const QString &)> igual(const char16_t *padrao)
{
    return [p = QString::fromUtf16(padrao)](const QString &m) { return m == p; };
}

std::function<bool(const QString &)> contem(const char16_t *padrao)
{
    return [p = QString::fromUtf16(padrao)](const QString &m) { return m.contains(p); };
}

std::function<bool(const QString &)> contemMaiusculo(const char16_t *padrao)
{
    // Only the message is upper-cased, so the pattern must already be written in capitals to ever
    // match.
    return [p = QString::fromUtf16(padrao)](const QString &m) { return MaiusculasAscii(m).contains(p); };
}

TextoDe fixo(const char16_t *texto)
{
    return [t = QString::fromUtf16(texto)](const QString &) { return t; };
}

TextoDe fixoMaisMensagem(const char16_t *texto)
{
    return [t = QString::fromUtf16(texto)](const QString &m) { return t + m; };
}

const QString atualizeEstrutura = QStringLiteral(u"Atualize a estrutura dos arquivos!!!");
const QString comoAtualizar =
    QStringLiteral(u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString falhaConexao = QStringLiteral(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

/// The field name between "Field '" and the next single quote.
QString campoEntreAspas(const QString &m)
{
    // Pos and Copy count from 1. For "Table1: Field 'Nome' not found", Pos gives 9 and inicio is
    // 16, the 'N' just past the quote; resto is "Nome' not found", and the closing quote at 5
    // keeps 4 characters, "Nome".
    const int inicio = Pos(QStringLiteral("Field '"), m) + 7;
    const QString resto = Copy(m, inicio, m.size());
    return Copy(resto, 1, Pos(QStringLiteral("'"), resto) - 1);
}

QString campoNaoEncontrado(const QString &m)
{
    // Keeps everything up to two characters before "Field". In "Table1: Field 'Nome' not found",
    // Pos is 9, so 6 characters give "Table1", dropping the ": ".
    const QString dataset = Copy(m, 1, Pos(QStringLiteral("Field"), m) - 3);
    return QStringLiteral(u"O Campo \"") + campoEntreAspas(m) + QStringLiteral(u"\" não foi encontrado na tabela ")
        + dataset + QStringLiteral("!! ") + "\r" + atualizeEstrutura + "\r" + comoAtualizar + "\r\r"
        + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das "
                         u"tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString tipoModificado(const QString &m)
{
    return QStringLiteral(u"O Tipo do Campo \"") + campoEntreAspas(m) + QStringLiteral(u"\" foi modificado !!  ")
        + "\r" + atualizeEstrutura + "\r"
        + QStringLiteral(u"Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                         u"\"Correção da Estrutura\"!!!")
        + "\r\r"
        + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
                         u"internet no site.");
}

const QString valorInvalido = QStringLiteral(u"não é um valor válido para o campo");
const QString faixaPermitida = QStringLiteral(u"A faixa permitida é de");

/// The value and range of a field that refused a value, from
/// "<value> não é um valor válido para o campo '<field>'. A faixa permitida é de <low> a <high>".
QString faixaInvalida(const QString &m)
{
    const qsizetype a = m.indexOf(valorInvalido);
    const qsizetype inicioCampo = a + valorInvalido.size();
    const qsizetype b = m.indexOf(faixaPermitida, inicioCampo);
    // Without the range sentence, the field runs to the end of the message, and the minimum and
    // maximum both come out empty, because the search for " a " then starts at the end.
    const qsizetype fimCampo = b < 0 ? m.size() : b;
    const qsizetype inicioFaixa = b < 0 ? m.size() : b + faixaPermitida.size();
    const qsizetype t = m.indexOf(QStringLiteral(" a "), inicioFaixa);
    // Worked case: "150 não é um valor válido para o campo 'PercConsumo'. A faixa permitida é de 0
    // a 100" gives valor "150", campo "'PercConsumo'." (cut to "PercConsumo", then renamed),
    // minimo "0" and maximo "100".
    const QString valor = m.left(a).trimmed();
    // The field comes quoted and closes the sentence: '<field>'.
    QString campo = m.mid(inicioCampo, fimCampo - inicioCampo).trimmed();
    // The full stop is dropped first, so that the quote test below sees the closing quote as the
    // last character.
    if (campo.endsWith(QLatin1Char('.')))
        campo.chop(1);
    if (campo.size() >= 2 && campo.startsWith(QLatin1Char('\'')) && campo.endsWith(QLatin1Char('\'')))
        campo = campo.mid(1, campo.size() - 2);
    const QString minimo = m.mid(inicioFaixa, (t < 0 ? m.size() : t) - inicioFaixa).trimmed();
    const QString maximo = t < 0 ? QString() : m.mid(t + 3).trimmed();
    // Only these two field names are replaced by readable labels; any other name is shown as it
    // came.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral(u"O Valor Informado de: <") + valor + QStringLiteral(u"%> é Inválido!!  O Valor do Campo  <")
        + campo + QStringLiteral(u">  deve estar entre  <") + minimo + QStringLiteral(u">  e  <") + maximo
        + QStringLiteral(u"%>");
}

const std::vector<Regra> &regrasBancoDados()
{
    // Order decides overlaps. The exact "Key violation" rule must come before the broader
    // "contains Key violation" one, or every key violation would get the Informacao box with the
    // raw text appended instead of the Aviso box.
    static const std::vector<Regra> regras = {
        {[](const QString &m) { return m.contains(QLatin1String("Field")) && MaiusculasAscii(m).contains(QLatin1String("NOT FOUND")); },
         campoNaoEncontrado, CaixaErro::Estrutura},
        {[](const QString &m) {
             // Both structural rules need "Field" in its original case, while the rest of the
             // phrase is tested upper-cased.
             return m.contains(QLatin1String("Field"))
                 && MaiusculasAscii(m).contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"));
         },
         tipoModificado, CaixaErro::Estrutura},
        {igual(u"Key violation"), fixo(u"Não foi possível inserir este Registro. Violação de Chave!!"), CaixaErro::Aviso},
        {igual(u"Master has detail records. Cannot delete or modify."),
         fixo(u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
              u"tente novamente..."),
         CaixaErro::Informacao},
        {contem(u"não é uma data"), fixo(u"Data inválida, favor redigitá-la."), CaixaErro::Informacao},
        {contem(u"must have a value"),
         [](const QString &m) {
             // Starts after the six characters of "Field " and stops one character before "must".
             // For "Field 'Nome' must have a value", Pos is 14, so 6 characters give "'Nome'",
             // quotes included.
             return QStringLiteral("O Campo ") + Copy(m, 7, Pos(QStringLiteral("must have a value"), m) - 8)
                 + QStringLiteral(" deve ser preenchido!!");
         },
         CaixaErro::Informacao},
        {contem(u"Record locked by another user"),
         fixo(u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
              u"tarde."),
         CaixaErro::Informacao},
        {igual(u"Record/Key deleted"), fixo(u"Este registro foi excluído por outro usuário!!"), CaixaErro::Informacao},
        {contem(u"Field value required"),
         [](const QString &m) {
             // Adding 7 skips "Field: " and its trailing space, so the name runs from there to the
             // end of the message.
             return QStringLiteral("O Campo ") + Copy(m, Pos(QStringLiteral("Field:"), m) + 7, m.size())
                 + QStringLiteral(" deve ser preenchido!!");
         },
         CaixaErro::Informacao},
        {igual(u"Cannot perform this operation on a closed dataset"),
         fixo(u"Um Arquivo utilizado por esta janela não está Aberto!!"), CaixaErro::Informacao},
        {contem(u"There is no default printer currently selected"),
         fixo(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."), CaixaErro::Informacao},
        {contem(u"Table does not exist"),
         [](const QString &m) {
             // Adding 6 skips "File: ", leaving the file name to the end of the message.
             return QStringLiteral(u"O Arquivo não existe. -> ") + Copy(m, Pos(QStringLiteral("File:"), m) + 6, m.size());
         },
         CaixaErro::Informacao},
        {contem(u"Dataset not in edit or insert mode"), fixo(u"O Arquivo não está em modo edição ou inserção!!"),
         CaixaErro::Informacao},
        {contem(u"Cannot focus a disable"), fixo(u"Não é possível focar uma janela invisível ou inexistente!!"),
         CaixaErro::Informacao},
        {contem(u"empty dataset"), fixo(u"Operação inválida em uma tabela vazia!!"), CaixaErro::Informacao},
        {contem(u"Circular datalinks are not"), fixo(u"Ocorreu um Circular Datalink!!"), CaixaErro::Informacao},
        {contem(u"não é um número válido"), fixo(u"Número inválido favor redigitá-lo!"), CaixaErro::Informacao},
        {contem(u"Key violation"), fixoMaisMensagem(u"Violação de chave primária! Código já existe! Verifique! \r"),
         CaixaErro::Informacao},
        {contem(u"Invalid input value."),
         fixo(u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"),
         CaixaErro::Informacao},
        {[](const QString &m) { return m.contains(valorInvalido); }, faixaInvalida, CaixaErro::Informacao},
        {contemMaiusculo(u"UNABLE TO COMPLETE"), [](const QString &m) { return falhaConexao + m; },
         CaixaErro::Informacao, true},
        {[](const QString &m) { return !m.isEmpty(); }, [](const QString &m) { return m; }, CaixaErro::Informacao},
    };
    // The last rule catches any non-empty message and shows it unchanged, so only an empty message
    // falls through to nullopt and shows no box.
    return regras;
}

/// The text of `m` from `inicio` (1-based) up to the next line feed.
QString ateQuebraDeLinha(const QString &m, int inicio, int maximo)
{
    // A Pos result of 0 means no line feed, and the text is then capped at maximo alone; otherwise
    // it stops just before the line feed and is still capped at maximo.
    const QString resto = Copy(m, inicio, m.size());
    const int lf = Pos(QStringLiteral("\n"), resto);
    return lf == 0 ? Copy(resto, 1, maximo) : Copy(resto, 1, std::min(lf - 1, maximo));
}

// The driver's message names the table on the line after "Table unknown" and
// the column on the line after "Column unknown"; both are read from there.
const std::vector<Regra> &regrasOutras()
{
    // Unlike the dataset list, the last rule here always holds, so an Outra error always yields a
    // message, even one that is empty.
    static const std::vector<Regra> regras = {
        {contemMaiusculo(u"TABLE UNKNOWN"),
         [](const QString &m) {
             // The offset of 14 passes the 13 characters of "TABLE UNKNOWN" plus the one that
             // follows them, where the name's line starts.
             const QString nome = ateQuebraDeLinha(m, Pos(QStringLiteral("TABLE UNKNOWN"), MaiusculasAscii(m)) + 14, m.size());
             return QStringLiteral(u"A Tabela \"") + nome + QStringLiteral(u"\" não foi encontrada no banco de dados !! ")
                 + "\r" + atualizeEstrutura + "\r" + comoAtualizar + "\r\r"
                 + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das "
                                  u"tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ");
         },
         CaixaErro::Estrutura},
        {contemMaiusculo(u"COLUMN UNKNOWN"),
         [](const QString &m) {
             // The offset of 8 passes "UNKNOWN" and the character after it. The first "UNKNOWN" is
             // searched for, which is safe because a message that also says "TABLE UNKNOWN" has
             // already been taken by the rule above.
             const QString nome = ateQuebraDeLinha(m, Pos(QStringLiteral("UNKNOWN"), MaiusculasAscii(m)) + 8, 19999);
             return QStringLiteral(u"O Campo \"") + nome + QStringLiteral(u"\" não foi encontrado na tabela !! ") + "\r"
                 + atualizeEstrutura + "\r" + comoAtualizar + "\r\r"
                 + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das "
                                  u"tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou "
                                  u"pelo site.");
         },
         CaixaErro::Estrutura},
        {contemMaiusculo(u"UNABLE TO COMPLETE"), [](const QString &m) { return falhaConexao + m; },
         CaixaErro::Informacao, true},
        {[](const QString &) { return true; }, fixoMaisMensagem(u"O seguinte erro ocorreu...\rErro:"),
         CaixaErro::Informacao},
    };
    return regras;
}

std::optional<MensagemErro> primeiraRegra(const std::vector<Regra> &regras, const QString &mensagem)
{
    for (const Regra &regra : regras) {
        // The box, the text and the reconnect flag all come from the same row; the text lambda
        // runs only for the row that matched.
        if (regra.teste(mensagem))
            return MensagemErro{regra.caixa, regra.texto(mensagem), regra.reconecta};
    }
    return std::nullopt;
}

std::optional<MensagemErro> porCodigo(long codigo, const QString &mensagem)
{
    // A linear scan of the array; a code not listed, including the default 0, gives nullopt and
    // therefore no box.
    for (const RegraCodigo &regra : regrasCodigo) {
        if (regra.codigo == codigo) {
            const QString texto = QString::fromUtf16(regra.texto);
            // A code-based message never asks for reconnection, even for the connection codes.
            return MensagemErro{CaixaErro::Informacao, regra.anexaMensagem ? texto + mensagem : texto, false};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<MensagemErro> TraduzExcecao(ClasseErro classe, const QString &mensagem, long codigoFirebird)
{
    switch (classe) {
    case ClasseErro::InterBase:
        // Only this class reads the code; the other classes ignore codigoFirebird.
        return porCodigo(codigoFirebird, mensagem);
    case ClasseErro::BancoDados:
        return primeiraRegra(regrasBancoDados(), mensagem);
    case ClasseErro::Conversao:
        // A conversion error always yields a box, whatever its message, even an empty one.
        return MensagemErro{CaixaErro::Informacao,
                            QStringLiteral(u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                                           u"da faixa permitida! O seguinte Erro Ocorreu:")
                                + mensagem,
                            false};
    case ClasseErro::Outra:
        return primeiraRegra(regrasOutras(), mensagem);
    }
    // Reached only by a ClasseErro value outside the four cases.
    return std::nullopt;
}

void MostraMensagemErro(const MensagemErro &mensagem)
{
    const QString atencao = QStringLiteral(u"Atenção");
    auto &interacao = ui::Interaction::current();
    switch (mensagem.caixa) {
    case CaixaErro::Informacao:
        interacao.message(ui::MessageKind::Information, atencao, mensagem.texto);
        break;
    case CaixaErro::Aviso:
        interacao.message(ui::MessageKind::Warning, atencao, mensagem.texto);
        break;
    case CaixaErro::Estrutura:
        // A structural error keeps the information icon but gets its own title.
        interacao.message(ui::MessageKind::Information, QStringLiteral("ERRO DE ESTRUTURA"), mensagem.texto);
        break;
    case CaixaErro::Erro:
        // The only box with the error icon; no rule in this file chooses it.
        interacao.message(ui::MessageKind::Error, QStringLiteral("Erro"), mensagem.texto);
        break;
    }
}
