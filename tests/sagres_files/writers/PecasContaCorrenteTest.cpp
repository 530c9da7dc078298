// The pieces of a conta-corrente code are known by what the catalogue's text
// does, not by its spelling: a padding that cuts, spaced, cased or wrapped
// otherwise, is made whole and checked as the usual spelling is.
#include "sagres_files/writers/PecasContaCorrente.h"

#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The text as SQL reads it, for comparing two spellings: no white space,
/// upper case.
std::string lida(QString sql)
{
    sql.remove(QRegularExpression(u"\\s"_s));
    return sql.toUpper().toStdString();
}

struct Grafia {
    const char *nome;
    QString usual;
    QString outra;
};

const QString unidade = u"COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')"_s;
const QString isf = u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s;

const Grafia grafias[] = {
    {"DocumentSpaced", unidade + u"||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s,
     unidade + u" || RIGHT( '0000000' || CONDIA_TCE.NDOC , 7 ) "_s},
    {"DocumentLowerCase", unidade + u"||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s,
     unidade + u"||right('0000000'||condia_tce.ndoc,7)"_s},
    {"DocumentInParenthesesOverTwoLines", unidade + u"||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s,
     unidade + u"||(RIGHT (('0000000'||\n    CONDIA_TCE.NDOC),7))"_s},
    {"LiquidationAndYearSpaced",
     u"CONDIA_TCE.ANO_DOC||"_s + unidade + u"||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||"_s
         + isf,
     u" condia_tce.ano_doc || "_s + unidade + u" || RIGHT('0000000'||CONDIA_TCE.NDOC, 7) || RIGHT('0000000' || CONDIA_TCE.NUMLIQ, 7) || "_s
         + isf},
    {"BankAgencyAndAccountSpaced",
     u"DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||"_s
         + isf,
     u"descon.banco || RIGHT( '000000'||replace(DESCON.AGENCIA, '-', ''), 6 )||Right('0000000000000'||replace(CONDIA_TCE.CONTA, '-', '') ,13) || "_s
         + isf},
};

void PrintTo(const Grafia &g, std::ostream *out)
{
    *out << g.nome;
}

class PecaEscrita : public ::testing::TestWithParam<Grafia> {};

TEST_P(PecaEscrita, isMadeWholeAndCheckedAsTheUsualSpelling)
{
    const Grafia &g = GetParam();
    EXPECT_EQ(lida(pecas::SemCorte(g.outra)), lida(pecas::SemCorte(g.usual)));
    EXPECT_EQ(lida(pecas::Colunas(g.outra)), lida(pecas::Colunas(g.usual)));
    EXPECT_FALSE(lida(pecas::SemCorte(g.outra)).find("RIGHT('0000000'||CONDIA_TCE.NDOC,7)") != std::string::npos)
        << "no padding that cuts is left";
}

INSTANTIATE_TEST_SUITE_P(Grafias, PecaEscrita, ::testing::ValuesIn(grafias),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(PecasContaCorrente, theUsualSpellingCarriesItsPiece)
{
    const QString colunas = pecas::Colunas(unidade + u"||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s);
    EXPECT_FALSE(colunas.contains(u"NULL AS VARCHAR(20)) AS CC_DOCUMENTO"_s)) << colunas.toStdString();
}

/// A separator the catalogue removes itself is dropped as the padding drops
/// every separator; any other removal still takes its characters away.
TEST(PecasContaCorrente, theCataloguesOwnRemovalsKeepTheirMeaning)
{
    testsupport::InstalacaoGeracao inst;
    struct Caso {
        const char *remocoes;
        const char *agencia;
        const char *esperada;
    };
    const Caso casos[] = {
        {"replace(DESCON.AGENCIA, '-', '')", "1234-5", "012345"},
        {"replace(DESCON.AGENCIA, '-', '')", "12.3-4 ", "001234"},
        {"REPLACE( REPLACE(DESCON.AGENCIA,'.','') , ' ' , '')", "1 2.3", "000123"},
        {"replace(DESCON.AGENCIA, '-', '')", "1234567-8", "12345678"},
        {"replace(DESCON.AGENCIA, 'X', '')", "12X4", "000124"},
        {"replace(replace(DESCON.AGENCIA, 'X', ''), '-', '')", "1-2X4", "000124"},
        {"replace(DESCON.AGENCIA, '-', '0')", "1-2", "000102"},
    };
    for (const Caso &c : casos) {
        const QString codigo = pecas::SemCorte(u"RIGHT('000000'||"_s + QLatin1String(c.remocoes) + u",6)"_s);
        const fb::Value valor =
            inst.consulta(u"SELECT "_s + codigo + u" FROM (SELECT CAST(? AS VARCHAR(20)) AS AGENCIA FROM RDB$DATABASE) DESCON"_s,
                          {fb::Value(QString::fromLatin1(c.agencia))});
        EXPECT_EQ(valor.toString(), QLatin1String(c.esperada)) << c.remocoes << " of " << c.agencia;
    }
}

} // namespace
