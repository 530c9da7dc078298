// The commitment files against the demo municipality's March: golden records
// field by field, the checks with their texts, and the faults the queries no
// longer have (vanishing commitments, open authoriser terms, swallowed
// errors, the work number, the bidding process column, sub-element codes).
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "sagres_files/writers/EscritoresEmpenho.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Fixture for the commitment writers, which all run over March together.
class Empenhos : public ExecucaoDespesa {
protected:
    void rodaMarco()
    {
        // The four writers run in one pass so that errors shared between files can be checked
        // together.
        roda(3, {EscritorEmpenhos, EscritorEstornos, EscritorRelacionamentoEmpenhoObra,
                 EscritorRelacionamentoEmpenhoLicitacao});
    }
    /// The commitment record of NEMPG `numero` (7 digits) in "Empenhos.txt".
    QString empenho(const QString &numero)
    {
        // The commitment number sits at offset 53 after 53 characters of classification. An empty
        // string is returned when no record has it.
        for (const QString &r : registros(u"Empenhos.txt"_s, 639))
            if (r.mid(53, 7) == numero)
                return r;
        return QString();
    }
};

TEST_F(Empenhos, marchWritesEveryFileAsItsLayoutSays)
{
    rodaMarco();
    const QStringList empenhos = registros(u"Empenhos.txt"_s, 639);
    // Six records: five town-hall commitments plus a reinforcement.
    EXPECT_EQ(empenhos.size(), 6) << "the town hall's five commitments of March and a reinforcement";
    // Field widths add to 639. The number is at 53, its kind at 60, the value at 69, the two
    // history parts at 85 and 340, the object at 609, the work number at 610 and the authoriser at
    // 622.
    EXPECT_EQ(empenho(u"0000013"_s),
              Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"15"_s, 2}, {u"452"_s, 3},
                        {u"0004"_s, 4}, {u"2030"_s, 4}, {u"000000"_s, 6}, {u"3"_s, 1}, {u"3"_s, 1}, {u"90"_s, 2},
                        {u"39"_s, 2}, {u"78"_s, 2}, {u"09"_s, 2}, {u"000000000"_s, 9}, {u"0000013"_s, 7},
                        {u"1"_s, 1}, {u"15032019"_s, 8}, {u"0000000005000,00"_s, 16},
                        {u"LIMPEZA DO CANTEIRO DA OBRA DA CRECHE MUNICIPAL  TOMADA DE PRECOS 002 2019"_s, 255},
                        {u"."_s, 255}, {u"08912345000123"_s, 14}, {u"1"_s, 1}, {u"00000000"_s, 8},
                        {u"1001"_s, 4}, {u"12345678909"_s, 11}, {u"000000"_s, 6}}));
    // Offset 38 holds element (2), sub-element (2), bid modality (2) and bid number (9). "09"
    // followed by zeros means no bid.
    EXPECT_EQ(empenho(u"0000009"_s).mid(38, 15), u"110109000000000"_s) << "element 11, sub 01, no bid";
    EXPECT_EQ(empenho(u"0000009"_s).mid(60, 1), u"2"_s) << "estimated commitment";
    EXPECT_EQ(empenho(u"0000009"_s).mid(609, 1), u"6"_s) << "payroll object";

    // The reversal record is 180 characters wide; its history field is 120 of them.
    EXPECT_EQ(registros(u"Estornos.txt"_s, 180),
              QStringList{Registro({{u"201045"_s, 6}, {u"2019"_s, 4}, {u"02020"_s, 5}, {u"0000011"_s, 7},
                                    {u"0000015"_s, 7}, {u"27032019"_s, 8}, {u"0000000002000,00"_s, 16},
                                    {u"ANULACAO PARCIAL DO EMPENHO 11  COLETA SUSPENSA NO FERIADO"_s, 120},
                                    {u"N"_s, 1}, {u"000000"_s, 6}})});
    // Relation record: 6 + 5 + 7 + 6 + 8 + 6 = 38. The work number 00012019 sits at offset 24.
    EXPECT_EQ(registros(u"RelacionamentoEmpenhoObra.txt"_s, 38),
              QStringList{u"201045"_s u"02020"_s u"0000013"_s u"201045"_s u"00012019"_s u"000000"_s});
    EXPECT_EQ(registros(u"RelacionamentoEmpenhoLicitacao.txt"_s, 41),
              QStringList{u"201045"_s u"02020"_s u"0000013"_s u"201045"_s u"000022019"_s u"03"_s u"000000"_s});
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(Empenhos, aCommitmentMissingItsCreditorSourceOrNatureIsRejectedNotDropped)
{
    // Four faults on four commitments. Each must be logged under its own key, and together they
    // reject the file.
    inst.executa(u"UPDATE DESPES SET CODIF = 99 WHERE PKEMP = 14"_s);
    inst.executa(u"UPDATE DESPES SET VINGRUPO = '009' WHERE PKEMP = 16"_s);
    inst.executa(u"UPDATE DESPES SET CATEC = '9.9.99.99.99' WHERE PKEMP = 17"_s);
    inst.executa(u"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 4"_s);
    rodaMarco();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"EMPENHOS|CREDOR: 99|CPF/CNPJ DO CREDOR INVALIDO"_s)) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"EMPENHOS|13|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s));
    EXPECT_TRUE(e.contains(u"EMPENHOS|3.1.90.11|SUB ELEMENTO DO TCE NÃO INFORMADO"_s));
    EXPECT_TRUE(e.contains(u"EMPENHOS|10|FICHA DA DESPESA SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s));
    EXPECT_FALSE(existe(u"Empenhos.txt"_s)) << "a rejected file is deleted";
}

// A null end date means the authoriser's term is open. It must still match the commitment's date
// and fill offset 622.
TEST_F(Empenhos, anAuthoriserWithAnOpenTermIsFound)
{
    inst.executa(u"UPDATE TCEPB_ORDENADOR SET DTPRESTACAO_FIM = NULL"_s);
    rodaMarco();
    EXPECT_EQ(empenho(u"0000011"_s).mid(622, 11), u"12345678909"_s);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(Empenhos, errorsOfACreditorAndOfACommitmentOfTheSameNumberAreBothKept)
{
    // Creditor 6 and commitment NEMPG 6 share the key "6". The two errors carry different texts,
    // so both must stay in the log.
    inst.executa(u"UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 6"_s);
    inst.executa(u"UPDATE DESPES SET NEMPG = 6, VINGRUPO = '001', VINCODIGO = '099' WHERE PKEMP = 17"_s);
    rodaMarco();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"EMPENHOS|CREDOR: 6|CPF/CNPJ DO CREDOR INVALIDO"_s)) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"EMPENHOS|6|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s));
}

TEST_F(Empenhos, theCourtChecksNameTheElementAndSubElementRead)
{
    // tabela replaces a court table with the given rows, so element and sub-element checks run
    // against them.
    tabela("TCEPB_ELEMDESP_2013.XML", {u"ELEMENTO"_s}, {{u"39"_s}});
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s}, {{u"39"_s, u"078"_s}, {u"11"_s, u"002"_s}});
    // Without an authoriser for unit 1, commitment 11 fails that check. This proves its element 39
    // and sub-element 78 passed.
    inst.executa(u"DELETE FROM TCEPB_ORDENADOR WHERE UNIDADE = '1'"_s);
    rodaMarco();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"EMPENHOS|9|SUBELEMENTO INFORMADO NO EMPENHO - [3.1.90.11 (01) ] NÃO É VÁLIDO"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"EMPENHOS|11|CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1"_s))
        << "sub-element 78 meets the court's 078; element 39 is known";
    // Once 11/001 is known, commitment 9 fails on element 11 itself, because the element table
    // still holds only 39.
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s}, {{u"39"_s, u"078"_s}, {u"11"_s, u"001"_s}});
    inst.criaModulo();
    rodaMarco();
    EXPECT_TRUE(erros().contains(u"EMPENHOS|9|ELEMENTO INFORMADO NO EMPENHO - [11] NÃO É VÁLIDO"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(Empenhos, theElementCheckCarriesItsOwnSeq)
{
    tabela("TCEPB_ELEMDESP_2013.XML", {u"ELEMENTO"_s}, {{u"39"_s}});
    rodaMarco();
    ASSERT_TRUE(erros().contains(u"EMPENHOS|9|ELEMENTO INFORMADO NO EMPENHO - [11] NÃO É VÁLIDO"_s))
        << erros().join(u'\n').toStdString();
    // Every log row is checked: the element error carries sequence 14, and every other error
    // carries 15.
    data::DataSet &log = inst.modulo->cdsXML_Erros;
    for (log.first(); !log.eof(); log.next())
        EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(),
                  log.fieldByName(u"ERRO"_s).asString().startsWith(u"ELEMENTO"_s) ? 14 : 15)
            << log.fieldByName(u"ERRO"_s).asString().toStdString();
}

TEST_F(Empenhos, theHistorysSecondPartIsATextFieldOfItsOwn)
{
    // The cut falls on a blank: the second part is cleaned again, not sent
    // opening with it.
    inst.executa(u"UPDATE DESPES SET PRODU = ? WHERE PKEMP = 16"_s,
                 {fb::Value(QString(255, u'A') + u"   RESTO DO HISTORICO  "_s)});
    rodaMarco();
    EXPECT_EQ(empenho(u"0000013"_s).mid(85, 255), QString(255, u'A'));
    // The second part starts at offset 340. It is trimmed on both sides and then padded to 255.
    EXPECT_EQ(empenho(u"0000013"_s).mid(340, 255), u"RESTO DO HISTORICO"_s.leftJustified(255));
}

TEST_F(Empenhos, reversalsAndRelationsOfAnAllocationWithoutBudgetMarkAreRejectedWithTheCommitmentsReason)
{
    // One allocation without its budget mark must reject commitment 13 in all four files, each
    // time with the same reason.
    inst.executa(u"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 7"_s);
    rodaMarco();
    const QString motivo = u"|FICHA DA DESPESA SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s;
    const QStringList e = erros();
    for (const QString &erro : {u"EMPENHOS|13"_s, u"ESTORNO EMPENHO|15"_s, u"EMPENHOS OBRA|13"_s,
                                u"EMPENHO LICITAÇÃO|13"_s})
        EXPECT_TRUE(e.contains(erro + motivo)) << erro.toStdString() << "\n" << e.join(u'\n').toStdString();
    for (const QString &arquivo : {u"Empenhos.txt"_s, u"Estornos.txt"_s, u"RelacionamentoEmpenhoObra.txt"_s,
                                   u"RelacionamentoEmpenhoLicitacao.txt"_s})
        EXPECT_FALSE(existe(arquivo)) << arquivo.toStdString();
}

TEST_F(Empenhos, threeDigitSubElementsOfTheRegisterMeetTheCourtTable)
{
    // The court code carries a three-digit sub-element, 005. It must be written as 05, since the
    // file field holds two digits.
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.39.005' WHERE CATEC = '3.3.90.39.05'"_s);
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s},
           {{u"39"_s, u"005"_s}, {u"39"_s, u"099"_s}, {u"11"_s, u"001"_s}});
    rodaMarco();
    EXPECT_EQ(empenho(u"0000011"_s).mid(40, 2), u"05"_s) << "not cut to \"00\" and turned into 99";
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();

    // Sub-element 105 cannot fit in two digits. It is rejected instead of being cut.
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.39.105' WHERE CATEC = '3.3.90.39.05'"_s);
    inst.criaModulo();
    rodaMarco();
    EXPECT_TRUE(erros().contains(u"EMPENHOS|11|SUBELEMENTO DO TCE COM MAIS DE DOIS DÍGITOS NÃO CABE NO ARQUIVO"_s));
}

TEST_F(Empenhos, aSubElementTheCourtDoesNotKnowBecomes99AndIsRejectedWithoutA99Row)
{
    // Sub-element 44 is missing from the demo's court table, so 99 is written. No error follows
    // because 39/99 is present there.
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.39.44' WHERE CATEC = '3.3.90.39.05'"_s);
    rodaMarco();
    EXPECT_EQ(empenho(u"0000011"_s).mid(40, 2), u"99"_s);
    EXPECT_TRUE(erros().isEmpty()) << "the court table has 39/99";
}

TEST_F(Empenhos, theWorkNumberIsOneNumberInBothFilesAndNeverCut)
{
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s},
           {{u"39"_s, u"44"_s}, {u"39"_s, u"05"_s}, {u"11"_s, u"01"_s}});
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.39.44' WHERE CATEC = '3.3.90.39.05'"_s);
    // The demo's reinforcement (60) is of the same kind: it names the work too.
    inst.executa(u"UPDATE DESPES SET CODOBRA = 1 WHERE PKEMP IN (14, 60)"_s);
    // NUMEROTCE has 14 digits with leading zeros; both files must write the same 8 digits,
    // 20190007.
    inst.executa(u"UPDATE CADOBRA SET NUMERO = '7/2019', NUMEROTCE = '00000020190007'"_s);
    rodaMarco();
    EXPECT_EQ(empenho(u"0000013"_s).mid(610, 8), u"20190007"_s) << erros().join(u'\n').toStdString();
    EXPECT_EQ(linhas(u"RelacionamentoEmpenhoObra.txt"_s).value(0).mid(24, 8), u"20190007"_s);

    inst.executa(u"UPDATE DESPES SET CODOBRA = NULL WHERE PKEMP = 14"_s);
    // Nine significant digits, 120190007, cannot fit in 8. Commitment 14 also loses its work, so
    // sub-element 44 triggers the missing-work error.
    inst.executa(u"UPDATE CADOBRA SET NUMEROTCE = '120190007'"_s);
    inst.criaModulo();
    rodaMarco();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"EMPENHOS|11|PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"EMPENHOS|13|NÚMERO DA OBRA COM MAIS DE OITO DÍGITOS NÃO CABE NO ARQUIVO"_s));
    EXPECT_TRUE(e.contains(u"EMPENHOS OBRA|13|NÚMERO DA OBRA NÃO INFORMADO OU COM MAIS DE OITO DÍGITOS"_s));
}

TEST_F(Empenhos, theBiddingNumberComesFromTheProcessTheJoinUses)
{
    inst.executa(u"UPDATE DESPES SET PROCLIC = NULL WHERE PKEMP = 16"_s);
    // With PROCLIC cleared, the bid must come from the process found by the join. The expected
    // modality 02 and bid 000122019 are its number 12 and 2019.
    inst.executa(u"UPDATE CADLICITACAO SET MODLIC = 'TOM3', LICITACAO = '12' WHERE NLICITACAO = '002/2019'"_s);
    rodaMarco();
    EXPECT_EQ(empenho(u"0000013"_s).mid(42, 11), u"02"_s u"000122019"_s) << "bid 12 inserted in 2019";
    // A bid marked CARONA changes the modality to 12 and still keeps the full number, 123456.
    inst.executa(u"UPDATE CADLICITACAO SET CARONA = 'S', LICITACAO = '123456' WHERE NLICITACAO = '002/2019'"_s);
    inst.criaModulo();
    rodaMarco();
    EXPECT_EQ(empenho(u"0000013"_s).mid(42, 11), u"12"_s u"000123456"_s);
}

TEST_F(Empenhos, theSentMarkTouchesOnlyTheRunsEntities)
{
    // Both commitments are marked sent on 31 March, but only the town hall's commitment 17 is
    // reset to N.
    inst.executa(u"UPDATE DESPES SET DATAE = '31.03.2019', ENVIOU_TCE = 'S' WHERE PKEMP IN (13, 17)"_s);
    rodaMarco();
    EXPECT_EQ(inst.consulta(u"SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 17"_s).toString(), u"N"_s);
    EXPECT_EQ(inst.consulta(u"SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 13"_s).toString(), u"S"_s)
        << "the health fund's commitment is not the town hall's to mark";
}

} // namespace
