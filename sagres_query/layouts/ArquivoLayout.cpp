/*
 * Reads, checks and writes report layouts stored as JSON definitions. LeLayout refuses oversized
 * input and streams from the older engine, parses the rest with report::DefinitionJson, then walks
 * every element and group through percorre. It throws ErroLayout when a field, group field or
 * sub-report source is missing from the given name set, or when an embedded image does not decode.
 * CamposDoLayout uses the same walk to collect those names, uppercased and qualified by source, so
 * its result has the same form as the set LeLayout checks against. LeArquivoLayout and
 * GravaArquivoLayout move the raw bytes to and from disk, and reading applies the same size limit.
 */
#include "sagres_query/layouts/ArquivoLayout.h"

#include "platform/report/DefinitionJson.h"
#include "platform/report/ReportError.h"
#include "sagres_query/layouts/ErroLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

/// The older engine's templates start with a binary or text form stream.
bool fluxoAntigo(const QByteArray &bytes)
{
    return bytes.startsWith("TPF0") || bytes.startsWith("object ") || bytes.startsWith("inherited ");
}

/// A field as the layout names it: qualified by the rows it is read from
/// (a side source or a sub-report's rows) when those are not the listing's own.
QString nomeCampo(const QString &fonte, const QString &campo)
{
    // Both parts are uppercased, so matching ignores case: source "itens" and field "valor" give
    // "ITENS.VALOR", and an empty source gives just "VALOR".
    return fonte.isEmpty() ? campo.toUpper() : fonte.toUpper() + u'.' + campo.toUpper();
}

/// Calls `visita(element, fonte)` for every element of the bands, those of
/// nested reports with the nested report's rows as their source; and
/// `grupo(group, fonte)` for every group.
template <typename Visita, typename Grupo>
void percorre(const report::Body &corpo, const QString &fonte, Visita &visita, Grupo &grupo)
{
    // Title, detail and summary come first, then each group's header and footer in group order, so
    // every group callback runs before any element of this body is visited.
    std::vector<const report::Band *> bandas{&corpo.title, &corpo.detail, &corpo.summary};
    for (const report::Group &g : corpo.groups) {
        grupo(g, fonte);
        bandas.push_back(&g.header);
        bandas.push_back(&g.footer);
    }
    for (const report::Band *banda : bandas)
        for (const report::Element &e : banda->elements) {
            // An element's own source replaces the inherited one only when it is non-empty.
            visita(e, e.source.isEmpty() ? fonte : e.source);
            // A nested body takes the sub-report's source, even an empty one, instead of the
            // enclosing source.
            if (e.kind == report::ElementKind::SubReport && e.subReport)
                percorre(e.subReport->body, e.subReport->source, visita, grupo);
        }
}

template <typename Visita, typename Grupo>
void percorre(const report::Definition &d, Visita &&visita, Grupo &&grupo)
{
    // Page header and footer elements are named by their own source alone, and a sub-report placed
    // there is not descended into.
    for (const report::Band *banda : {&d.pageHeader, &d.pageFooter})
        for (const report::Element &e : banda->elements)
            visita(e, e.source);
    // The main body starts with no source, so its fields are named unqualified.
    percorre(d.body, QString(), visita, grupo);
}

bool usaCampo(const report::Element &e)
{
    // An image counts as using a field only when it names one; an image with embedded bytes and no
    // field does not.
    return e.kind == report::ElementKind::Field || e.kind == report::ElementKind::Aggregate ||
           (e.kind == report::ElementKind::Image && !e.field.isEmpty());
}

void confereElemento(const report::Element &e, const QString &fonte, const QSet<QString> &campos,
                     const QString &origem)
{
    const QString onde = u"%1, elemento \"%2\""_s.arg(origem, e.name);
    // A sub-report passes only when the set holds its source followed by ".*", for example
    // "ITENS.*"; a sub-report element with no definition always fails.
    if (e.kind == report::ElementKind::SubReport && (!e.subReport || !campos.contains(nomeCampo(e.subReport->source, u"*"_s))))
        throw ErroLayout(onde + u": sub-relatório sobre dados que a listagem não tem"_s);
    if (usaCampo(e) && !campos.contains(nomeCampo(fonte, e.field)))
        throw ErroLayout(onde + u": o campo \"%1\" não existe na listagem"_s.arg(nomeCampo(fonte, e.field)));
    // Only embedded bytes are decoded, and an image without them is not checked here.
    if (e.kind == report::ElementKind::Image && !e.image.isEmpty() && QImage::fromData(e.image).isNull())
        throw ErroLayout(onde + u": a imagem embutida não é uma figura PNG ou JPEG válida"_s);
}

} // namespace

QSet<QString> CamposDoLayout(const report::Definition &definicao)
{
    // Gathers exactly the names that LeLayout's field, group and sub-report checks look up,
    // including SOURCE.* for each sub-report that has a definition.
    QSet<QString> campos;
    percorre(
        definicao,
        [&](const report::Element &e, const QString &fonte) {
            if (usaCampo(e))
                campos.insert(nomeCampo(fonte, e.field));
            if (e.kind == report::ElementKind::SubReport && e.subReport)
                campos.insert(nomeCampo(e.subReport->source, u"*"_s));
        },
        [&](const report::Group &g, const QString &fonte) { campos.insert(nomeCampo(fonte, g.field)); });
    return campos;
}

report::Definition LeLayout(const QByteArray &bytes, const QSet<QString> &campos, const QString &origem)
{
    // The size is tested before parsing, so an oversized input never reaches the JSON loader.
    if (bytes.size() > TamanhoMaximoLayout)
        throw ErroLayout(u"%1: o layout tem %2 bytes, acima do limite de %3"_s.arg(origem).arg(bytes.size()).arg(
            TamanhoMaximoLayout));
    // Tested before parsing, so such a file gets this instruction instead of a JSON parse error.
    if (fluxoAntigo(bytes))
        throw ErroLayout(u"%1: layout no formato do gerador antigo, que este sistema não lê. "
                         u"Recrie o layout pelo botão \"Incluir\"."_s.arg(origem));
    report::Definition definicao;
    try {
        // A load failure keeps its message but gains the origem prefix, like every other
        // ErroLayout raised here.
        definicao = report::DefinitionJson::load(bytes);
    } catch (const report::ReportError &erro) {
        throw ErroLayout(u"%1: %2"_s.arg(origem, erro.message()));
    }
    percorre(
        definicao, [&](const report::Element &e, const QString &fonte) { confereElemento(e, fonte, campos, origem); },
        [&](const report::Group &g, const QString &fonte) {
            // Group fields are qualified by the same inherited source as elements, so a group
            // inside a sub-report is looked up as SOURCE.FIELD.
            if (!campos.contains(nomeCampo(fonte, g.field)))
                throw ErroLayout(u"%1, grupo \"%2\": o campo \"%3\" não existe na listagem"_s.arg(origem, g.name, g.field));
        });
    return definicao;
}

QByteArray LeArquivoLayout(const QString &caminho)
{
    QFile arquivo(caminho);
    const QString nome = QFileInfo(caminho).fileName();
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroLayout(u"Não foi possível abrir o arquivo %1: %2"_s.arg(nome, arquivo.errorString()));
    // The size is read from the open file before readAll, so an oversized file is never loaded
    // into memory.
    if (arquivo.size() > TamanhoMaximoLayout)
        throw ErroLayout(u"%1: o layout tem %2 bytes, acima do limite de %3"_s.arg(nome).arg(arquivo.size()).arg(
            TamanhoMaximoLayout));
    return arquivo.readAll();
}

void GravaArquivoLayout(const QString &caminho, const QByteArray &bytes)
{
    QSaveFile arquivo(caminho);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure,
    // including a short write, leaves an existing layout untouched.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw ErroLayout(u"Não foi possível gravar o arquivo %1: %2"_s.arg(QFileInfo(caminho).fileName(),
                                                                           arquivo.errorString()));
}
