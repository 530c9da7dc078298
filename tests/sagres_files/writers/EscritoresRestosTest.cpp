// The carry-over files against the demo municipality: the March cancellation
// of a carried-over commitment, the March payment of one (which a reversal
// does not reduce) and the January carried-over commitments,
// golden records field by field, the checks with their texts, and the faults
// the queries no longer have (rows repeated by a shared unit code or nature,
// commitments dropped by a missing creditor or budget mark, an authoriser
// with an open term, codes cut to their field).
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRestos.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// These file names are joined to the output folder and the run's prefix by the fixture helpers.
const QString cancelamentos = u"CancelamentoRestos.txt"_s;
const QString inscritos = u"RestosInscritos.txt"_s;

/// A name field: the text on the right of its width.
std::pair<QString, int> aDireita(const QString &texto, int largura)
{
    // rightJustified pads on the left with spaces up to `largura`. The pair gives Registro the
    // text and its field width.
    return {texto.rightJustified(largura, u' '), largura};
}

class Restos : public ExecucaoDespesa {
protected:
    void SetUp() override
    {
        // The base SetUp installs the element and sub-element tables first; the resource-source
        // table is added afterwards.
        ExecucaoDespesa::SetUp();
        const QString fonte = u"TCEPB_FONTE_RECURSO_2019.XML"_s;
        // The file is removed first because QFile::copy fails when the destination exists.
        QFile::remove(inst.pastaTabdef() + fonte);
        ASSERT_TRUE(QFile::copy(fixturePath(u"court/"_s + fonte), inst.pastaTabdef() + fonte));
    }

    // Both carry-over writers are registered and ticked on every run, so each test reads either
    // file.
    void rodaMes(int mes) { roda(mes, {EscritorCancelamentoRestos, EscritorRestosInscritos}); }
    /// Runs January afresh (a second run in the same test needs a new module).
    void rodaJaneiro()
    {
        inst.criaModulo();
        rodaMes(1);
    }
    /// The records of "RestosInscritos.txt" of the commitment `numero` (7 digits).
    QStringList inscrito(const QString &numero)
    {
        QStringList achados;
        // Each record is 3329 wide. The commitment number is at offset 1942: the fields before it
        // in the golden record below add up to
        // 6+250+4+5+250+2+100+3+100+4+300+4+500+6+1+50+1+50+2+100+2+100+2+100 = 1942.
        for (const QString &r : registros(inscritos, 3329))
            if (r.mid(1942, 7) == numero)
                achados << r;
        // More than one record of the same commitment is returned whole, which is how the
        // duplicate test below counts repeats.
        return achados;
    }
    // The first matching record is used. With no match, value(0) gives an empty string, so the
    // field comes back empty instead of throwing.
    QString campo(const QString &numero, int inicio, int largura) { return inscrito(numero).value(0).mid(inicio, largura); }
};

TEST_F(Restos, marchWritesTheCancellationOfACarriedOverCommitment)
{
    rodaMes(3);
    // The widths 6+4+5+7+7+8+16+120+1+6 add up to the record length of 180.
    EXPECT_EQ(registros(cancelamentos, 180),
              QStringList{Registro({{u"201045"_s, 6}, {u"2018"_s, 4}, {u"02030"_s, 5}, {u"0019501"_s, 7},
                                    {u"0019502"_s, 7}, {u"22032019"_s, 8}, {u"0000000000500,00"_s, 16},
                                    {u"CANCELAMENTO PARCIAL DE RESTOS A PAGAR NAO PROCESSADOS  CRECHE EM RECESSO"_s, 120},
                                    {u"N"_s, 1}, {u"000000"_s, 6}})});
    const QStringList e = erros();
    // Only cancellation errors are checked, because other writers' messages may appear in the same
    // log.
    EXPECT_TRUE(e.filter(u"CANCELAMENTO"_s).isEmpty()) << e.join(u'\n').toStdString();
}

TEST_F(Restos, aCancellationOfAnotherMonthIsNotWrittenAndALiquidatedOneSaysS)
{
    rodaMes(2);
    EXPECT_TRUE(linhas(cancelamentos).isEmpty()) << "February has no cancellation of a carry-over";
    // Giving the cancelled commitment a liquidation date makes it processed. The flag at offset
    // 173, after 6+4+5+7+7+8+16+120 characters, turns from "N" to "S".
    inst.executa(u"UPDATE DESPES SET DTLIQ = '30.11.2018' WHERE PKEMP = 19501"_s);
    // A second run in the same test needs a fresh module.
    inst.criaModulo();
    rodaMes(3);
    EXPECT_EQ(linhas(cancelamentos).value(0).mid(173, 1), u"S"_s);
}

TEST_F(Restos, aCancellationTheFileCannotPlaceIsRejectedNotWrittenWithZeros)
{
    // Cancellation 19502 now points at a commitment that does not exist. The new 19503 cancels
    // 100.00 of 19500 but has no unit code (CODLO_ANT NULL).
    inst.executa(u"UPDATE DESPES SET PKEMPA = 19999 WHERE PKEMP = 19502"_s);
    inst.executa(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, CODLO_ANT, PRODU) "
                 u"VALUES (19503, 19503, 19500, 7, '25.03.2019', -100.00, 'OR', 19500, NULL, NULL)"_s);
    rodaMes(3);
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"CANCELAMENTO RESTOS|19502|EMPENHO DE RESTOS CANCELADO NÃO ENCONTRADO"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"CANCELAMENTO RESTOS|19503|CANCELAMENTO DE RESTOS SEM UNIDADE ORÇAMENTÁRIA CADASTRADA"_s));
    EXPECT_FALSE(existe(cancelamentos)) << "a rejected file is deleted";
}

TEST_F(Restos, aReversalInThePaymentsOwnOrderAndDayIsCountedOnlyInTheReversalFile)
{
    // A 400.00 reversal in the order and day of the 3,000.00 carried-over
    // payment (2,700.00 by cheque and 300.00 withheld).
    inst.executa(u"INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CONTAD, "
                 u"CHEQN, DTLAN, VALOR, DESCO, ANULA) VALUES (23, 15, 13, 3, 852, 852, 1, 1, '12345-6', 1, '000110', "
                 u"'18.03.2019', -400.00, 0, 'S')"_s);
    roda(3, {EscritorPagamentosRestos, EscritorEstornoPagamentoRestos});
    const QStringList pagos = registros(u"PagamentosRestos.txt"_s, 125);
    ASSERT_EQ(pagos.size(), 1);
    // The payments record is 125 wide with the amount at offset 37. It still shows the full
    // 3,000.00 and does not net the 400.00 reversal.
    EXPECT_EQ(pagos[0].mid(37, 16), u"0000000003000,00"_s) << "not netted with the reversal";
    QStringList estornados;
    for (const QString &r : registros(u"EstornoPagamentoRestos.txt"_s, 187))
        estornados << r.mid(165, 16);
    // The reversal records are sorted first, because the test does not fix their order. The 500.00
    // one is the demo's own reversal.
    estornados.sort();
    EXPECT_EQ(estornados, (QStringList{u"0000000000400,00"_s, u"0000000000500,00"_s}));
}

TEST_F(Restos, januaryWritesTheCarriedOverCommitmentsAsTheLayoutSays)
{
    rodaMes(1);
    // Three commitments are from the year itself and six are carried over.
    EXPECT_EQ(registros(inscritos, 3329).size(), 9)
        << "three commitments of January and six carried over, liquidated this year, before or never";
    const QStringList r = inscrito(u"0019500"_s);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0],
              Registro({{u"201045"_s, 6}, aDireita(u"PREFEITURA MUNICIPAL DE ACUDE NOVO"_s, 250), {u"2018"_s, 4},
                        {u"02030"_s, 5}, aDireita(u"SECRETARIA DE EDUCACAO"_s, 250), {u"12"_s, 2},
                        aDireita(u"EDUCACAO"_s, 100), {u"361"_s, 3}, aDireita(u"ENSINO FUNDAMENTAL"_s, 100),
                        {u"0002"_s, 4}, aDireita(u"EDUCACAO DE QUALIDADE PARA TODOS"_s, 300), {u"2010"_s, 4},
                        aDireita(u"MANUTENCAO DO ENSINO FUNDAMENTAL  FUNDEB"_s, 500), {u"339030"_s, 6}, {u"3"_s, 1},
                        aDireita(u"MATERIAL DE CONSUMO"_s, 50), {u"3"_s, 1},
                        aDireita(u"OUTRAS DESPESAS CORRENTES"_s, 50), {u"90"_s, 2},
                        aDireita(u"APLICACOES DIRETAS"_s, 100), {u"30"_s, 2}, aDireita(u"MATERIAL DE CONSUMO"_s, 100),
                        {u"07"_s, 2}, aDireita(u"GENEROS DE ALIMENTACAO"_s, 100), {u"0019500"_s, 7},
                        {u"05112018"_s, 8}, {u"12345678000195"_s, 14}, aDireita(u"PADARIA PAO DE ACUCAR LTDA"_s, 150),
                        {u"1101"_s, 4}, aDireita(u"RECURSOS DO EXERCICIO CORRENTE"_s, 150),
                        aDireita(u"FORNECIMENTO DE PAO PARA A MERENDA DAS ESCOLAS MUNICIPAIS  NOVEMBRO E DEZEMBRO 2018"_s,
                                 1000),
                        {u"0000000003200,00"_s, 16}, {u"0000000002000,00"_s, 16}, {u"0000000001200,00"_s, 16},
                        {u"000000"_s, 6}}));
    // Both helpers re-read the module's log, so the message shows the same list that was tested.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(Restos, aCommitmentIsWrittenOnceWhateverItsLookUpsMatch)
{
    // A second unit of the same code, a second nature of the same parts and
    // a second liquidation in the year each repeated the record.
    inst.executa(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE) "
                 u"VALUES ('09', '999', '99', '0203001', 'OUTRA UNIDADE', 9, '2 Prefeitura Municip')"_s);
    inst.executa(u"INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) "
                 u"VALUES ('33903000', '3', '3', '90', '30', '00', 'OUTRA NATUREZA')"_s);
    inst.executa(u"INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (19500, 2, 2, '20.01.2019', 200.00)"_s);
    rodaMes(1);
    EXPECT_EQ(inscrito(u"0019500"_s).size(), 1) << erros().join(u'\n').toStdString();
    // Offset 3307 is the third amount: 2275 (history) + 1000 + 16 + 16. In the golden record it
    // reads 1200,00, so the extra 200.00 liquidation brings it down to 1000,00.
    EXPECT_EQ(campo(u"0019500"_s, 3307, 16), u"0000000001000,00"_s) << "unprocessed: 3,200 less 2,200 liquidated";
    inst.criaModulo();
    rodaMes(3);
    // The cancellation must not be repeated by the shared lookups either.
    EXPECT_EQ(registros(cancelamentos, 180).size(), 1);
}

TEST_F(Restos, aCommitmentWithoutCreditorOrBudgetMarkIsRejectedNotDropped)
{
    // Creditor 99 is not registered, and allocation 2 loses its budget or extra-budget mark. Each
    // is reported instead of making the commitment vanish from the join.
    inst.executa(u"UPDATE DESPES SET CODIF = 99 WHERE PKEMP = 19500"_s);
    inst.executa(u"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 2"_s);
    rodaMes(1);
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"RESTOS INSCRITOS|99|CREDOR DO EMPENHO NÃO CADASTRADO"_s)) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"RESTOS INSCRITOS|3|FICHA DA DESPESA SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s));
    EXPECT_EQ(registros(inscritos, 3329).size(), 0) << "the rejected file is deleted";
    EXPECT_FALSE(existe(inscritos));
}

TEST_F(Restos, aCommitmentWithoutKindIsWritten)
{
    inst.executa(u"UPDATE DESPES SET TPEM = NULL WHERE PKEMP = 4"_s);
    rodaMes(1);
    EXPECT_EQ(inscrito(u"0000004"_s).size(), 1);
}

TEST_F(Restos, theCreditorDocumentFollowsTheNatureAndTheCreditorType)
{
    // A payroll nature on commitment 851 and creditor type '03' on creditor 1. The document field
    // is 14 wide at offset 1957 (1942 + 7 + 8), and both cases must write it as zeros.
    inst.executa(u"UPDATE DESPES SET CATEC = '3.1.90.11.01' WHERE PKEMP = 851"_s);
    inst.executa(u"UPDATE DESFOR SET CODTIP = '03' WHERE CODIF = 1"_s);
    rodaMes(1);
    EXPECT_EQ(campo(u"0000851"_s, 1957, 14), u"00000000000000"_s) << "payroll nature, creditor with a CNPJ";
    EXPECT_EQ(campo(u"0000003"_s, 1957, 14), u"00000000000000"_s) << "creditor of type 03";
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();

    // A creditor with neither exception and no document is rejected, and the file is deleted.
    inst.executa(u"UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 7"_s);
    rodaJaneiro();
    EXPECT_TRUE(erros().contains(u"RESTOS INSCRITOS|7|CPF/CNPJ CREDOR INVALIDO"_s)) << erros().join(u'\n').toStdString();
    EXPECT_FALSE(existe(inscritos));
}

TEST_F(Restos, aShortHistoryIsFollowedByTheNotice)
{
    // The accented text comes out without its accent, and a short product text is followed by the
    // notice. The history field is 1000 wide at offset 2275.
    inst.executa(u"UPDATE DESPES SET PRODU = 'PÃO ESCOLA' WHERE PKEMP = 19500"_s);
    inst.executa(u"UPDATE DESPES SET PRODU = NULL WHERE PKEMP = 851"_s);
    rodaMes(1);
    EXPECT_EQ(campo(u"0019500"_s, 2275, 1000), u"PAO ESCOLA NAO INFORMADO"_s.rightJustified(1000, u' '));
    // A NULL product text yields the notice twice.
    EXPECT_EQ(campo(u"0000851"_s, 2275, 1000), u"NAO INFORMADO  NAO INFORMADO"_s.rightJustified(1000, u' '));
}

TEST_F(Restos, aUnitTheCourtKeepsRejectsTheCommitmentAndSkipsItsOtherChecks)
{
    // Both carry-overs of creditor 7.
    inst.executa(u"UPDATE DESPES SET CODLO_ANT = '9903001' WHERE PKEMP IN (19500, 19501)"_s);
    inst.executa(u"UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 7"_s);
    rodaMes(1);
    QStringList e = erros();
    // Sorting makes the comparison independent of the order in which the errors are logged.
    e.sort();
    EXPECT_EQ(e, (QStringList{u"RESTOS INSCRITOS|19500/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"_s,
                              u"RESTOS INSCRITOS|19501/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"_s}));
    EXPECT_FALSE(existe(inscritos));
}

TEST_F(Restos, anEntityWithoutAuthoriserForThePeriodIsRejectedOncePerUnitAndAnOpenTermCounts)
{
    // An authoriser term with no end date covers the whole month, so no error is raised.
    inst.executa(u"UPDATE TCEPB_ORDENADOR SET DTPRESTACAO_FIM = NULL WHERE UNIDADE = '1'"_s);
    rodaMes(1);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();

    // A term ending on 15 January leaves the rest of January without an authoriser. The error
    // comes once for each unit, not once for each commitment.
    inst.executa(u"UPDATE TCEPB_ORDENADOR SET DTPRESTACAO_FIM = '15.01.2019' WHERE UNIDADE = '1'"_s);
    rodaJaneiro();
    const QStringList e = erros();
    EXPECT_EQ(e.filter(u"ORDENADOR"_s),
              (QStringList{u"RESTOS INSCRITOS|20100|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"_s,
                           u"RESTOS INSCRITOS|20200|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"_s,
                           u"RESTOS INSCRITOS|20300|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"_s}))
        << e.join(u'\n').toStdString();
    data::DataSet &log = inst.modulo->cdsXML_Erros;
    // The data set is moved to its first row before fieldByName reads SEQ from it.
    log.first();
    EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(), 18);
}

TEST_F(Restos, aProgrammeCodeMissingRejectsTheCommitment)
{
    // The code keeps only two of the four parts seen in the golden record (12, 361, 0002, 2010),
    // so the commitment is rejected.
    inst.executa(u"UPDATE DESPES SET CFPRO_ANT = '12.361' WHERE PKEMP = 19500"_s);
    rodaMes(1);
    EXPECT_TRUE(erros().contains(u"RESTOS INSCRITOS|19500|EMPENHO - FUNCAO, SUB, PROG, PROJATIV IVALIDO"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(Restos, theSubElementOfTheUnfoldingIsCheckedAgainstTheCourtTable)
{
    // With no court code on the nature, the sub-element is looked up in the test's own table.
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.30.07'"_s);
    // The table holds 001 and 099 for element 30, so the unknown 07 is written as 99 at offset
    // 1840 (1738 + 2 + 100).
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s}, {{u"30"_s, u"001"_s}, {u"30"_s, u"099"_s}});
    rodaMes(1);
    EXPECT_EQ(campo(u"0019500"_s, 1840, 2), u"99"_s) << "unknown 07 becomes the court's 99";

    // Without 099 in the table there is nothing to fall back on, and the commitment is rejected.
    tabela("TCEPB_SUBELEMDESP_2013.XML", {u"ELEMENTO"_s, u"SUB"_s}, {{u"30"_s, u"001"_s}});
    rodaJaneiro();
    EXPECT_TRUE(erros().contains(u"RESTOS INSCRITOS|19500|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (07) ] NÃO É VÁLIDO"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(Restos, aSubElementOfThreeDigitsIsReadWholeAndNeverCut)
{
    // A three-digit court code whose value fits in two digits is written as "07".
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.30.007' WHERE CATEC = '3.3.90.30.07'"_s);
    rodaMes(1);
    EXPECT_EQ(campo(u"0019500"_s, 1840, 2), u"07"_s) << "not cut to \"00\"";
    // The code 107 cannot fit the two-character field, so it is rejected rather than cut.
    inst.executa(u"UPDATE TABCATEC SET COD_TCE = '3.3.90.30.107' WHERE CATEC = '3.3.90.30.07'"_s);
    rodaJaneiro();
    EXPECT_TRUE(erros().contains(u"RESTOS INSCRITOS|19500|SUBELEMENTO DO TCE COM MAIS DE DOIS DÍGITOS NÃO CABE NO ARQUIVO"_s))
        << erros().join(u'\n').toStdString();
}

TEST_F(Restos, aResourceSourceTheCourtDoesNotListNamesItsGroup)
{
    // Source 555 is not in the court table, and the error names the source's group, [1].
    inst.executa(u"UPDATE DESDIS SET FONCODIGO = '555' WHERE FICHA = 19500"_s);
    rodaMes(1);
    EXPECT_TRUE(erros().contains(u"RESTOS INSCRITOS|19500|FONTE DE RECURSO INFORMADA NO EMPENHO - [1] NÃO É VÁLIDO"_s))
        << erros().join(u'\n').toStdString();

    // Without the court table a missing or too long source is still refused.
    QFile::remove(inst.pastaTabdef() + u"TCEPB_FONTE_RECURSO_2019.XML"_s);
    // Without the court table, a four-digit source on 19500 and a NULL group on allocation 8100
    // are still each rejected.
    inst.executa(u"UPDATE DESDIS SET FONCODIGO = '1001' WHERE FICHA = 19500"_s);
    inst.executa(u"UPDATE DESDIS SET FONGRUPO = NULL WHERE FICHA = 8100"_s);
    rodaJaneiro();
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"RESTOS INSCRITOS|19500|FONTE DE RECURSO INFORMADA NO EMPENHO - [1] NÃO É VÁLIDO"_s))
        << e.join(u'\n').toStdString();
    EXPECT_TRUE(e.contains(u"RESTOS INSCRITOS|851|FONTE DE RECURSO INFORMADA NO EMPENHO - [] NÃO É VÁLIDO"_s));
}

} // namespace
