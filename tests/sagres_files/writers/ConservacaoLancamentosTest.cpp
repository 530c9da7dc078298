// Every journal line of March once in the accounting-entries file, under its
// own entry, account and conta-corrente code: the records of each entry and
// account add up to a plain sum of its journal lines, no two records carry
// one key, no two keys share a code, and a code piece longer than its width
// (or a year of two digits) is a rejected row naming the entry and the piece,
// never a code cut into another's or shifted.
#include "tests/sagres_files/writers/RegistroLancamento.h"

#include "sagres_files/writers/EscritorDiario.h"
#include "platform/fb/Statement.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;
using namespace testsupport::registroLancamento;

namespace {

/// The town hall's journal lines of March the file reads, summed per entry
/// and account: the period, the entity (with the entries of kind 2 of every
/// entity of type 1 or 2, as the type-1 town hall sends them) and the
/// closing entries that wait for December.
const QString fonte =
    u"SELECT C.SEQ_SAGRES, C.BALCO, SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) FROM CONDIA_TCE C "
    "WHERE C.DATAE BETWEEN '01.03.2019' AND '31.03.2019' AND C.SEQ_SAGRES IS NOT NULL AND C.BALCO IS NOT NULL "
    "AND (C.IE IS NULL OR C.IE < 32) "
    "AND (C.UG = 1 OR (C.IE = 2 AND C.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO IN (1, 2)))) "
    "GROUP BY 1, 2"_s;

/// The fixture's account of type 10 and its lines per entry and key: the
/// competence year, the programme and the action, as stored.
const QString contaPrograma = u"999101000"_s;
const QString fontePrograma =
    u"SELECT C.SEQ_SAGRES, C.EXERC_COMPET, C.CDPROGRAMA, C.CDPROJATIV, SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) "
    "FROM CONDIA_TCE C WHERE C.DATAE BETWEEN '01.03.2019' AND '31.03.2019' AND C.UG = 1 AND C.BALCO = '999101000' "
    "GROUP BY 1, 2, 3, 4"_s;

class ConservacaoLancamentos : public Conservacao {
protected:
    /// The journal's sums per entry and account, by "SEQ|BALCO".
    QMap<QString, text::Decimal> somasFonte()
    {
        QMap<QString, text::Decimal> somas;
        fb::Statement consulta(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), fonte);
        consulta.execute();
        while (consulta.fetch())
            somas[QString::number(consulta.value(0).toInt64()) + u'|' + consulta.value(1).toString().trimmed()] +=
                consulta.value(2).toDecimal();
        return somas;
    }
};

TEST_F(ConservacaoLancamentos, marchKeepsEveryLineUnderItsOwnEntryAccountAndCode)
{
    rodaEntidade(3, u"1"_s, u"201045"_s, {EscritorDiarioFinanceiro, lancamentos});
    const QStringList registros = registrosGerados(u"LancamentoContabil.txt"_s, largura);
    ASSERT_FALSE(registros.isEmpty());

    // One record per entry, account, code and document. A record without a
    // code is a rejected line's (two equal lines are two rejected rows).
    QStringList comCodigo;
    for (const QString &r : registros) {
        if (!codigo(r).isEmpty())
            comCodigo << r;
    }
    semChaveRepetida(comCodigo, camposChave, "LancamentoContabil.txt");

    // Per entry and account, the records' amounts (side 1 a debit) are the
    // journal's: every line written once, rejected rows included.
    QMap<QString, text::Decimal> escritos;
    for (const QString &r : registros)
        escritos[chaveEntradaConta(r)] += valorComLado(r);
    QMap<QString, text::Decimal> esperados = somasFonte();
    for (auto i = esperados.begin(); i != esperados.end();)
        i = i.value().isZero() ? esperados.erase(i) : std::next(i);
    for (auto i = escritos.cbegin(); i != escritos.cend(); ++i)
        EXPECT_EQ(i.value().toString(), esperados.value(i.key()).toString()) << i.key().toStdString();
    EXPECT_EQ(escritos.keys(), esperados.keys());

    // The awkward pieces: each long document and liquidation its own rejected
    // row, and each year of two digits; the bank stored "1" written 001, as
    // the bank files write it. Every rejected row names its row.
    QStringList pecas;
    for (const QString &id : idsRejeitados(u"LANÇAMENTO CONTABIL"_s)) {
        EXPECT_FALSE(id.trimmed().isEmpty() || id.trimmed().endsWith(u':')) << "a rejected row without its key: " << id.toStdString();
        pecas << id.mid(id.indexOf(u' ', 13) + 1);
    }
    for (const QString &peca : {u"DOCUMENTO: 12345678"_s, u"DOCUMENTO: 22345678"_s, u"LIQUIDAÇÃO: 12345678"_s,
                                u"LIQUIDAÇÃO: 22345678"_s, u"ANO DO DOCUMENTO: 19"_s, u"EXERCÍCIO DE COMPETÊNCIA: 19"_s,
                                u"LINHA: 9700061"_s, u"LINHA: 9700062"_s})
        EXPECT_TRUE(pecas.contains(peca)) << peca.toStdString() << " in " << pecas.join(u", "_s).toStdString();

    // On the account of type 10, one record per entry and key of the journal,
    // its code the year and the programme and action padded to 4: never two
    // keys under one code. A year of two digits is the rejected row above.
    std::map<QString, text::Decimal> porCodigo;
    for (const QString &r : registros) {
        if (r.mid(inicioConta, 9) != contaPrograma)
            continue;
        porCodigo[QString::number(entrada(r)) + u'|' + codigo(r)] += valorComLado(r);
    }
    std::map<QString, text::Decimal> porChaveFonte;
    fb::Statement programas(inst.modulo->Conexao(), inst.modulo->TransacaoAtiva(), fontePrograma);
    programas.execute();
    while (programas.fetch()) {
        const QString ano = programas.value(1).toString().trimmed();
        const QString codigo = ano.size() == 4 ? ano + programas.value(2).toString().trimmed().rightJustified(4, u'0')
                                                     + programas.value(3).toString().trimmed().rightJustified(4, u'0')
                                               : ano + programas.value(2).toString().trimmed()
                                                     + programas.value(3).toString().trimmed();
        porChaveFonte[QString::number(programas.value(0).toInt64()) + u'|' + codigo] += programas.value(4).toDecimal();
    }
    EXPECT_EQ(porChave(porCodigo).join(u'\n').toStdString(), porChave(porChaveFonte).join(u'\n').toStdString());
    const auto banco = std::find_if(registros.cbegin(), registros.cend(), [](const QString &r) {
        return codigo(r) == u"00101234500000009700111F"_s;
    });
    EXPECT_NE(banco, registros.cend()) << "the bank stored 1 is written 001 in its code";
}

} // namespace
