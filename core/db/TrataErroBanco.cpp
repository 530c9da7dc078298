/*
 * Turns a database error's text into message boxes by running it through a fixed table of rules,
 * each tested on the text as given and on an ASCII upper-cased copy. Two rules also read the
 * accounting database through a connection opened and closed just for that look-up;
 * consultaPrivada turns any failure there into no answer, so the rule simply does not match.
 * TrataErroBanco tries every rule in table order, so one error can show several boxes, and falls
 * back to a general box when none matched.
 */
#include "core/db/TrataErroBanco.h"

#include "core/config/CredenciaisBanco.h"
#include "core/config/TempoConexaoBanco.h"
#include "core/errors/Aplicacao.h"
#include "core/errors/CodigosSaida.h"
#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "core/helpers/TextoDelphi.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Interaction.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Heading of most boxes; the messages use carriage returns as line breaks.
const QString atencao = QStringLiteral(u"Atenção!!! \r\r");

/// A short-lived connection to the year's accounting database, as the
/// database test builds it.
fb::Connection conexaoPrivada()
{
    // The year comes from the Ano key of section KOVA in the product's ini file; the folder is
    // that of path code "B" as it stands, and no character set is given.
    const ini::IniFile ini(ArquivoIniProduto());
    const QString arquivo = QStringLiteral("KOVA") + ini.readString(QStringLiteral("KOVA"), QStringLiteral("Ano"))
        + QStringLiteral(".FDB");
    return fb::Connection(fb::ConnectionOptions()
                              .setDatabase(localizaArquivo(CaminhoSistema(QStringLiteral("B")), arquivo))
                              .setCredentials(CredenciaisBanco())
                              .setConnectTimeout(TempoConexaoBanco()));
}

/// The trimmed text of the first column named `coluna` of the first row.
QString valorDe(fb::Connection &conexao, const QString &sql, const QString &coluna)
{
    fb::Statement consulta(conexao, nullptr, sql);
    consulta.execute();
    // Only the first row is read; no row and no such column both give an empty string, just as an
    // empty value does.
    if (!consulta.fetch())
        return QString();
    const auto &colunas = consulta.columns();
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        // Columns are matched by alias, ignoring case; the first match wins.
        if (colunas[i].alias.compare(coluna, Qt::CaseInsensitive) == 0) {
            const QString valor = consulta.value(int(i)).toString().trimmed();
            consulta.close();
            return valor;
        }
    }
    consulta.close();
    return QString();
}

/// Runs a look-up on the private connection; any failure counts as no answer.
template <typename Consulta>
auto consultaPrivada(Consulta consulta) -> std::optional<decltype(consulta(std::declval<fb::Connection &>()))>
{
    // The connection is opened inside the try, so a database that cannot be reached is caught like
    // a failed query.
    try {
        fb::Connection conexao = conexaoPrivada();
        auto resposta = consulta(conexao);
        conexao.close();
        return resposta;
    } catch (...) {
        return std::nullopt;
    }
}

void mostraCaixa(ui::MessageKind tipo, const QString &texto)
{
    // The title follows the kind: "Erro" for an error box, the warning title for any other.
    ui::Interaction::current().message(tipo, tipo == ui::MessageKind::Error ? QStringLiteral("Erro")
                                                                            : QStringLiteral(u"Atenção"),
                                       texto);
}

/// Whether the product's settings leave the discount's detail uncontrolled ("N").
bool detalheSemControle(fb::Connection &conexao)
{
    const QString sql =
        QStringLiteral("SELECT A.* FROM CONFIG_KOVA A WHERE A.modulo = 'CONTAS' AND A.parametro = '%1' ");
    const QString detalhe = valorDe(conexao, sql.arg(QLatin1String("RECEITA_DETALHE")), QStringLiteral("VALOR"));
    const QString desconto = valorDe(conexao, sql.arg(QLatin1String("CTA_PAG_DESCO")), QStringLiteral("VALOR"));
    // Either parameter set to "N" is enough; a parameter with no row reads as empty and does not
    // count.
    return detalhe == QLatin1String("N") || desconto == QLatin1String("N");
}

QString bloqueio(fb::Connection &conexao, const QString &erro)
{
    fb::Statement consulta(conexao, nullptr, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    consulta.execute();
    QString texto = erro;
    // The lock text is built only when the first CADCLI row's BLOQBANCO is "S"; otherwise the
    // error comes back unchanged and the box shows it as it is.
    if (consulta.fetch() && consulta.value(0).toString() == QLatin1String("S")) {
        texto = atencao
            + QStringLiteral(u"Operação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
                             u"será cancelada.\r\rUsuário responsável pelo bloqueio: ")
            + consulta.value(1).toString() + QStringLiteral("\r") + QStringLiteral(u"Mensagem do usuário: ")
            + consulta.value(2).toString() + QStringLiteral("\r\rErro:") + erro;
    }
    consulta.close();
    return texto;
}

} // namespace

QString ExtraiNomeEntreAspas(const QString &erro, int posicao)
{
    // Copy and Pos count from 1, and Pos gives 0 when absent. For erro `FK_X" on T` and posicao 1:
    // resto is the whole text, aspas is 5, and the result is a line feed followed by `FK_X"`,
    // quote included.
    const QString resto = Copy(erro, posicao, int(erro.size()));
    const int aspas = Pos(QStringLiteral("\""), resto);
    return QStringLiteral("\n") + (aspas == 0 ? resto : Copy(resto, 1, aspas));
}

namespace {

/// One test of the translator: the text it shows for an error (nothing when
/// it does not match), in which box, and what goes with it.
struct Regra {
    // Called with the original text and its upper-cased copy; nullopt means the rule does not
    // match.
    std::function<std::optional<QString>(const QString &erro, const QString &u)> texto;
    ui::MessageKind tipo;
    bool processaMensagens; ///< repaint the screen before the box
    bool encerra;           ///< ask the application to end after it
};

bool contemTodos(const QString &u, std::initializer_list<const char *> partes)
{
    // An empty list counts as contained.
    return std::all_of(partes.begin(), partes.end(), [&](const char *p) { return u.contains(QLatin1String(p)); });
}

/// `texto` when `u` holds `padrao`, followed by the error's own words from there.
std::optional<QString> comNome(const QString &u, const QString &erro, const char *padrao, const QString &texto)
{
    // The position is found in the upper-cased copy and used in erro, which relies on the copy
    // keeping every character where it was.
    const int p = Pos(QLatin1String(padrao), u);
    return p ? std::optional(texto + ExtraiNomeEntreAspas(erro, p)) : std::nullopt;
}

const std::vector<Regra> &regras()
{
    // Built once, on the first call. Order matters: every rule is tried and the matching ones show
    // their boxes in this order, so an error naming both an FK_ constraint and a UNIQUE INDEX
    // shows two.
    static const std::vector<Regra> lista = {
        {[](const QString &erro, const QString &u) -> std::optional<QString> {
             // All four names must appear and the settings must leave the detail uncontrolled; a
             // failed look-up gives nullopt, which is not equal to true, so the rule is skipped.
             if (!contemTodos(u, {"UNQ1_DESCON_DETALHE", "_RECEIT_DESCON_DETALHE", "_DESCSUB", "_SUBORD"})
                 || consultaPrivada(detalheSemControle) != true)
                 return std::nullopt;
             return QStringLiteral(u"Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                                   u"Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                                   u"desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe "
                                   u"Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\r"
                                   u"OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente "
                                   u"possuir data de encerramento. \r\rDescrição do problema: \r")
                 + erro;
         },
         ui::MessageKind::Warning, false, false},
        {[](const QString &erro, const QString &u) -> std::optional<QString> {
             if (!u.contains(QLatin1String("DEADLOCK")))
                 return std::nullopt;
             return QStringLiteral(u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                                   u"persistir o problema entre em contato com seu representante ou suporte técnico, "
                                   u"informando o problema abaixo.\r\rDescrição do problema: \r")
                 + erro;
         },
         ui::MessageKind::Warning, true, true},
        {[](const QString &erro, const QString &u) {
             return comNome(u, erro, "VALOR_MENOR_ANULADO",
                            atencao
                                + QStringLiteral(u"Erro de checagem! Com essa alteração o valor poderá ficar negativo "
                                                 u"devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                                 u"Checagem:"));
         },
         ui::MessageKind::Error, true, false},
        {[](const QString &erro, const QString &u) {
             return comNome(u, erro, "FK_",
                            atencao
                                + QStringLiteral(u"Existem Registros que dependem do Registro que você está tentando "
                                                 u"alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                                                 u"chave estrangeira:"));
         },
         ui::MessageKind::Error, true, false},
        {[](const QString &, const QString &u) -> std::optional<QString> {
             // This rule and the unknown-column one append the upper-cased text, not the error as
             // written.
             if (!u.contains(QLatin1String("UNIQUE INDEX")) && !u.contains(QLatin1String("PK_")))
                 return std::nullopt;
             return atencao
                 + QStringLiteral(u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r")
                 + u;
         },
         ui::MessageKind::Error, true, false},
        {[](const QString &, const QString &u) -> std::optional<QString> {
             if (!u.contains(QLatin1String("MUST HAVE A VALUE")))
                 return std::nullopt;
             return atencao + QStringLiteral(u"Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
         },
         ui::MessageKind::Error, true, false},
        {[](const QString &, const QString &u) -> std::optional<QString> {
             if (!u.contains(QLatin1String("COLUMN UNKNOWN")))
                 return std::nullopt;
             return atencao
                 + QStringLiteral(u"Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                                  u"TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\r"
                                  u"Erro Campo Não Encontrado:")
                 + u;
         },
         ui::MessageKind::Error, true, false},
        // Upper-casing leaves accented letters as they are, hence "ç", "ã", "ó".
        {[](const QString &erro, const QString &u) -> std::optional<QString> {
             if (!u.contains(QStringLiteral(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
                 && !u.contains(QStringLiteral(u"FALHA CATASTRóFICA")))
                 return std::nullopt;
             // A failed look-up makes the rule unmatched, so the general box may show in its
             // place; when the database is not locked the raw error is shown.
             return consultaPrivada([&](fb::Connection &c) { return bloqueio(c, erro); });
         },
         ui::MessageKind::Error, true, false},
    };
    return lista;
}

} // namespace

bool TrataErroBanco(const QString &erro)
{
    // Computed once and handed to every rule.
    const QString u = MaiusculasAscii(erro);
    bool mostrou = false;
    for (const Regra &regra : regras()) {
        const std::optional<QString> texto = regra.texto(erro, u);
        if (!texto)
            continue;
        if (regra.processaMensagens)
            ProcessaMensagens();
        mostraCaixa(regra.tipo, *texto);
        mostrou = true;
        // Ending is only asked for: the loop goes on, and any later rule that matches still shows
        // its box.
        if (regra.encerra)
            PedeTerminoAplicacao(CodigoSaida::Erro);
    }
    // The fallback always repaints first and shows an error box with the raw text.
    if (!mostrou) {
        ProcessaMensagens();
        mostraCaixa(ui::MessageKind::Error, QStringLiteral("Ocorreram Problemas...\r") + erro);
    }
    // True whether a rule matched or only the general box was shown.
    return true;
}
