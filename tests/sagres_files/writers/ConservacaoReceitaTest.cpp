// Conservation of money in the revenue, extra-budget and transfer files: the
// March of the demo with the awkward rows of linhas_dificeis/, run for each
// entity. Every source row of the period reaches its file once, written or
// rejected with its reason; then the rows each of these files once lost,
// doubled, cut or sent with another row's data.
#include "tests/sagres_files/writers/Conservacao.h"

#include "core/helpers/Formatadores.h"
#include "platform/fb/Statement.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/EscritoresDespesaExtra.h"
#include "sagres_files/writers/EscritoresReceita.h"
#include "sagres_files/writers/EscritoresTransferencias.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

constexpr int marco = 3;

struct Entidade {
    int empresa;
    QString unidade;
};
const Entidade entidades[] = {{1, u"201045"_s}, {2, u"201046"_s}};

/// Where a file's records carry the source row's key, what no two records
/// share, and the amount.
struct Layout {
    QString arquivo;
    std::vector<std::pair<int, int>> chave;
    std::vector<std::pair<int, int>> unica;
    int valor; ///< the 16 characters of the amount start here
};

/// A source row as the test reads it from its table: the key its record
/// carries, the IDs the error log may name it by, and its amount as written.
struct LinhaFonte {
    QString chave;
    QStringList ids;
    text::Decimal valor;
};

const Layout receitaExtra{u"ReceitaExtra.txt"_s, {{6, 7}}, {{6, 7}}, 71};
const Layout estornoReceitaExtra{u"EstornoReceitaExtra.txt"_s, {{13, 7}}, {{13, 7}}, 28};
// One record per liquidation, payment day and bank account.
const Layout despesaExtra{u"DespesaExtra.txt"_s, {{6, 7}}, {{6, 7}, {22, 8}, {48, 13}}, 71};
const Layout estornoDespesaExtra{u"EstornoDespesaExtra.txt"_s, {{13, 7}}, {{13, 7}}, 28};
// One record per other entity and kind; the key is the entity's court code
// and the kind.
const Layout transfRecebida{u"TransfRecebida.txt"_s, {{6, 7}}, {{6, 6}, {12, 1}}, 14};
const Layout transfConcedida{u"TransfConcedida.txt"_s, {{6, 7}}, {{6, 6}, {12, 1}}, 14};

// The period's dates and the entity are bound as the first three values of
// every source query below.
const QString periodo = u" BETWEEN ? AND ? "_s;

class ConservacaoReceita : public Conservacao {
protected:
    void roda(const Entidade &e, std::initializer_list<Escritor> escritores)
    {
        rodaEntidade(marco, QString::number(e.empresa), e.unidade, escritores);
    }

    /// A number field as the record carries it: zero-padded, or left blank
    /// when the value is longer than the field (the row is then rejected).
    static QString campoNumero(const QString &valor, int largura)
    {
        const QString campo = NumeroTamanhoFixo(valor, largura);
        return campo.size() > largura ? QString(largura, u' ') : campo;
    }

    /// The source rows of `sql`, whose columns are the key (formatted here as
    /// the record's number field), up to two IDs and the amount.
    std::vector<LinhaFonte> fonte(const QString &sql, int empresa, int larguraChave)
    {
        fb::Statement consulta(dm->Conexao.Conexao(), nullptr, sql);
        consulta.setParameters({fb::Value(QDate(2019, 3, 1)), fb::Value(QDate(2019, 3, 31)), fb::Value(empresa)});
        consulta.execute();
        std::vector<LinhaFonte> linhas;
        while (consulta.fetch()) {
            LinhaFonte l;
            const QString chave = consulta.value(0).toString();
            l.chave = campoNumero(chave, larguraChave);
            for (int coluna : {1, 2}) {
                if (!consulta.value(coluna).isNull())
                    l.ids << consulta.value(coluna).toString().trimmed();
            }
            l.valor = consulta.value(3).toDecimal();
            linhas.push_back(l);
        }
        return linhas;
    }

    /// The file as written carries every source row once; the rows the log
    /// rejects plus the records of the others make up the source's sum.
    void confere(const Layout &layout, const std::vector<LinhaFonte> &linhas, const QString &tipo, int empresa)
    {
        SCOPED_TRACE(layout.arquivo.toStdString() + " of entity " + std::to_string(empresa));
        const QStringList registros = gerados(layout.arquivo);
        semChaveRepetida(registros, layout.unica, layout.arquivo.toLatin1().constData());
        const QStringList rejeitados = idsRejeitados(tipo);
        const QStringList longos = idsValorLongo(tipo);
        text::Decimal soma, rejeitada, longa;
        QSet<QString> chavesRejeitadas;
        for (const LinhaFonte &l : linhas) {
            soma += l.valor;
            if (std::any_of(l.ids.begin(), l.ids.end(), [&](const QString &id) { return longos.contains(id); }))
                longa += l.valor;
            const bool rejeitadaPeloLog =
                std::any_of(l.ids.begin(), l.ids.end(), [&](const QString &id) { return rejeitados.contains(id); });
            if (rejeitadaPeloLog) {
                rejeitada += l.valor;
                chavesRejeitadas << l.chave;
            }
        }
        text::Decimal escrita;
        for (const QString &r : registros) {
            if (!chavesRejeitadas.contains(chave(r, layout.chave)))
                escrita += valorCampo(r, layout.valor, 16);
        }
        EXPECT_EQ((escrita + rejeitada).toString().toStdString(), soma.toString().toStdString())
            << "rejected " << rejeitada.toString().toStdString();
        // A record whose amount is longer than its field carries it blank.
        EXPECT_EQ((somaCampo(registros, layout.valor, 16) + longa).toString().toStdString(),
                  soma.toString().toStdString())
            << "every source row has its one record, rejected or not";
    }

    static QString chave(const QString &registro, const std::vector<std::pair<int, int>> &campos)
    {
        QString k;
        for (const auto &[inicio, largura] : campos)
            k += registro.mid(inicio, largura);
        return k;
    }
    /// A field of the record whose whole key (`unica`) is `k`; empty when none.
    std::string campo(const Layout &layout, const QString &k, int inicio, int largura) const
    {
        return registro(layout, k).mid(inicio, largura).toStdString();
    }
    /// The record whose whole key (`unica`) is `k`, empty when none.
    QString registro(const Layout &layout, const QString &k) const
    {
        for (const QString &r : gerados(layout.arquivo)) {
            if (chave(r, layout.unica) == k)
                return r;
        }
        return QString();
    }
};

const QString tipoReceitaExtra = u"RELACIONAMENTO RECEITA EXTRA"_s;
const QString tipoDespesaExtra = u"RELACIONAMENTO DESPESA EXTRA"_s;
const QString tipoTransferencias = u"TRANSFERENCIAS"_s;

// The period's entries of the entity's allocations not marked budget (an
// allocation without flag may be either: both files reject its entries);
// each test adds what its file leaves to other files.
const QString fichasReceitaExtra = u" FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                   "WHERE A.DTLAN"_s
                                   + periodo + u"AND B.EMPRESA = ? AND B.EXTRA IS DISTINCT FROM 'N' "_s;

TEST_F(ConservacaoReceita, extraBudgetRevenueAndItsReversalsSendEveryEntryOnce)
{
    for (const Entidade &e : entidades) {
        roda(e, {EscritorReceitaExtra});
        confere(receitaExtra,
                fonte(u"SELECT A.NLANC, A.NLANC, 'FICHA: ' || A.FICHA, A.VAREC"_s + fichasReceitaExtra
                          + u"AND B.EXP_TCE = 'S' AND (B.BALCO IS NULL OR SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN "
                            u"('3237', '3211')) AND A.VAREC > 0"_s,
                      e.empresa, 7),
                tipoReceitaExtra, e.empresa);
        roda(e, {EscritorEstornoReceitaExtra});
        confere(estornoReceitaExtra,
                // Every reversal, one of a receipt the file above leaves out included.
                fonte(u"SELECT A.NLANC, A.NLANC, NULL, -A.VAREC"_s + fichasReceitaExtra
                          + u"AND (B.BALCO IS NULL OR SUBSTRING(B.BALCO FROM 1 FOR 4) <> '3237') AND A.VAREC < 0"_s,
                      e.empresa, 7),
                tipoReceitaExtra, e.empresa);
    }
}

/// The budget revenue file's amounts with their signs: sign code "1" is a
/// positive amount, but a deduction's (kind 3) negative one.
text::Decimal somaComSinal(const QStringList &registros)
{
    text::Decimal soma;
    for (const QString &registro : registros) {
        const bool deducao = registro.mid(19, 1) == u"3"_s;
        const bool positivo = (registro.mid(14, 1) == u"1"_s) != deducao;
        const auto valor = text::Decimal::parse(registro.mid(20, 16));
        EXPECT_TRUE(valor.has_value()) << registro.toStdString();
        soma += positivo ? valor.value_or(text::Decimal()) : text::Decimal() - valor.value_or(text::Decimal());
    }
    return soma;
}

TEST_F(ConservacaoReceita, budgetRevenueAndItsReversalsSumWithTheirSignCodes)
{
    for (const Entidade &e : entidades) {
        roda(e, {EscritorReceitaOrcamentaria});
        const QStringList r = gerados(u"ReceitaOrcamentaria.txt"_s);
        semChaveRepetida(r, {{6, 8}, {14, 1}, {15, 4}, {19, 1}}, "ReceitaOrcamentaria.txt");
        const text::Decimal escrita = somaComSinal(r);
        const text::Decimal fonte = somaFonte(
            u"SELECT SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE A.DTLAN"_s + periodo
                + u"AND B.EMPRESA = ? AND B.EXTRA IS DISTINCT FROM 'S' AND SUBSTRING(B.CODRE FROM 1 FOR 4) <> '9510'"_s,
            {fb::Value(QDate(2019, 3, 1)), fb::Value(QDate(2019, 3, 31)), fb::Value(e.empresa)});
        EXPECT_EQ(escrita.toString().toStdString(), fonte.toString().toStdString()) << "entity " << e.empresa;
    }
}

TEST_F(ConservacaoReceita, deductionsAreCountedOnceAgainstTheDeductionEntries)
{
    const QString tipo = u"RECEITA ORCAMENTARIA"_s;
    // The valid deductions (9510) of the allocation an entry deducts from.
    const QString deducoes = u"(SELECT COUNT(*) FROM RECORC_DEDUCOES Z JOIN RECTAB T ON T.CODRE = Z.CODRE "
                             "WHERE Z.FICHA = A.FICHADEDUZ AND Z.CODRE_REF LIKE '9510%' AND T.VALIDO = 'S')"_s;
    // The deduction entries of the entity's budget allocations, read by the
    // entry's own allocation: one deducting from an allocation that is not
    // registered counts too.
    const QString lancamentos = u" FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA WHERE A.DTLAN"_s + periodo
                                + u"AND B.EMPRESA = ? AND B.EXTRA IS DISTINCT FROM 'S' AND A.FICHADEDUZ IS NOT NULL"_s;
    for (const Entidade &e : entidades) {
        SCOPED_TRACE("entity " + std::to_string(e.empresa));
        roda(e, {EscritorReceitaOrcamentaria});
        const std::vector<fb::Value> valores = {fb::Value(QDate(2019, 3, 1)), fb::Value(QDate(2019, 3, 31)),
                                                fb::Value(e.empresa)};
        // What the file carries beyond the budget revenue proper is the
        // deduction entries, each once, written or rejected.
        const text::Decimal receitas = somaFonte(
            u"SELECT SUM(A.VAREC) FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA WHERE A.DTLAN"_s + periodo
                + u"AND B.EMPRESA = ? AND B.EXTRA IS DISTINCT FROM 'S' AND A.FICHADEDUZ IS NULL AND B.CODRE NOT LIKE '9510%'"_s,
            valores);
        const text::Decimal deducao = somaFonte(u"SELECT SUM(A.VAREC)"_s + lancamentos, valores);
        EXPECT_EQ((somaComSinal(gerados(u"ReceitaOrcamentaria.txt"_s)) - receitas).toString().toStdString(),
                  deducao.toString().toStdString());
        // An allocation not registered, with no valid deduction or with
        // several rejects its entries, for one reason each.
        fb::Statement consulta(dm->Conexao.Conexao(), nullptr,
                               u"SELECT DISTINCT 'FICHA: ' || A.FICHADEDUZ"_s + lancamentos + u" AND "_s + deducoes + u" <> 1"_s);
        consulta.setParameters(valores);
        consulta.execute();
        QStringList esperados;
        while (consulta.fetch())
            esperados << consulta.value(0).toString();
        QStringList rejeitados;
        for (const QString &erro : erros()) {
            if (erro.startsWith(tipo + u'|') && erro.contains(u"LANCAMENTO DE DEDUCAO"_s))
                rejeitados << erro.section(u'|', 1, 1);
        }
        rejeitados.sort();
        esperados.sort();
        EXPECT_EQ(rejeitados, esperados);
        EXPECT_FALSE(esperados.isEmpty()) << "the awkward rows hold such an allocation";
    }
}

TEST_F(ConservacaoReceita, extraBudgetExpenseSendsEachBankAccountItsOwnShare)
{
    // The splits of the period per liquidation, day and account; a share
    // withheld goes with an account paid that day, and has none without one.
    const QString sql =
        u"SELECT P.NUMERO, P.DTLAN, P.CONTA, SUM(P.VALOR) FROM (SELECT R.PKEMP || R.NUMSUB AS NUMERO, R.DTLAN, R.VALOR, "
        "CASE WHEN R.CHEQN = 'DESCONTO' THEN (SELECT MIN(Q.CONTA) FROM RATEIO_PAGAMENTO Q WHERE Q.PKEMP = R.PKEMP "
        "AND Q.NUMSUB = R.NUMSUB AND Q.DTLAN = R.DTLAN AND Q.VALOR > 0 AND COALESCE(Q.CHEQN, '') <> 'DESCONTO') "
        "ELSE R.CONTA END AS CONTA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS C ON C.FICHA = D.FICHA WHERE R.DTLAN"_s
        + periodo + u"AND C.EMPRESA = ? AND C.EXTRA = 'S' AND C.EXP_TCE = 'S') P GROUP BY 1, 2, 3"_s;
    for (const Entidade &e : entidades) {
        SCOPED_TRACE("entity " + std::to_string(e.empresa));
        roda(e, {EscritorDespesaExtra});
        QMap<QString, text::Decimal> escrito, fonte;
        for (const QString &r : gerados(despesaExtra.arquivo))
            escrito[chave(r, despesaExtra.unica)] += valorCampo(r, despesaExtra.valor, 16);
        fb::Statement consulta(dm->Conexao.Conexao(), nullptr, sql);
        consulta.setParameters({fb::Value(QDate(2019, 3, 1)), fb::Value(QDate(2019, 3, 31)), fb::Value(e.empresa)});
        consulta.execute();
        QStringList semConta;
        while (consulta.fetch()) {
            const QString numero = consulta.value(0).toString();
            const QDate dia = consulta.value(1).toDate();
            const QString k = campoNumero(numero, 7) + dia.toString(u"ddMMyyyy"_s)
                              + campoNumero(LimpaTexto(consulta.value(2).toString()), 13);
            if (!consulta.value(3).toDecimal().isZero())
                fonte[k] += consulta.value(3).toDecimal();
            if (consulta.value(2).isNull())
                semConta << u"PAGAMENTO "_s + numero + u" DE "_s + dia.toString(u"dd/MM/yyyy"_s);
        }
        for (auto it = fonte.cbegin(); it != fonte.cend(); ++it)
            EXPECT_EQ(escrito.value(it.key()).toString().toStdString(), it.value().toString().toStdString())
                << "liquidation, day and account " << it.key().toStdString();
        EXPECT_EQ(escrito.keys(), fonte.keys());
        const QStringList rejeitados = idsRejeitados(tipoDespesaExtra);
        for (const QString &id : semConta)
            EXPECT_TRUE(rejeitados.contains(id)) << "a share without cheque is rejected: " << id.toStdString();
    }
}

TEST_F(ConservacaoReceita, extraBudgetExpenseAndItsReversalsSendEveryPaymentOnce)
{
    for (const Entidade &e : entidades) {
        roda(e, {EscritorDespesaExtra});
        // The splits of a liquidation paid in the period, of exported allocations.
        confere(despesaExtra,
                fonte(u"SELECT R.PKEMP || R.NUMSUB, R.PKEMP || R.NUMSUB, D.FICHA, R.VALOR FROM RATEIO_PAGAMENTO R "
                      "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS C ON C.FICHA = D.FICHA "
                      "WHERE R.DTLAN"_s
                          + periodo + u"AND C.EMPRESA = ? AND C.EXTRA = 'S' AND C.EXP_TCE = 'S'"_s,
                      e.empresa, 7),
                tipoDespesaExtra, e.empresa);
        roda(e, {EscritorEstornoDespesaExtra});
        // The extra-budget commitments of the period that reverse.
        confere(estornoDespesaExtra,
                fonte(u"SELECT D.NEMPG, D.NEMPG, NULL, D.VADEM FROM DESPES D INNER JOIN DESDIS C ON C.FICHA = D.FICHA "
                      "WHERE D.DATAE"_s
                          + periodo + u"AND C.EMPRESA = ? AND C.EXTRA = 'S' AND D.TPEM = 'EX' AND D.VADEM < 0"_s,
                      e.empresa, 7),
                tipoDespesaExtra, e.empresa);
    }
}

TEST_F(ConservacaoReceita, transfersReceivedAndGrantedSendEveryTransferOnce)
{
    // The key is the other entity's court code and the kind; a transfer
    // whose other entity has none is rejected under that entity's number, a
    // kind whose sum is too long for its field under the code and the kind.
    const auto sql = [](const QString &outra, const QString &tipo, const QString &valor, const QString &lado) {
        return u"SELECT COALESCE(X.CODAUDESP, 0) || "_s + tipo + u", 'ENTIDADE ' || T."_s + outra + u", "
               u"'TRANSFERENCIA: ' || X.CODAUDESP || '/' || "_s + tipo + u", "_s + valor
               + u" FROM TRANSFENTIDADE T LEFT JOIN TABEMPRESA X ON X.EMPRESA = T."_s + outra
               + u" LEFT JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO WHERE T.DTLAN"_s + periodo + u"AND T."_s
               + lado + u" = ? AND T.ENTIDADEORIGEM <> T.ENTIDADEDESTINO"_s;
    };
    const struct {
        Escritor escritor;
        const Layout &layout;
        QString sql;
    } lados[] = {
        {EscritorTransfRecebida, transfRecebida,
         sql(u"ENTIDADEORIGEM"_s, u"CASE WHEN D.TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END"_s,
             u"T.VALOR"_s, u"ENTIDADEDESTINO"_s)},
        {EscritorTransfConcedida, transfConcedida,
         sql(u"ENTIDADEDESTINO"_s,
             u"CASE WHEN D.TIPO = 2 AND T.VALOR > 0 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END"_s,
             u"ABS(T.VALOR)"_s, u"ENTIDADEORIGEM"_s)},
    };
    for (const Entidade &e : entidades) {
        for (const auto &lado : lados) {
            roda(e, {lado.escritor});
            confere(lado.layout, fonte(lado.sql, e.empresa, 7), tipoTransferencias, e.empresa);
        }
    }
}

// --- the rows the files once lost, doubled, cut or mixed up ---------------------------

TEST_F(ConservacaoReceita, extraBudgetRevenueTakesExtraBudgetAllocationsOnlyAndRejectsOnesWithoutExtraAccount)
{
    roda(entidades[0], {EscritorReceitaExtra});
    EXPECT_TRUE(registro(receitaExtra, u"0000807"_s).isEmpty()) << "a budget receipt is budget revenue only";
    // Its receipt's record lacks the court account: the file is withheld.
    EXPECT_TRUE(erros().contains(tipoReceitaExtra + u"|FICHA: 802|CONTA EXTRA ORCAMENTARIA DA FICHA NAO ENCONTRADA"_s));
    EXPECT_EQ(campo(receitaExtra, u"0000808"_s, 13, 9), "000000000");
    EXPECT_FALSE(existe(receitaExtra.arquivo));
}

TEST_F(ConservacaoReceita, aRevenueReversalNamesTheEntryOfItsOwnAllocationAndNoneIsDropped)
{
    roda(entidades[0], {EscritorEstornoReceitaExtra});
    EXPECT_EQ(campo(estornoReceitaExtra, u"0000803"_s, 6, 7), "0000801") << "INSS reverses INSS";
    EXPECT_EQ(campo(estornoReceitaExtra, u"0000804"_s, 6, 7), "0000802") << "ISS reverses ISS";
    EXPECT_EQ(campo(estornoReceitaExtra, u"0000806"_s, 6, 7), "0000805") << "the same day's entry";
    EXPECT_EQ(campo(estornoReceitaExtra, u"0000811"_s, 6, 7), "0000810")
        << "an extra account without creditor";
    EXPECT_TRUE(erros().contains(tipoReceitaExtra + u"|809|CONTA EXTRA ORCAMENTARIA DA FICHA NAO ENCONTRADA"_s));
}

TEST_F(ConservacaoReceita, aDeductionFromAnUnregisteredAllocationIsRejectedUnderItsOwnEntity)
{
    roda(entidades[0], {EscritorReceitaOrcamentaria});
    EXPECT_TRUE(erros().contains(
        u"RECEITA ORCAMENTARIA|FICHA: 8799|LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA INEXISTENTE NO CADASTRO DE FICHAS"_s));
    // Its record carries the unit of the entry's own allocation (103).
    EXPECT_TRUE(gerados(u"ReceitaOrcamentaria.txt"_s).contains(u"201045        2    10000000000250,00032019000000"_s));
}

TEST_F(ConservacaoReceita, revenueEntryNumbersOverSevenDigitsAreRejectedNotCut)
{
    roda(entidades[0], {EscritorReceitaExtra});
    const QString excede = u"EXCEDE O TAMANHO DO CAMPO "_s;
    EXPECT_TRUE(erros().contains(tipoReceitaExtra + u"|89900800|VALOR 89900800 "_s + excede
                                 + u"NÚMERO DO LANÇAMENTO (7 CARACTERES)"_s));
    roda(entidades[0], {EscritorEstornoReceitaExtra});
    EXPECT_TRUE(erros().contains(tipoReceitaExtra + u"|89900801|VALOR 89900800 "_s + excede
                                 + u"NÚMERO DO LANÇAMENTO (7 CARACTERES)"_s));
    inst.executa(u"UPDATE RECEIT SET NLANC = 899 WHERE NLANC = 89900800"_s);
    roda(entidades[0], {EscritorEstornoReceitaExtra});
    EXPECT_TRUE(erros().contains(tipoReceitaExtra + u"|89900801|VALOR 89900801 "_s + excede
                                 + u"NÚMERO DO ESTORNO (7 CARACTERES)"_s));
}

TEST_F(ConservacaoReceita, anExtraBudgetPaymentTakesTheBankAccountOfItsOwnDay)
{
    const QString dia4 = u"0008011"_s u"04032019"_s, dia19 = u"0008011"_s u"19032019"_s;
    roda(entidades[0], {EscritorDespesaExtra});
    EXPECT_FALSE(registro(despesaExtra, dia4 + u"0000000123456"_s).isEmpty());
    EXPECT_FALSE(registro(despesaExtra, dia19 + u"0000000234567"_s).isEmpty())
        << "the 19th's order pays from account 23456-7";
    EXPECT_TRUE(registro(despesaExtra, dia19 + u"0000000123456"_s).isEmpty());
    inst.executa(u"DELETE FROM CHEQORD WHERE ORDPG = 802"_s);
    roda(entidades[0], {EscritorDespesaExtra});
    EXPECT_FALSE(registro(despesaExtra, dia19 + u"0000000234567"_s).isEmpty())
        << "an order without cheque: the day's split says the account";
}

TEST_F(ConservacaoReceita, anExtraBudgetPaymentFromTwoAccountsGivesEachItsShare)
{
    const QString dia = u"0006011"_s u"21032019"_s;
    roda(entidades[0], {EscritorDespesaExtra});
    EXPECT_EQ(campo(despesaExtra, dia + u"0000000123456"_s, 71, 16), "0000000000300,00");
    EXPECT_EQ(campo(despesaExtra, dia + u"0000000234567"_s, 71, 16), "0000000000200,00");
    EXPECT_EQ(campo(despesaExtra, u"0006021"_s u"22032019"_s u"0000000123456"_s, 71, 16), "0000000000200,00")
        << "the share withheld goes with the day's cheque";
    EXPECT_TRUE(erros().contains(tipoDespesaExtra + u"|PAGAMENTO 6021 DE 26/03/2019|"
                                                    u"PARTE DO PAGAMENTO SEM CHEQUE NEM CONTA BANCARIA NO DIA"_s));
}

TEST_F(ConservacaoReceita, aTransferWithAnEntityWithoutCourtCodeIsRejectedNamingTheEntity)
{
    for (Escritor escritor : {EscritorTransfConcedida, EscritorTransfRecebida}) {
        roda(entidades[0], {escritor});
        EXPECT_TRUE(erros().contains(tipoTransferencias + u"|ENTIDADE 803|ENTIDADE DA TRANSFERENCIA SEM CODIGO SAGRES"_s))
            << "box " << escritor().caixa;
    }
}

} // namespace
