/*
 * Builds the printable error list from the dataset of rejected rows. The helpers make labels, data
 * fields and rules in page units. `definicao` puts them together: a page header, grouping by TIPO
 * and then by ID, a detail band and a footer. `RelatorioErros` copies the four needed columns of
 * each row into an in-memory row source and lays the report out into a document.
 */
#include "sagres_files/run/RelatorioErros.h"

#include "platform/data/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/RowsDataSource.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The usable width, 210 − 12.7 = 197.3. Full-width rules and the title span it, and right-hand
// elements take what is left of it after their x.
constexpr double larguraUtil = 210.0 - 2 * 6.35;

// Every element made here is 4.5 high. A font is set only when `negrito` is true; otherwise `font`
// stays unset, so callers may change the font's size only on bold labels.
report::Element rotulo(const QString &texto, double x, double y, double largura, bool negrito = false)
{
    report::Element e;
    e.kind = report::ElementKind::Label;
    e.text = texto;
    e.x = x;
    e.y = y;
    e.width = largura;
    e.height = 4.5;
    if (negrito) {
        report::Font fonte;
        fonte.bold = true;
        e.font = fonte;
    }
    return e;
}

// A field is a label without text whose value comes from column `nome`. Stretching and wrapping go
// together, so a long value wraps and makes its band taller instead of being cut.
report::Element campo(const QString &nome, double x, double y, double largura, bool cresce = false)
{
    report::Element e = rotulo(QString(), x, y, largura);
    e.kind = report::ElementKind::Field;
    e.field = nome;
    e.stretch = cresce;
    e.wordWrap = cresce;
    return e;
}

report::Element linha(double y)
{
    report::Element e;
    e.kind = report::ElementKind::Line;
    e.y = y;
    e.width = larguraUtil;
    e.height = 0.5;
    return e;
}

// The header is 30 high. Entity name, address, CGC and year are stacked at y 0, 6, 11 and 16, the
// centred title sits at 23, and the closing rule at 29.
report::Band cabecalho(const CabecalhoRelatorioErros &dados)
{
    report::Band banda;
    banda.name = u"Cabecalho"_s;
    banda.height = 30;
    report::Element nome = rotulo(dados.nome, 0, 0, 150, true);
    // This works because `nome` was built bold, which is what gives it a font to resize.
    nome.font->size = 10;
    banda.elements = {nome, rotulo(dados.endereco, 0, 6, 150), rotulo(dados.cgc, 0, 11, 150),
                      rotulo(u"Exercício: "_s + dados.exercicio, 0, 16, 150)};
    // This is a system element, so the page numbers are filled in by the report rather than read
    // from the text's placeholders.
    report::Element pagina = rotulo(u"Página {page} de {pages}"_s, 150, 0, larguraUtil - 150);
    pagina.kind = report::ElementKind::System;
    pagina.system = report::SystemValue::PageNofM;
    pagina.align = report::HAlign::Right;
    banda.elements.push_back(pagina);
    report::Element titulo = rotulo(u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES"_s, 0, 23, larguraUtil, true);
    titulo.align = report::HAlign::Center;
    banda.elements.push_back(titulo);
    banda.elements.push_back(linha(29));
    return banda;
}

report::Definition definicao(const CabecalhoRelatorioErros &dados)
{
    report::Definition d;
    d.name = u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES"_s;
    d.title = d.name;
    // An error dataset with no rows still yields a blank report rather than no document.
    d.emptyData = report::EmptyData::BlankReport;
    d.preview.fileName = u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES.pdf"_s;
    d.pageHeader = cabecalho(dados);

    report::Group tipo;
    tipo.name = u"GrupoTipo"_s;
    tipo.field = u"TIPO"_s;
    report::Group id;
    id.name = u"GrupoID"_s;
    id.field = u"ID"_s;
    // The group is `keepTogether`, so an ID's shaded band and its error rows are not split across
    // pages.
    id.keepTogether = true;
    id.header.name = u"CabecalhoID"_s;
    id.header.height = 6;
    id.header.background = QColor(0xDC, 0xDC, 0xDC);
    id.header.elements = {rotulo(u"Tipo:"_s, 1, 0.8, 12, true), campo(u"TIPO"_s, 13, 0.8, 100),
                          rotulo(u"ID:"_s, 115, 0.8, 8, true), campo(u"ID"_s, 123, 0.8, larguraUtil - 123)};
    // Grouping follows the rows' order: the TIPO group is outermost, then ID, so a new ID band
    // opens whenever ID changes within a type.
    d.body.groups = {tipo, id};

    d.body.detail.name = u"Detalhe"_s;
    d.body.detail.height = 10;
    d.body.detail.elements = {rotulo(u"Erro:"_s, 1, 0.5, 18, true), campo(u"ERRO"_s, 20, 0.5, larguraUtil - 20, true),
                              rotulo(u"Solução:"_s, 1, 5.2, 18, true),
                              campo(u"SOLUCAO"_s, 20, 5.2, larguraUtil - 20, true)};
    d.pageFooter.name = u"Rodape"_s;
    d.pageFooter.height = 3;
    d.pageFooter.elements = {linha(1)};
    return d;
}

} // namespace

report::Document RelatorioErros(data::DataSet &erros, const CabecalhoRelatorioErros &dados)
{
    const QStringList colunas = {u"TIPO"_s, u"ID"_s, u"ERRO"_s, u"SOLUCAO"_s};
    std::vector<report::RowsDataSource::Row> linhas;
    // An inactive dataset gives no rows, so the report comes out blank.
    if (erros.isActive()) {
        for (int r = 0; r < erros.recordCount(); ++r) {
            report::RowsDataSource::Row linha;
            for (const QString &coluna : colunas)
                linha.push_back(erros.rowValue(r, erros.fieldIndex(coluna)));
            linhas.push_back(std::move(linha));
        }
    }
    report::Report relatorio(definicao(dados));
    relatorio.setSource(std::make_unique<report::RowsDataSource>(colunas, std::move(linhas)));
    return relatorio.layout();
}
