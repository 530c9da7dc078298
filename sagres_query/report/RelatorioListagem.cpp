/*
 * Builds a listing's report definition from a kind and prepares a report over it. Definicao puts
 * together the header, detail and footer bands. colunas places caption and value elements side by
 * side, using widths from larguras: each column's measured minimum (minimo, from maiorValor and
 * the caption's words) plus a share of the leftover width by peso. Prepara attaches the listing's
 * dataset and, when the kind has one, the nested rows. It also adds hooks that fill composite
 * columns and the header labels from the entity row. The element names set here, such as Coluna0,
 * SubColuna0 and Nome_Entidade, are the names those hooks look up, so both sides must agree.
 */
#include "sagres_query/report/RelatorioListagem.h"

#include "platform/data/DataSet.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/FontFace.h"
#include "platform/report/Report.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

// A4 width of 210 mm less two 6.35 mm margins, which is 197.3 mm.
constexpr double larguraUtil = 210 - 2 * 6.35;
// Detail row height; values sit 0.5 down and are 1 shorter than this.
constexpr double alturaLinha = 4.5;
constexpr double folga = 0.5; // between two columns
// Bold 7.5-point captions; minimo measures caption words in this same font.
const Font fonteLegenda{u"DejaVu Sans"_s, 7.5, true};

Element elemento(ElementKind tipo, const QString &nome, double x, double y, double largura, double altura)
{
    Element e;
    e.kind = tipo;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.width = largura;
    e.height = altura;
    return e;
}

Element rotulo(const QString &nome, const QString &texto, double x, double y, double largura, double pontos = 8,
               bool negrito = false)
{
    // Height is half the point size, so an 8-point label is 4 tall and an 11-point one 5.5.
    Element e = elemento(ElementKind::Label, nome, x, y, largura, pontos * 0.5);
    e.text = texto;
    e.font = Font{u"DejaVu Sans"_s, pontos, negrito};
    return e;
}

Element linhaPontilhada(double y)
{
    Element e = elemento(ElementKind::Line, QString(), 0, y, larguraUtil, 0.5);
    e.lineStyle = LineStyle::Dotted;
    return e;
}

/// A column's share of the room left once every column has its minimum, in
/// characters: its field's width, and at least most of its caption's.
double peso(const TipoListagem &tipo, const QString &tabela, const ColunaRelatorio &coluna)
{
    // 11 stays for a column of zero or several fields; a single field that tipo.campo does not
    // find gets 10.
    double largura = 11;
    if (coluna.campos.size() == 1) {
        const data::FieldDef *campo = tipo.campo(coluna.campos.value(0), tabela);
        // Text widths are bounded: a 50-character field weighs 30 and a 2-character one weighs 6.
        if (campo && data::isTextType(campo->type))
            largura = qBound(6, campo->size, 30);
        else
            largura = campo && data::isDecimalType(campo->type) ? 16 : 10;
    }
    // For example, a 15-character caption weighs at least 13.5.
    return std::max(largura, coluna.legenda.size() * 0.9);
}

/// The display format of a column: its own, else money as "1.234,56".
QString formato(const TipoListagem &tipo, const QString &tabela, const ColunaRelatorio &coluna)
{
    // A format set on the column wins, and a composite column never gets the money default.
    if (!coluna.formato.isEmpty() || coluna.campos.size() != 1)
        return coluna.formato;
    const data::FieldDef *campo = tipo.campo(coluna.campos.value(0), tabela);
    return campo && data::isDecimalType(campo->type) ? u"#,0.00;-#,0.00"_s : QString();
}

/// The widest value of a column that must stay on one line: amounts,
/// numbers, dates and short codes; longer texts wrap.
QString maiorValor(const TipoListagem &tipo, const QString &tabela, const ColunaRelatorio &coluna)
{
    if (coluna.campos.size() > 1)
        return u"00/00/0000"_s; // a competence, day/month/year
    const data::FieldDef *campo = tipo.campo(coluna.campos.value(0), tabela);
    if (!campo)
        return QString();
    if (data::isDecimalType(campo->type) || data::isFloatType(campo->type))
        return u"-99.999.999,99"_s;
    if (data::isIntegerType(campo->type))
        return u"00000000"_s;
    if (data::isDateTimeType(campo->type))
        return u"00/00/0000"_s;
    // Text codes of up to 10 characters are measured as that many zeros; longer or other fields
    // give an empty string, leaving the caption's words as the minimum.
    return data::isTextType(campo->type) && campo->size <= 10 ? QString(campo->size, u'0') : QString();
}

double medida(const QString &texto, const Font &fonte)
{
    const FontFace &face = FontFace::of(fonte);
    return face.toMm(face.textWidth(texto), fonte.size);
}

/// The narrowest a column may be: its caption's longest word (captions
/// break between words only) and its widest one-line value, plus the gap.
double minimo(const TipoListagem &tipo, const QString &tabela, const ColunaRelatorio &coluna)
{
    // Values are measured in 8-point regular text and caption words in the caption font; the
    // widest of them sets the minimum.
    double largura = medida(maiorValor(tipo, tabela, coluna), Font{u"DejaVu Sans"_s, 8});
    for (const QString &palavra : coluna.legenda.split(u' ', Qt::SkipEmptyParts))
        largura = std::max(largura, medida(palavra, fonteLegenda));
    // folga is added here once, and colunas takes it off each element again, leaving a 0.5 gap
    // between columns.
    return largura + folga;
}

/// Widths of the columns: each its minimum, the rest of the printable width
/// shared by weight (all scaled down together should the minimums not fit).
std::vector<double> larguras(const TipoListagem &tipo, const QString &tabela, const std::vector<ColunaRelatorio> &colunas,
                             double total)
{
    // Example: a total of 197.3, minimums summing to 97.3, and weights 10 and 30 give sobra 100
    // and escala 1, so each column gets its minimum plus 25 and plus 75.
    double somaMinimos = 0, somaPesos = 0;
    for (const ColunaRelatorio &c : colunas) {
        somaMinimos += minimo(tipo, tabela, c);
        somaPesos += peso(tipo, tabela, c);
    }
    const double sobra = std::max(0.0, total - somaMinimos);
    // When the minimums exceed the total, sobra is 0 and escala shrinks every minimum by the same
    // factor: minimums summing to 394.6 are halved.
    const double escala = std::min(1.0, total / somaMinimos);
    std::vector<double> resultado;
    for (const ColunaRelatorio &c : colunas)
        resultado.push_back(minimo(tipo, tabela, c) * escala + sobra * peso(tipo, tabela, c) / somaPesos);
    return resultado;
}

/// Captions over the columns and one right-aligned value per column; a
/// column of several fields (a competence) is a label its hook fills. A
/// caption or a value wider than its column wraps and pushes down what lies
/// below it, so nothing is cut.
void colunas(const TipoListagem &tipo, const QString &tabela, const std::vector<ColunaRelatorio> &lista,
             const QString &prefixo, Band &titulos, double yTitulos, Band &detalhe, double x0, double total)
{
    // Columns are placed left to right from x0, and each element is folga narrower than its slot.
    const std::vector<double> w = larguras(tipo, tabela, lista, total);
    double x = x0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const ColunaRelatorio &c = lista[i];
        // Caption named prefix + TituloN on the title band at yTitulos; Definicao passes the page
        // header at 30 for the main listing.
        Element legenda = rotulo(prefixo + u"Titulo%1"_s.arg(i), c.legenda, x, yTitulos, w[i] - folga,
                                 fonteLegenda.size, true);
        legenda.align = HAlign::Right;
        // stretch lets a wrapped caption grow downward instead of being cut.
        legenda.stretch = true;
        titulos.elements.push_back(legenda);
        // A composite column is a label whose text comes from the hook ligaColunasCompostas
        // registers under this same prefix + ColunaN name.
        Element valor = elemento(c.campos.size() > 1 ? ElementKind::Label : ElementKind::Field,
                                 prefixo + u"Coluna%1"_s.arg(i), x, 0.5, w[i] - folga, alturaLinha - 1);
        valor.field = c.campos.value(0);
        valor.format = formato(tipo, tabela, c);
        valor.align = HAlign::Right;
        valor.stretch = true;
        detalhe.elements.push_back(valor);
        x += w[i];
    }
}

Element subRelatorio(const TipoListagem &tipo, const SubRelatorio &sub, double y)
{
    Body corpo;
    corpo.title.height = 7;
    corpo.detail.height = alturaLinha;
    // Sub-report columns start 20 in and share the rest of the width; their captions sit 0.5 down
    // in a title band 7 tall.
    colunas(tipo, sub.tabela, sub.colunas, u"Sub"_s, corpo.title, 0.5, corpo.detail, 20, larguraUtil - 20);
    // Named after the nested table, the same table name Prepara gives setDetailProvider.
    Element e = elemento(ElementKind::SubReport, u"Sub_"_s + sub.tabela, 0, y, larguraUtil, alturaLinha * 2);
    e.subReport = Cloned<SubReport>(SubReport{sub.tabela, corpo});
    return e;
}

Band cabecalho(const TipoListagem &tipo)
{
    Band b;
    b.name = u"ppHeaderBand1"_s;
    b.height = 37;
    // Dotted line at 0, entity name at 2, address at 8, CNPJ at 12.5, exercise year from x 150,
    // title at 19 and a second dotted line at 26; Definicao adds the column captions at 30.
    b.elements = {linhaPontilhada(0),
                  rotulo(u"Nome_Entidade"_s, QString(), 0, 2, 150, 11, true),
                  rotulo(u"Endereco_entidade"_s, QString(), 0, 8, 150),
                  rotulo(u"Cnpj_Entidade"_s, QString(), 0, 12.5, 150),
                  rotulo(u"LblExercicio"_s, u"Exercício:"_s, 150, 8, 20),
                  rotulo(u"MEXER"_s, QString(), 170, 8, 20),
                  rotulo(u"tit"_s, tipo.tituloRelatorio, 0, 19, larguraUtil, 11, true)};
    // back() is still the title label here, because pagina has not been pushed yet.
    b.elements.back().align = HAlign::Center;
    Element pagina = elemento(ElementKind::System, u"Pagina"_s, 160, 2, larguraUtil - 160, 4);
    pagina.system = SystemValue::PageNumber;
    pagina.format = u"pag 00"_s;
    pagina.align = HAlign::Right;
    b.elements.push_back(pagina);
    Element consolidado = rotulo(u"LBLCONC"_s, u"CONSOLIDADO"_s, 150, 12.5, 47.3);
    consolidado.visible = false;
    b.elements.push_back(consolidado);
    b.elements.push_back(linhaPontilhada(26));
    return b;
}

Band rodape(const TipoListagem &tipo)
{
    Band b;
    b.name = u"ppFooterBand1"_s;
    b.height = 8;
    b.elements.push_back(linhaPontilhada(0));
    Element impresso = elemento(ElementKind::System, u"Impressao"_s, 0, 2, 80, 4);
    impresso.system = SystemValue::DateTime;
    b.elements.push_back(impresso);
    // The sum element is added only when the kind names a footer sum field.
    if (!tipo.somaRodape.isEmpty()) {
        Element soma = elemento(ElementKind::Aggregate, u"Soma"_s, larguraUtil - 60, 2, 60, 4);
        soma.field = tipo.somaRodape;
        // Running scope, in the same money format that formato gives decimal columns.
        soma.scope = AggregateScope::Running;
        soma.format = u"#,0.00;-#,0.00"_s;
        soma.align = HAlign::Right;
        soma.font = Font{u"DejaVu Sans"_s, 8, true};
        b.elements.push_back(soma);
    }
    return b;
}

/// The text of a row's fields joined by "/" (day/month/year).
QString juntos(const RowView &linha, const QStringList &campos)
{
    // For example, fields holding 1, 2 and 3 give "1/2/3".
    QStringList partes;
    for (const QString &campo : campos)
        partes << linha.value(campo).toString();
    return partes.join(u'/');
}

void ligaColunasCompostas(Report &relatorio, const std::vector<ColunaRelatorio> &lista, const QString &prefixo)
{
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].campos.size() > 1)
            relatorio.hooks().onElement(prefixo + u"Coluna%1"_s.arg(i), [campos = lista[i].campos](ElementPrint &p) {
                p.text = juntos(p.row, campos);
            });
}

/// `ppHeaderBand1BeforePrint`: the entity's name, address, CNPJ and year.
void ligaCabecalho(Report &relatorio, data::DataSet &cliente)
{
    // The entity row is read once, here; its values are copied into the hooks, so later changes to
    // cliente do not show.
    if (!cliente.isActive())
        cliente.open();
    const auto texto = [&cliente](const QString &campo) {
        const data::Field *f = cliente.findField(campo);
        // A missing field leaves its label empty instead of failing.
        return f ? f->asString() : QString();
    };
    const QList<QPair<QString, QString>> ligacoes = {{u"Nome_Entidade"_s, texto(u"CLNT1"_s)},
                                                     {u"Endereco_entidade"_s, texto(u"ENDERE"_s)},
                                                     {u"Cnpj_Entidade"_s, texto(u"CGC"_s)},
                                                     {u"MEXER"_s, texto(u"MEXER"_s)}};
    for (const auto &[nome, valor] : ligacoes)
        relatorio.hooks().onElement(nome, [valor](ElementPrint &p) { p.text = valor; });
}

} // namespace

report::Definition RelatorioListagem::Definicao(const TipoListagem &tipo)
{
    Definition d;
    d.name = tipo.classeForm;
    d.title = tipo.tituloRelatorio;
    d.preview.fileName = u"Report.pdf"_s;
    d.pageHeader = cabecalho(tipo);
    d.pageFooter = rodape(tipo);
    d.body.detail.name = u"ppDetailBand1"_s;
    d.body.detail.height = alturaLinha;
    // Main captions go into the page header at 30, so they repeat on each page; values span the
    // full width from x 0.
    colunas(tipo, QString(), tipo.colunasRelatorio, QString(), d.pageHeader, 30, d.body.detail, 0, larguraUtil);
    if (tipo.subRelatorio) {
        // The subreport sits one row height down, under the row's values, and the detail grows to
        // three row heights to hold it.
        d.body.detail.elements.push_back(subRelatorio(tipo, *tipo.subRelatorio, alturaLinha));
        d.body.detail.height = alturaLinha * 3;
    }
    return d;
}

std::unique_ptr<report::Report> RelatorioListagem::Prepara(const report::Definition &definicao,
                                                           const TipoListagem &tipo, data::DataSet &tabela,
                                                           data::DataSet &cliente)
{
    auto relatorio = std::make_unique<Report>(definicao);
    relatorio->setSource(std::make_unique<DataSetSource>(tabela));
    if (tipo.subRelatorio) {
        // Nested rows are given under the sub table's name, the one the SubReport element carries.
        relatorio->setDetailProvider(tipo.subRelatorio->tabela, DataSetSource::nested(tabela, tipo.subRelatorio->tabela));
        ligaColunasCompostas(*relatorio, tipo.subRelatorio->colunas, u"Sub"_s);
    }
    // Main composite columns are hooked with no prefix, matching the ColunaN names colunas gave
    // them.
    ligaColunasCompostas(*relatorio, tipo.colunasRelatorio, QString());
    ligaCabecalho(*relatorio, cliente);
    return relatorio;
}
