/*
 * Builds the two fixed definitions that configure the shared code-relating register: one for
 * resource sources and one for programmes. Each definition is built once, on its first call, by an
 * immediately invoked lambda into a function-local static, and is returned by reference. The data
 * module keeps only that reference, so the definition has to live as long as the module does, and
 * a static does. Two helpers shape the fields: chave makes the required key columns, and mostrado
 * makes the display-only columns.
 */
#include "registers/codelinks/DefinicaoRelacionaTCE.h"

#include "registers/courttables/TabelaTCE.h"
#include "registers/frame/AjudaCadastros.h"

using data::FieldDef;
using data::FieldType;
using data::ProviderFlags;

namespace {

// A required text field marked as key; these are the columns that identify a row of the updated
// table.
FieldDef chave(const char *nome, int tamanho)
{
    return FieldDef(QString::fromLatin1(nome), FieldType::String, tamanho).setRequired().setKey();
}

/// A joined or computed column: shown, never written.
FieldDef mostrado(const char *nome, int tamanho)
{
    return FieldDef(QString::fromLatin1(nome), FieldType::String, tamanho)
        .setReadOnly()
        .setProviderFlags(ProviderFlags::none());
}

} // namespace

const DefinicaoRelacionaTCE &DefinicaoFonte()
{
    // The static is initialised once, on the first call, and C++ makes that initialisation
    // thread-safe; every later call returns the same object.
    static const DefinicaoRelacionaTCE definicao = [] {
        DefinicaoRelacionaTCE d;
        d.nomeTela = QStringLiteral("TFrmRelacionarFonte");
        d.legenda = QStringLiteral(u"Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES");
        d.titulo = QStringLiteral(u"   Relação de Vinculos de Aplicação");
        // CODIGO joins group and code with a blank, e.g. "001" and "002" give "001 002". That is
        // 3+1+3 = 7 characters, which is why the field below is declared with width 7.
        d.sql = QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
                               "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE\n"
                               "FROM VINCODIGO V\n"
                               "ORDER BY V.VINGRUPO, V.VINCODIGO");
        d.tabelaAtualizada = QStringLiteral("VINCODIGO");
        // Of these fields only VINCODIGO_TCE is writable. Its width of 4 must agree with
        // larguraTCE below.
        d.campos = {chave("VINGRUPO", 3), chave("VINCODIGO", 3), mostrado("CODIGO", 7), mostrado("DESCRICAO", 40),
                    FieldDef(QStringLiteral("VINCODIGO_TCE"), FieldType::String, 4)};
        d.campoTCE = QStringLiteral("VINCODIGO_TCE");
        // With width 4, AceitaCodigo accepts "1234" and refuses "12345" with a message.
        d.larguraTCE = 4;
        // The court code comes first because the form highlights column 0 and the model checks
        // only column 0 edits.
        d.colunas = {QStringLiteral("VINCODIGO_TCE"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
        d.titulos = {QStringLiteral(" SAGRES "), QStringLiteral(u" Código"), QStringLiteral(u" Descrição")};
        d.campoCodigo = QStringLiteral("CODIGO");
        d.campoNome = QStringLiteral("DESCRICAO");
        d.tabela = &tabelas_tce::FonteRecurso;
        d.lista = QStringLiteral("01");
        d.tituloLista = QStringLiteral(u"01 - Relação de Vinculos de Aplicação");
        // Only this definition sets a help topic; the programme definition leaves it empty, so its
        // help button does nothing.
        d.ajuda = TopicoCadastro::FonteRecurso;
        return d;
    }();
    return definicao;
}

const DefinicaoRelacionaTCE &DefinicaoPrograma()
{
    static const DefinicaoRelacionaTCE definicao = [] {
        DefinicaoRelacionaTCE d;
        d.nomeTela = QStringLiteral("TFrmRelacionarPrograma");
        d.legenda = QStringLiteral(u"Informe o Objetivo do Milênio");
        d.titulo = QStringLiteral(u"   Relação de Programas do PPA");
        d.sql = QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, A.OBJ_MILENIO\n"
                               " FROM TABPROGRAMA A\n"
                               "ORDER BY A.PROGRAMA");
        d.tabelaAtualizada = QStringLiteral("TABPROGRAMA");
        // OBJ_MILENIO is an integer column, so larguraTCE stays 0 and AceitaCodigo accepts a code
        // of any length.
        d.campos = {chave("PROGRAMA", 4), FieldDef(QStringLiteral("NOME"), FieldType::String, 120).setReadOnly(),
                    FieldDef(QStringLiteral("OBJ_MILENIO"), FieldType::Integer)};
        d.campoTCE = QStringLiteral("OBJ_MILENIO");
        d.colunas = {QStringLiteral("OBJ_MILENIO"), QStringLiteral("PROGRAMA"), QStringLiteral("NOME")};
        d.titulos = {QStringLiteral(u" OBJ Milênio"), QStringLiteral(" Programa"),
                     QStringLiteral(u" Descrição do Programa")};
        d.campoCodigo = QStringLiteral("PROGRAMA");
        d.campoNome = QStringLiteral("NOME");
        d.tabela = &tabelas_tce::ObjetivoMilenio;
        d.lista = QStringLiteral("37");
        d.tituloLista = QStringLiteral(u"37 - Tipos de Objetivo do Milênio");
        return d;
    }();
    return definicao;
}
