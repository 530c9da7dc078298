/*
 * Checks ConsultaTabelaTCE, which loads a court table with Carrega and then answers CodigoAusente,
 * Descricao and TextoPainel. Most tests write a two-row fonte packet through TabdefTeste, or copy
 * a demo file, and compare the answers of an object that loaded the file with one that found no
 * file.
 */
#include "registers/courttables/ConsultaTabelaTCE.h"

#include "tests/registers/TabdefTeste.h"

#include <gtest/gtest.h>

using testsupport::TabdefTeste;

namespace {

// A minimal packet with codes 1001 and 1214, whose descriptions use character references.
const QByteArray fontes =
    R"(<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>)"
    R"(<FIELD attrname="CODIGO" fieldtype="string" WIDTH="4"/><FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="60"/>)"
    R"(</FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODIGO="1001" DESCRICAO="RECURSOS ORDIN&#193;RIOS"/>)"
    R"(<ROW CODIGO="1214" DESCRICAO="TRANSFER&#202;NCIAS DO SUS"/></ROWDATA></DATAPACKET>)";

struct Caso {
    const char *codigo;
    bool ausenteComArquivo;
    bool ausenteSemArquivo;
};

} // namespace

TEST(ConsultaTabelaTCE, missingCodesByTheCourtTable)
{
    // With the file, "10.01" and " 1214 " match, so dots and surrounding blanks do not count,
    // while "100" is missing because matching is exact. Without the file, among these cases only
    // "", "   " and "A-B" count as missing.
    const Caso casos[] = {
        {"", true, true},         {"   ", true, true},       {"1001", false, false},
        {"10.01", false, false},  {" 1214 ", false, false},  {"9999", true, false},
        {"100", true, false},     {"A-B", true, true},
    };
    TabdefTeste instalacao;
    ConsultaTabelaTCE semArquivo(tabelas_tce::FonteRecurso);
    // Carrega returns false when the court file is not there, and the object can still be queried.
    EXPECT_FALSE(semArquivo.Carrega());
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, fontes);
    ConsultaTabelaTCE comArquivo(tabelas_tce::FonteRecurso);
    EXPECT_TRUE(comArquivo.Carrega());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(comArquivo.CodigoAusente(QString::fromUtf8(caso.codigo)), caso.ausenteComArquivo);
        EXPECT_EQ(semArquivo.CodigoAusente(QString::fromUtf8(caso.codigo)), caso.ausenteSemArquivo);
    }
}

TEST(ConsultaTabelaTCE, theDescriptionPanelShowsTheCourtTextAfterSeventeenBlanks)
{
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, fontes);
    ConsultaTabelaTCE consulta(tabelas_tce::FonteRecurso);
    consulta.Carrega();
    // "12.14" finds 1214, and the panel text is 17 blanks followed by the description; an unknown
    // code gives an empty string, not blanks.
    EXPECT_EQ(consulta.TextoPainel(u"12.14"_qs), QString(17, u' ') + u"TRANSFERÊNCIAS DO SUS"_qs);
    EXPECT_EQ(consulta.TextoPainel(u"9999"_qs), QString());
    EXPECT_EQ(consulta.Descricao(u"1001"_qs), u"RECURSOS ORDINÁRIOS"_qs);
}

TEST(ConsultaTabelaTCE, aTableKeyedOnTwoColumnsLooksUpBoth)
{
    TabdefTeste instalacao;
    instalacao.copiaDemo(tabelas_tce::SubElemento.arquivo);
    ConsultaTabelaTCE consulta(tabelas_tce::SubElemento);
    ASSERT_TRUE(consulta.Carrega());
    // With a key on two columns, both parts must match, and an empty second part counts as
    // missing.
    EXPECT_FALSE(consulta.CodigoAusente(QStringList{u"30"_qs, u"01"_qs}));
    EXPECT_TRUE(consulta.CodigoAusente(QStringList{u"31"_qs, u"01"_qs}));
    EXPECT_TRUE(consulta.CodigoAusente(QStringList{u"30"_qs, QString()}));
}

TEST(ConsultaTabelaTCE, reloadingReadsTheFileAgain)
{
    TabdefTeste instalacao;
    ConsultaTabelaTCE consulta(tabelas_tce::FonteRecurso);
    // The same object loads again: false before the file exists, true after it is written, with
    // both rows.
    EXPECT_FALSE(consulta.Carrega());
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, fontes);
    EXPECT_TRUE(consulta.Carrega());
    EXPECT_EQ(consulta.dados().recordCount(), 2);
}
