/*
 * Turns a database error text into message boxes for the user. TrataErroBanco upper-cases the text
 * once and tests it against a fixed series of patterns in order. Every pattern that matches shows
 * its own box, so one error can raise several, and a generic box follows only when none matched.
 * Two cases first ask the year's accounting database for more facts over a short-lived connection
 * from conexaoPrivada, wrapped by consultaPrivada so that a failed look-up only drops that case's
 * special message.
 */
#include "core/TrataErroBanco.h"

#include "core/Aplicacao.h"
#include "core/CaminhoSistema.h"
#include "core/Configuracao.h"
#include "core/TextoDelphi.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Interaction.h"

#include <optional>
#include <utility>

namespace {

const QString atencao = QStringLiteral(u"Atenção!!! \r\r");

/// A short-lived connection to the year's accounting database, as the
/// database test builds it.
fb::Connection conexaoPrivada()
{
    // The file name comes from the Ano key of the [KOVA] section: Ano=2019 gives KOVA2019.FDB,
    // which localizaArquivo then looks up under the path CaminhoSistema returns for "B".
    const ini::IniFile ini(ArquivoIniProduto());
    const QString arquivo = QStringLiteral("KOVA") + ini.readString(QStringLiteral("KOVA"), QStringLiteral("Ano"))
        + QStringLiteral(".FDB");
    return fb::Connection(fb::ConnectionOptions().setDatabase(localizaArquivo(CaminhoSistema(QStringLiteral("B")), arquivo)));
}

/// The trimmed text of the first column named `coluna` of the first row.
QString valorDe(fb::Connection &conexao, const QString &sql, const QString &coluna)
{
    fb::Statement consulta(conexao, nullptr, sql);
    consulta.execute();
    // No row gives an empty string, and so does a row without the column, so callers cannot tell
    // the two apart.
    if (!consulta.fetch())
        return QString();
    const auto &colunas = consulta.columns();
    for (std::size_t i = 0; i < colunas.size(); ++i) {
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
    // The connection lives only for this one call. An exception from opening it or from the
    // look-up becomes nullopt, so callers treat an unreachable database like a missing answer.
    try {
        fb::Connection conexao = conexaoPrivada();
        auto resposta = consulta(conexao);
        conexao.close();
        return resposta;
    } catch (...) {
        return std::nullopt;
    }
}

void caixa(ui::MessageKind tipo, const QString &texto)
{
    // Pending events are processed before the box appears. The title is "Erro" for errors and
    // "Atenção" for every other kind.
    ProcessaMensagens();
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
    // Either parameter being exactly "N" is enough. A missing row yields an empty string, so it
    // counts as controlled.
    return detalhe == QLatin1String("N") || desconto == QLatin1String("N");
}

QString bloqueio(fb::Connection &conexao, const QString &erro)
{
    fb::Statement consulta(conexao, nullptr, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    consulta.execute();
    QString texto = erro;
    // Only the first CADCLI row is read. When BLOQBANCO is "S", the text names the locking user
    // (BLOQNOME) and their note (BLOQMSG) ahead of the error. Otherwise the original error comes
    // back unchanged.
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
    // Takes the text from posicao to its end and cuts it at the first double quote. Pos gives 0
    // when there is no quote, and then the whole remainder is kept. The leading newline puts the
    // name on its own line.
    const QString resto = Copy(erro, posicao, int(erro.size()));
    const int aspas = Pos(QStringLiteral("\""), resto);
    return QStringLiteral("\n") + (aspas == 0 ? resto : Copy(resto, 1, aspas));
}

bool TrataErroBanco(const QString &erro)
{
    // Every test runs on u, so the patterns are written in upper case. Later checks still run
    // after an earlier match. The result is true on every path, because the fallback box also sets
    // mostrou.
    const QString u = MaiusculasAscii(erro);
    bool mostrou = false;
    const auto mostra = [&](ui::MessageKind tipo, const QString &texto) {
        caixa(tipo, texto);
        mostrou = true;
    };

    if (u.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && u.contains(QLatin1String("_RECEIT_DESCON_DETALHE"))
        && u.contains(QLatin1String("_DESCSUB")) && u.contains(QLatin1String("_SUBORD"))) {
        // Comparing the optional with true treats a failed look-up and a false answer alike:
        // neither shows this message. This box is raised directly rather than through caixa.
        if (consultaPrivada(detalheSemControle) == true) {
            ui::Interaction::current().message(
                ui::MessageKind::Warning, QStringLiteral(u"Atenção"),
                QStringLiteral(u"Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                               u"Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                               u"pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta "
                               u"Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre "
                               u"independente do Detalhamento da Conta Corrente possuir data de encerramento. \r\r"
                               u"Descrição do problema: \r")
                    + erro);
            mostrou = true;
        }
    }
    if (u.contains(QLatin1String("DEADLOCK"))) {
        mostra(ui::MessageKind::Warning,
               QStringLiteral(u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                              u"problema entre em contato com seu representante ou suporte técnico, informando o "
                              u"problema abaixo.\r\rDescrição do problema: \r")
                   + erro);
        // Termination is only requested. The remaining patterns are still checked, so other boxes
        // can follow the deadlock one.
        PedeTerminoAplicacao();
    }
    if (const int p = Pos(QStringLiteral("VALOR_MENOR_ANULADO"), u))
        mostra(ui::MessageKind::Error,
               atencao
                   + QStringLiteral(u"Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                                    u"existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
                   + ExtraiNomeEntreAspas(erro, p));
    if (const int p = Pos(QStringLiteral("FK_"), u))
        mostra(ui::MessageKind::Error,
               atencao
                   + QStringLiteral(u"Existem Registros que dependem do Registro que você está tentando alterar ou "
                                    u"excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
                   + ExtraiNomeEntreAspas(erro, p));
    // This box and the unknown-column one append the upper-cased u, not erro.
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_")))
        mostra(ui::MessageKind::Error,
               atencao + QStringLiteral(u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                        u"cancelada.\r")
                   + u);
    if (u.contains(QLatin1String("MUST HAVE A VALUE")))
        mostra(ui::MessageKind::Error,
               atencao + QStringLiteral(u"Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        mostra(ui::MessageKind::Error,
               atencao + QStringLiteral(u"Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização "
                                        u"do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                                        u"Anterior\r\rErro Campo Não Encontrado:")
                   + u);
    // The accented letters in these patterns stay lower case so that they match u, whose
    // upper-casing covers only ASCII letters.
    if (u.contains(QStringLiteral(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || u.contains(QStringLiteral(u"FALHA CATASTRóFICA"))) {
        // The text is shown only when the look-up succeeds. If the database cannot be reached,
        // this case shows nothing, and the generic box follows when nothing else matched.
        if (const auto texto = consultaPrivada([&](fb::Connection &c) { return bloqueio(c, erro); }))
            mostra(ui::MessageKind::Error, *texto);
    }
    if (!mostrou)
        mostra(ui::MessageKind::Error, QStringLiteral("Ocorreram Problemas...\r") + erro);
    return mostrou;
}
