// Codes read from the data one character longer than their field, in the
// program's own writers on the demo's January: a code written as it is, a
// zero-padded code whose rightmost characters the layout keeps, and the
// entries file's document number and year, which its query pads. Each
// rejects its row with the file's SEQ and TIPO and the field named; the
// record leaves the field blank, never the code cut to its width.
#include "tests/sagres_files/writers/Conservacao.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

struct Caso {
    const char *nome;
    std::vector<QString> preparo; ///< statements run on the demo before the run
    std::vector<int> caixas;
    QString arquivo;
    int seq;
    QString tipo;
    QString id; ///< the rejected row's ID starts with it
    QString erro;
    int inicio;      ///< where the field starts in the record, from 0
    QString cortado; ///< the value cut to the field's width, which no record may carry
};

void PrintTo(const Caso &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

const QString documentoLancamento =
    u"UPDATE CONDIA_TCE SET %1 WHERE SEQUENCIA IN (4000041, 4000042)"_s; // commitment 4, 21.01.2019

const std::vector<Caso> casos = {
    {"resource source written as it is",
     {u"ALTER TABLE VINCODIGO ALTER VINCODIGO_TCE TYPE VARCHAR(5)"_s,
      u"UPDATE VINCODIGO SET VINCODIGO_TCE = '10010' WHERE VINGRUPO = '001' AND VINCODIGO = '001'"_s},
     {5},
     u"RelacionamentoCCorrenteFontePagadora.txt"_s,
     7,
     u"RELACIONAMENTO CONTA CORRENTE FONTE PAGADORA"_s,
     u"12345-6"_s,
     u"VALOR 10010 EXCEDE O TAMANHO DO CAMPO FONTE DE RECURSO (4 CARACTERES)"_s,
     6 + 13 + 6 + 3,
     u"1001"_s},
    {"electronic invoice key written as it is",
     {u"ALTER TABLE NOTA ALTER NFE_CHAVE_ACESSO TYPE VARCHAR(50)"_s,
      u"UPDATE NOTA SET NFE_CHAVE_ACESSO = '251901112233440001865500100000012310000012345' WHERE PKEMP = 3 AND NUMSUB = 1"_s},
     {13},
     u"Liquidacao.txt"_s,
     16,
     u"LIQUIDACAO"_s,
     u"EMPENHO: 3"_s,
     u"VALOR 251901112233440001865500100000012310000012345 EXCEDE O TAMANHO DO CAMPO CHAVE DA NOTA FISCAL ELETRÔNICA (44 CARACTERES)"_s,
     6 + 4 + 5 + 7 + 7 + 8 + 2,
     u"25190111223344000186550010000001231000001234"_s},
    {"invoice type the query no longer cuts",
     {u"UPDATE NOTA SET TIPO_PB = '012' WHERE PKEMP = 3 AND NUMSUB = 1"_s},
     {13},
     u"Liquidacao.txt"_s,
     16,
     u"LIQUIDACAO"_s,
     u"EMPENHO: 3"_s,
     u"VALOR 012 EXCEDE O TAMANHO DO CAMPO TIPO DA NOTA FISCAL (2 CARACTERES)"_s,
     6 + 4 + 5 + 7 + 7 + 8,
     u"01"_s},
    {"tender number zero-padded with its rightmost digits kept",
     {u"UPDATE CADLICITACAO SET LICITACAO = '1234567890' WHERE NLICITACAO = '002/2019'"_s},
     {36},
     u"RelacionamentoEmpenhoLicitacao.txt"_s,
     15,
     u"EMPENHO LICITAÇÃO"_s,
     u"EMPENHO: 4"_s,
     u"VALOR 1234567890 EXCEDE O TAMANHO DO CAMPO NÚMERO DA LICITAÇÃO (9 CARACTERES)"_s,
     6 + 5 + 7 + 6,
     u"234567890"_s},
    {"entries document number padded by the query",
     {documentoLancamento.arg(u"NDOC = '12345678'"_s)},
     {30, 31},
     u"LancamentoContabil.txt"_s,
     1,
     u"LANÇAMENTO CONTABIL"_s,
     u"SEQ. SAGRES: "_s,
     u"VALOR 12345678 EXCEDE O TAMANHO DO CAMPO NDOC (7 CARACTERES)"_s,
     6 + 8 + 9 + 1 + 16 + 30 + 2 + 1 + 4 + 5,
     u"2345678"_s},
    {"entries document year padded by the query",
     {u"ALTER TABLE CONDIA_TCE ALTER ANO_DOC TYPE VARCHAR(6)"_s, documentoLancamento.arg(u"ANO_DOC = '12018'"_s)},
     {30, 31},
     u"LancamentoContabil.txt"_s,
     1,
     u"LANÇAMENTO CONTABIL"_s,
     u"SEQ. SAGRES: "_s,
     u"VALOR 12018 EXCEDE O TAMANHO DO CAMPO ANO_DOC (4 CARACTERES)"_s,
     6 + 8 + 9 + 1 + 16 + 30 + 2 + 1,
     u"2018"_s},
};

class CodigoLongo : public ::testing::TestWithParam<Caso> {};

TEST_P(CodigoLongo, rejectsItsRowNamingTheFieldAndNeverWritesItCut)
{
    const Caso &c = GetParam();
    InstalacaoGeracao inst;
    for (const QString &sql : c.preparo)
        inst.executa(sql);
    inst.escolheMes(1);
    inst.preenche(c.caixas);
    ArquivosGerados guarda(*inst.modulo);
    inst.modulo->_Gerar();

    data::DataSet &log = inst.modulo->cdsXML_Erros;
    log.first();
    while (!log.eof() && log.fieldByName(u"ERRO"_s).asString().trimmed() != c.erro)
        log.next();
    ASSERT_FALSE(log.eof()) << ErrosRegistrados(*inst.modulo).join(u'\n').toStdString();
    EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(), c.seq);
    EXPECT_EQ(log.fieldByName(u"TIPO"_s).asString().trimmed(), c.tipo);
    EXPECT_TRUE(log.fieldByName(u"ID"_s).asString().startsWith(c.id)) << log.fieldByName(u"ID"_s).asString().toStdString();

    const QStringList registros = guarda.arquivos().value(inst.modulo->Valores.prefixoNome + c.arquivo);
    ASSERT_FALSE(registros.isEmpty());
    const int largura = int(c.cortado.size());
    bool campoEmBranco = false;
    for (const QString &r : registros) {
        EXPECT_NE(r.mid(c.inicio, largura), c.cortado) << r.toStdString();
        campoEmBranco = campoEmBranco || r.mid(c.inicio, largura).trimmed().isEmpty();
    }
    EXPECT_TRUE(campoEmBranco) << "the rejected row's record keeps its layout with the field blank";
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + inst.modulo->Valores.prefixoNome + c.arquivo));
}

INSTANTIATE_TEST_SUITE_P(Tabela, CodigoLongo, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             std::string nome;
                             for (const char *c = info.param.nome; *c; ++c)
                                 nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nome;
                         });

} // namespace
