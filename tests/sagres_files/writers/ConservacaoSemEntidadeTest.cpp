// Journal lines and bank accounts without an entity in a unit's run: the
// demo with its awkward rows and the rows of sem_entidade.sql (an entry whose
// lines have no entity, a town hall entry whose credit line has none, a
// health fund entry whose credit line names an entity not registered, a bank
// account of no entity). Each unit's run accounts for its entities' lines and
// for the lines of no entity of its own entries, and of the entry of none:
// written or rejected, once each, and no entry goes out without some of its
// lines. Every unit's run names the account of no entity in each bank file.
#include "tests/sagres_files/writers/RegistroLancamento.h"

#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/EscritoresContasBancarias.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;
using namespace testsupport::registroLancamento;

namespace {

struct Unidade {
    const char *empresa;
    const char *unidade;
    /// The key of the fixture's entry of the entity with a line of no entity,
    /// and that line.
    const char *chave;
    int linhaSemEntidade;
    /// The ID of that line's rejected row.
    QString (*idSemEntidade)(std::int64_t numero);
    /// The other unit's line of no entity, which this run leaves to it.
    int linhaDaOutra;
};

QString porNumero(std::int64_t numero)
{
    return u"SEQ. SAGRES: "_s + QString::number(numero);
}

QString entidade9(std::int64_t)
{
    return u"ENTIDADE: 9"_s;
}

const Unidade unidades[] = {{"1", "201045", "SE98PMA", 9800022, porNumero, 9800032},
                            {"2", "201046", "SE98FMS", 9800032, entidade9, 9800022}};

/// The entry of no entity: every unit's run names it.
constexpr int linhaDeNenhuma = 9800011;

const QString erroEntidade = u"ENTIDADE DO LANÇAMENTO INEXISTENTE NO CADASTRO DE ENTIDADES"_s;

class ConservacaoSemEntidade : public Conservacao {
protected:
    void SetUp() override
    {
        Conservacao::SetUp();
        fb::ScriptRunner(dm->Conexao.Conexao())
            .runFile(QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/sagres_files/writers/sem_entidade.sql"));
    }

    std::int64_t numero(int sequencia)
    {
        return inst.consulta(u"SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA = ?"_s,
                             {fb::Value(std::int64_t(sequencia))})
            .toInt64();
    }

    /// The March lines a unit's run accounts for, summed per entry and
    /// account: its entity's (for the town hall, of type 1, also the kind-2
    /// lines of every entity of type 1 or 2), every line of its entry with a
    /// line of no entity, and the entry of none.
    QMap<QString, text::Decimal> somasFonte(const Unidade &u)
    {
        const QString tipo1 = u.empresa == QLatin1String("1")
                                  ? u" OR (C.IE = 2 AND C.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO IN (1, 2)))"_s
                                  : QString();
        fb::Statement consulta(
            inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(),
            u"SELECT C.SEQ_SAGRES, C.BALCO, SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) FROM CONDIA_TCE C "
            "WHERE C.DATAE BETWEEN '01.03.2019' AND '31.03.2019' AND C.SEQ_SAGRES IS NOT NULL AND C.BALCO IS NOT NULL "
            "AND (C.IE IS NULL OR C.IE < 32) AND (C.UG = CAST(? AS INTEGER) OR C.CHAVE IN ('SE98SEM', CAST(? AS VARCHAR(20)))"_s
                + tipo1 + u") GROUP BY 1, 2"_s);
        consulta.setParameters({fb::Value(std::int64_t(u.empresa[0] - '0')), fb::Value(QString::fromLatin1(u.chave))});
        consulta.execute();
        QMap<QString, text::Decimal> somas;
        while (consulta.fetch()) {
            const text::Decimal valor = consulta.value(2).toDecimal();
            if (!valor.isZero())
                somas[QString::number(consulta.value(0).toInt64()) + u'|' + consulta.value(1).toString().trimmed()] +=
                    valor;
        }
        return somas;
    }
};

TEST_F(ConservacaoSemEntidade, eachUnitAccountsForItsLinesOfNoEntityAndSendsNoEntryWithoutThem)
{
    for (const Unidade &u : unidades) {
        SCOPED_TRACE(std::string("entity ") + u.empresa);
        rodaEntidade(3, QString::fromLatin1(u.empresa), QString::fromLatin1(u.unidade),
                     {EscritorDiarioFinanceiro, lancamentos});
        const QStringList registros = registrosGerados(u"LancamentoContabil.txt"_s, largura);
        const QStringList log = erros();

        // Per entry and account, the records (rejected or not) carry the
        // source lines' money, each line once.
        QMap<QString, text::Decimal> escritos;
        QMap<qint64, text::Decimal> porEntrada;
        QStringList comCodigo;
        for (const QString &r : registros) {
            escritos[chaveEntradaConta(r)] += valorComLado(r);
            porEntrada[entrada(r)] += valorComLado(r);
            if (!codigo(r).isEmpty())
                comCodigo << r;
        }
        const QMap<QString, text::Decimal> esperados = somasFonte(u);
        for (auto i = escritos.cbegin(); i != escritos.cend(); ++i)
            EXPECT_EQ(i.value().toString(), esperados.value(i.key()).toString()) << i.key().toStdString();
        EXPECT_EQ(escritos.keys().join(u' ').toStdString(), esperados.keys().join(u' ').toStdString());
        semChaveRepetida(comCodigo, camposChave, "LancamentoContabil.txt");

        // An entry no rejected row names is whole: its lines net to zero. The
        // entries of the lines of no entity are those lines' rejected rows.
        QSet<qint64> deNenhuma;
        fb::Statement semEntidade(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(),
                                  u"SELECT DISTINCT C.SEQ_SAGRES FROM CONDIA_TCE C WHERE C.SEQ_SAGRES IS NOT NULL "
                                  "AND NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = C.UG)"_s);
        semEntidade.execute();
        while (semEntidade.fetch())
            deNenhuma.insert(semEntidade.value(0).toInt64());
        for (auto i = porEntrada.cbegin(); i != porEntrada.cend(); ++i) {
            if (deNenhuma.contains(i.key()))
                continue;
            const QString id = u"SEQ. SAGRES: "_s + QString::number(i.key());
            const bool nomeada = std::any_of(log.cbegin(), log.cend(), [&id](const QString &e) {
                const QString chave = e.section(u'|', 1, 1);
                return chave == id || chave.startsWith(id + u' ');
            });
            EXPECT_TRUE(nomeada || i.value().isZero())
                << "entry " << i.key() << " sent without some of its lines: " << i.value().toString().toStdString();
        }

        // Both journal files name the lines of no entity this run answers
        // for, and reject its entry with one, naming that line.
        const QString incompleta = porNumero(numero(u.linhaSemEntidade - 1)) + u" LINHA: "_s
                                   + QString::number(u.linhaSemEntidade) + u"|LANÇAMENTO COM LINHA SEM ENTIDADE: LINHA "_s
                                   + QString::number(u.linhaSemEntidade) + u" (SEQ. SAGRES: "_s
                                   + QString::number(numero(u.linhaSemEntidade)) + u")"_s;
        for (const QString &tipo : {u"LANÇAMENTO CONTABIL|"_s, u"DIARIO FINANCEIRO|"_s}) {
            for (const QString &esperado :
                 {tipo + incompleta, tipo + u.idSemEntidade(numero(u.linhaSemEntidade)) + u'|' + erroEntidade,
                  tipo + porNumero(numero(linhaDeNenhuma)) + u'|' + erroEntidade})
                EXPECT_TRUE(log.contains(esperado)) << esperado.toStdString() << "\n" << log.join(u'\n').toStdString();
        }
        // The other unit's line is left to its run.
        const QString outra = porNumero(numero(u.linhaDaOutra));
        for (const QString &e : log)
            EXPECT_FALSE(e.section(u'|', 1, 1) == outra) << e.toStdString();

        // The journal has one record per entry of the run, rejected or not.
        QSet<qint64> noDiario;
        for (const QString &r : registrosGerados(u"DiarioFinanceiro.txt"_s, 180))
            noDiario.insert(r.mid(6, 8).toLongLong());
        QSet<qint64> daFonte;
        for (const QString &chave : esperados.keys())
            daFonte.insert(chave.section(u'|', 0, 0).toLongLong());
        EXPECT_TRUE(daFonte.subtract(noDiario).isEmpty()) << "entries without a journal record";
    }
}

/// The line the entry file below takes the entity from once it has read the
/// lines of no entity, as a user of the accounting program could meanwhile.
std::int64_t linhaQuePerdeAEntidade = 0;

DescricaoEscritor lancamentosComLinhaQuePerdeAEntidade()
{
    DescricaoEscritor d = lancamentos();
    d.preparacao = [preparacao = d.preparacao](TDM_GeraArquivoTXT &m) {
        preparacao(m);
        fb::Statement::executeOnce(m.Conexao(), nullptr, u"UPDATE CONDIA_TCE SET UG = NULL WHERE SEQUENCIA = ?"_s,
                                   {fb::Value(linhaQuePerdeAEntidade)});
    };
    return d;
}

TEST_F(ConservacaoSemEntidade, aLineThatLosesItsEntityDuringTheRunIsNamedNotLeftToAnotherUnit)
{
    linhaQuePerdeAEntidade =
        inst.consulta(u"SELECT MIN(SEQUENCIA) FROM CONDIA_TCE WHERE UG = 1 AND BALCO IS NOT NULL AND IE < 32 "
                      "AND DATAE BETWEEN '01.03.2019' AND '31.03.2019'"_s)
            .toInt64();
    const Unidade &u = unidades[0];
    rodaEntidade(3, QString::fromLatin1(u.empresa), QString::fromLatin1(u.unidade),
                 {EscritorDiarioFinanceiro, lancamentosComLinhaQuePerdeAEntidade});
    const QString esperado =
        u"LANÇAMENTO CONTABIL|"_s + porNumero(numero(int(linhaQuePerdeAEntidade))) + u'|' + erroEntidade;
    EXPECT_TRUE(erros().contains(esperado)) << esperado.toStdString() << "\n" << erros().join(u'\n').toStdString();
}

/// The journal file of the test below: once it has read the lines of no
/// entity, the town hall entry's line of no entity is given its entity, as a
/// user of the accounting program could meanwhile.
DescricaoEscritor diarioComLinhaQueGanhaAEntidade()
{
    DescricaoEscritor d = EscritorDiarioFinanceiro();
    d.preparacao = [preparacao = d.preparacao](TDM_GeraArquivoTXT &m) {
        preparacao(m);
        fb::Statement::executeOnce(m.Conexao(), nullptr, u"UPDATE CONDIA_TCE SET UG = 1 WHERE SEQUENCIA = ?"_s,
                                   {fb::Value(std::int64_t(unidades[0].linhaSemEntidade))});
    };
    return d;
}

TEST_F(ConservacaoSemEntidade, bothJournalFilesRejectTheSameEntriesWhenALineGainsItsEntityBetweenThem)
{
    const Unidade &u = unidades[0];
    rodaEntidade(3, QString::fromLatin1(u.empresa), QString::fromLatin1(u.unidade),
                 {diarioComLinhaQueGanhaAEntidade, lancamentos});
    QStringList diario;
    QStringList entradas;
    for (const QString &e : erros()) {
        if (!e.contains(u"|LANÇAMENTO COM LINHA SEM ENTIDADE: "_s))
            continue;
        (e.startsWith(u"DIARIO FINANCEIRO|"_s) ? diario : entradas) << e.section(u'|', 1);
    }
    diario.sort();
    entradas.sort();
    EXPECT_FALSE(diario.isEmpty());
    EXPECT_EQ(entradas.join(u'\n').toStdString(), diario.join(u'\n').toStdString());
}

TEST_F(ConservacaoSemEntidade, everyUnitNamesTheBankAccountOfNoEntityInEachBankFile)
{
    const QString conta = u"0000000980011"_s;
    const QString erro = u"98001-1|CONTA BANCARIA SEM ENTIDADE OU DE ENTIDADE INEXISTENTE NO CADASTRO DE ENTIDADES"_s;
    struct Arquivo {
        DescricaoEscritor (*escritor)();
        QString nome;
        int inicioConta;
        QString valor; ///< the account's amount where the file carries one
        int inicioValor = 0;
    };
    const Arquivo arquivos[] = {
        {EscritorCadastroContaBancaria, u"CadastroContaBancaria.txt"_s, 6, {}},
        {EscritorRelacionamentoCCorrenteFontePagadora, u"RelacionamentoCCorrenteFontePagadora.txt"_s, 6, {}},
        {EscritorConciliacaoBancaria, u"ConciliacaoBancaria.txt"_s, 6, {}},
        {EscritorSaldoInicial, u"SaldoInicial.txt"_s, 6, u"0000000007500,00"_s, 28},
        {EscritorSaldoMensal, u"SaldoMensal.txt"_s, 6, u"0000000006300,00"_s, 28},
    };
    for (const Unidade &u : unidades) {
        for (const Arquivo &a : arquivos) {
            SCOPED_TRACE(std::string("entity ") + u.empresa + " " + a.nome.toStdString());
            rodaEntidade(3, QString::fromLatin1(u.empresa), QString::fromLatin1(u.unidade), {a.escritor});
            QStringList daConta;
            for (const QString &r : gerados(a.nome))
                if (r.mid(a.inicioConta, 13) == conta)
                    daConta << r;
            ASSERT_FALSE(daConta.isEmpty()) << "no record of the account of no entity";
            if (!a.valor.isEmpty()) {
                ASSERT_EQ(daConta.size(), 1);
                EXPECT_EQ(daConta.first().mid(a.inicioValor, 16), a.valor);
            }
            EXPECT_TRUE(erros().contains(a.escritor().tipo + u'|' + erro)) << erros().join(u'\n').toStdString();
            // Without a cash account of no entity there is no cash of none to name.
            for (const QString &e : erros())
                EXPECT_FALSE(e.contains(u"|CONTAS DE CAIXA|"_s)) << e.toStdString();
        }
    }
}

TEST_F(ConservacaoSemEntidade, theMonthEndCashOfNoEntityIsSummedOnceInEveryRun)
{
    inst.executa(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, EMPRESA, DTLAN, DT_INSERIR) "
                 "VALUES ('CAIXA98', '000', '0000', '311101', 'CAIXA SEM DONO', NULL, '01.01.2019', '01.01.2019')"_s);
    inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE, SALDOINICIAL) "
                 "VALUES ('CAIXA98', 1, '001', '001', NULL, 300.00)"_s);
    const char *const caixas = "SELECT SUM(A.SALDO) FROM CONCILIA(CAST('31.03.2019' AS DATE)) A JOIN DESCON B ON B.CONTA = A.CONTA "
                               "WHERE A.GRUPO = 0 AND B.BALCO LIKE '3111%' AND (B.DTLAN IS NULL OR B.DTLAN <= '31.03.2019')";
    struct Rodada {
        const char *empresa;
        const char *unidade;
        bool consolidado;
        const char *entidades; ///< the cash accounts the run sums
    };
    const Rodada rodadas[] = {{"1", "201045", false, " AND (B.EMPRESA = 1 OR B.EMPRESA IS NULL)"},
                              {"2", "201046", false, " AND (B.EMPRESA = 2 OR B.EMPRESA IS NULL)"},
                              {"1", "201045", true, ""}};
    for (const Rodada &r : rodadas) {
        SCOPED_TRACE(std::string("entity ") + r.empresa + (r.consolidado ? " consolidated" : ""));
        preparaRodada(3, {EscritorSaldoMensal});
        inst.tela->edempresa.defineTexto(QString::fromLatin1(r.empresa));
        inst.tela->edunidade.defineTexto(QString::fromLatin1(r.unidade));
        inst.tela->chconsolidado.defineMarcado(r.consolidado);
        ArquivosGerados guarda(*inst.modulo);
        inst.modulo->_Gerar();
        text::Decimal escritos;
        for (const QString &l : guarda.arquivos().value(inst.modulo->Valores.prefixoNome + u"SaldoMensal.txt"_s))
            if (l.mid(6, 22) == QString(22, u'0'))
                escritos += valorCampo(l, 28, 16);
        const text::Decimal fonte = somaFonte(QString::fromLatin1(caixas) + QString::fromLatin1(r.entidades));
        EXPECT_EQ(escritos.toString().toStdString(), fonte.toString().toStdString());
        const bool nomeada = erros().contains(u"SALDO MENSAL|CONTAS DE CAIXA|CONTA BANCARIA SEM ENTIDADE OU DE ENTIDADE "
                                              u"INEXISTENTE NO CADASTRO DE ENTIDADES"_s);
        EXPECT_EQ(nomeada, !r.consolidado) << erros().join(u'\n').toStdString();
    }
}

} // namespace
