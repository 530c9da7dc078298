// The printed listings of the seventeen kinds cut no caption and no value:
// every text line fits its box, on the stand-in service's replies.

#include "platform/report/FontFace.h"
#include "platform/report/Report.h"
#include "sagres_query/carga/CarregadorJson.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "tests/sagres_query/support/ComBancoDemo.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/TextosCortados.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

using RelatorioListagemTest = testsupport::ComBancoDemo;

// Builds the fixture path from the last segment of the kind's resource path. For example,
// "/api/v1/empenhos" becomes "sagres/empenhos.json" under the fixture folder.
QByteArray resposta(const TipoListagem &tipo)
{
    QFile arquivo(testsupport::fixturePath(u"sagres/"_s + tipo.recurso.section(u'/', -1) + u".json"_s));
    // A missing or unreadable file gives an empty array, and the test then rejects it by name.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

TEST_F(RelatorioListagemTest, noListingCutsACaptionOrAValue)
{
    QStringList cortados;
    for (const TipoListagem &tipo : TiposListagem()) {
        const QByteArray json = resposta(tipo);
        // Stops at the first kind that has no reply, naming its resource so the absent fixture is
        // easy to spot.
        ASSERT_FALSE(json.isEmpty()) << tipo.recurso.toStdString();
        data::DataSet tabela;
        CarregadorJson(tipo).carrega(json, tabela);
        // The kind's own loader fills the table. The report is then prepared against that table
        // and the demo client table, and every cut text is collected across all kinds, so one
        // failure lists them all.
        cortados << testsupport::TextosCortados(
            RelatorioListagem::Prepara(RelatorioListagem::Definicao(tipo), tipo, tabela, dm->CdsCliente)->layout());
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
}

// A caption wraps between words: a word wider than its column would be
// broken inside ("Competên" over "cia").
TEST(RelatorioListagem, everyCaptionWordFitsItsColumn)
{
    QStringList partidas;
    for (const TipoListagem &tipo : TiposListagem()) {
        const report::Definition definicao = RelatorioListagem::Definicao(tipo);
        std::vector<const report::Element *> legendas;
        for (const report::Element &e : definicao.pageHeader.elements)
            legendas.push_back(&e);
        for (const report::Element &e : definicao.body.detail.elements)
            if (e.subReport)
                for (const report::Element &sub : e.subReport->body.title.elements)
                    legendas.push_back(&sub);
        for (const report::Element *e : legendas) {
            // Only elements whose name contains "Titulo" count as captions. Fields and other
            // labels are skipped.
            if (!e->name.contains(u"Titulo"_s))
                continue;
            const report::FontFace &face = report::FontFace::of(*e->font);
            for (const QString &palavra : e->text.split(u' ', Qt::SkipEmptyParts))
                if (face.toMm(face.textWidth(palavra), e->font->size) > e->width + 0.01)
                    partidas << tipo.tituloRelatorio + u": "_s + palavra;
        }
    }
    EXPECT_TRUE(partidas.isEmpty()) << partidas.join(u'\n').toStdString();
}

} // namespace
