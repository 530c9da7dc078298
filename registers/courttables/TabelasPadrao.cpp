/*
 * Holds the built-in rows of the three court tables that can be generated when missing, and writes
 * them out as a data packet. LinhasPadrao picks the rows by comparing file names.
 * PacoteTabelaPadrao loads the rows into a two-column in-memory DataSet, serialises it to XML and
 * replaces each non-ASCII byte with a numeric character reference. EscreveTabelaPadrao saves that
 * packet through QSaveFile.
 */
#include "registers/courttables/TabelasPadrao.h"

#include "platform/data/DataSet.h"
#include "platform/text/Win1252.h"

#include <QSaveFile>

namespace {

// Rows are written in this order, and the codes are kept as text.
const std::vector<LinhaPadrao> receitaExtra{
    {QStringLiteral("10000014"), QStringLiteral("Consignações")},
    {QStringLiteral("10000015"), QStringLiteral("Débitos de Tesouraria")},
    {QStringLiteral("10000016"), QStringLiteral("Depósitos")},
    {QStringLiteral("10000017"), QStringLiteral("Outras Operações")},
};

const std::vector<LinhaPadrao> despesaExtra{
    {QStringLiteral("20000010"), QStringLiteral("Restos a Pagar")},
    {QStringLiteral("20000011"), QStringLiteral("Serviços da Dívida")},
    {QStringLiteral("20000012"), QStringLiteral("Débitos de Tesouraria")},
    {QStringLiteral("20000017"), QStringLiteral("Consignações")},
    {QStringLiteral("20000018"), QStringLiteral("Depósitos")},
    {QStringLiteral("20000019"), QStringLiteral("Outras Operações")},
};

const std::vector<LinhaPadrao> objetivoMilenio{
    {QStringLiteral("1"), QStringLiteral("Acabar com a Fome e a Miséria")},
    {QStringLiteral("2"), QStringLiteral("Educação Básica de Qualidade para todos")},
    {QStringLiteral("3"), QStringLiteral("Igualdade entre Sexos e Valorização da Mulher")},
    {QStringLiteral("4"), QStringLiteral("Reduzir a Mortalidade Infantil")},
    {QStringLiteral("5"), QStringLiteral("Melhorar a Saúde das Gestantes")},
    {QStringLiteral("6"), QStringLiteral("Combater a Aids, a Malária e outras doenças")},
    {QStringLiteral("7"), QStringLiteral("Qualidade de Vida e Respeito ao Meio Ambiente")},
    {QStringLiteral("8"), QStringLiteral("Todo Mundo trabalhando pelo Desenvolvimento")},
    {QStringLiteral("9"), QStringLiteral("Outros Objetivos")},
};

/// The writer's raw Windows-1252 bytes with each byte above 127 turned into
/// the reference of its character; the markup itself is ASCII.
QByteArray comReferencias(const QByteArray &bruto)
{
    QByteArray saida;
    // Each byte above 127 grows into a reference of several bytes, so the 64 spare bytes cover
    // only a few of them before the array grows again.
    saida.reserve(bruto.size() + 64);
    for (const char byte : bruto) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            saida.append(byte);
            continue;
        }
        // Decoding the single byte gives one UTF-16 unit, and its code point becomes the decimal
        // reference; for example byte 0xE7 (ç) becomes "&#231;".
        const QString caractere = text::decodeWin1252(QByteArrayView(&byte, 1));
        saida.append("&#" + QByteArray::number(caractere.at(0).unicode()) + ';');
    }
    return saida;
}

} // namespace

const std::vector<LinhaPadrao> &LinhasPadrao(const TabelaTCE &tabela)
{
    // Static, so the returned reference stays valid for tables without default rows.
    static const std::vector<LinhaPadrao> nenhuma;
    // Tables are matched by file name only, so any TabelaTCE that carries the same file name gets
    // these rows.
    if (tabela.arquivo == tabelas_tce::ReceitaExtra.arquivo)
        return receitaExtra;
    if (tabela.arquivo == tabelas_tce::DespesaExtra.arquivo)
        return despesaExtra;
    if (tabela.arquivo == tabelas_tce::ObjetivoMilenio.arquivo)
        return objetivoMilenio;
    return nenhuma;
}

QByteArray PacoteTabelaPadrao(const TabelaTCE &tabela)
{
    data::DataSet padrao;
    // Both columns are fixed text of 256, whatever the table's own column list says.
    padrao.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::FixedChar, 256));
    padrao.addField(data::FieldDef(QStringLiteral("DESCRICAO"), data::FieldType::FixedChar, 256));
    padrao.createDataSet();
    padrao.setLogChanges(false);
    // A table without default rows yields a packet with the two columns and no rows.
    for (const auto &[codigo, descricao] : LinhasPadrao(tabela))
        padrao.appendRecord({fb::Value(codigo), fb::Value(descricao)});
    // The conversion runs after toXml and works byte by byte, so it relies on the markup being
    // ASCII and the text being Windows-1252 bytes.
    return comReferencias(padrao.toXml());
}

void EscreveTabelaPadrao(const TabelaTCE &tabela, const QString &caminho)
{
    QSaveFile arquivo(caminho);
    // The checks short-circuit: a failed open skips the write, and a failed write skips the
    // commit. An uncommitted QSaveFile discards its temporary file when it is destroyed, and
    // errorString reports the step that failed.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(PacoteTabelaPadrao(tabela)) < 0 || !arquivo.commit())
        throw data::DatabaseError(QStringLiteral("Cannot create file \"%1\". %2").arg(caminho, arquivo.errorString()));
}
