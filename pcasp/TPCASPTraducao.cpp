/*
 * Every question goes through Consulta, which binds the name and value pairs as parameters and
 * sends the SQL to the reference or the accounting database. GetDespesa and GetReceita key the
 * state's table by the code as formatted for the state and exercise. They then copy its filters,
 * with the account marker rewritten, and its accounts into a new result. GetNiveisReceita decides
 * the levels that GetMascaraReceita turns into a mask. CarregaNaturezas caches the national list
 * in CdsNMSC, which TemNatureza searches, so it must run first.
 */
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDespesaResult.h"
#include "pcasp/TPCASPReceitaResult.h"
#include "platform/text/Conversion.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Expense and revenue translation: the state's tables looked up by the keyed
// form of a nature or revenue code (always a bound value), the structure of
// revenue codes, and the national list of expense natures.

namespace {

/// A filter of the reference tables, with the marker of the account column
/// replaced by the journal's account column.
QString filtroConta(const data::DataSet &linha, const char *coluna)
{
    // Every occurrence of the marker is replaced, so a filter naming the account twice gets BALCO
    // in both places.
    return linha.fieldByName(QLatin1String(coluna)).asString().replace(u"/*CONTA*/"_s, u"BALCO"_s);
}

QString coluna(const data::DataSet &linha, const char *nome)
{
    return linha.fieldByName(QLatin1String(nome)).asString();
}

bool umDe(const QString &estado, std::initializer_list<const char *> estados)
{
    // Exact, case-sensitive match against each code; an empty list gives false.
    return std::any_of(estados.begin(), estados.end(), [&](const char *e) { return estado == QLatin1String(e); });
}

} // namespace

std::unique_ptr<data::DataSet> TPCASP::Consulta(bool referencia, const QString &sql,
                                                std::initializer_list<std::pair<const char *, fb::Value>> valores)
{
    data::Params parametros;
    for (const auto &[nome, valor] : valores)
        parametros.setValue(QLatin1String(nome), valor);
    return referencia ? FDataAccess->ConsultaPCASP(sql, parametros) : FDataAccess->ConsultaBase(sql, parametros);
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::GetDespesa(const QString &natureza)
{
    const TCatec catec(natureza);
    std::unique_ptr<data::DataSet> linha =
        Consulta(true, u"select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO"_s,
                 {{"CATEC", catec.ToString(UfIndex(FEstado), FExercicio)}, {"UF", F_UF_DESPESA}, {"ANO", FExercicio}});
    // RS municipalities keep sub-natures of their own for what the state's table lacks.
    if (linha->isEmpty() && UfIndex(FEstado) == TPCASPUF::UfRS)
        linha = Consulta(false,
                         u"select * from tabcatec_sub where catecsub = :CATECSUB and valido = 'S' and importado = 'N'"_s,
                         {{"CATECSUB", natureza}});
    // A result is returned even when neither table has the nature; its four texts then stay empty.
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    if (!linha->isEmpty()) {
        resultado->SetFiltroDebito(filtroConta(*linha, "EMPENHO_DEBITO"));
        resultado->SetFiltroCredito(filtroConta(*linha, "EMPENHO_CREDITO"));
        resultado->SetContaDebito(coluna(*linha, "CONTA_VARIACAO"));
        resultado->SetContaCredito(coluna(*linha, "CONTA_COMPETEN"));
    }
    return resultado;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::GetReceita(const QString &receita)
{
    // The points are removed from the formatted code: if TCodre gives 1112.50.01, the key bound is
    // 11125001.
    const QString chave = TCodre(receita).ToString(UfIndex(FEstado), FExercicio).remove(u'.');
    const std::unique_ptr<data::DataSet> linha =
        Consulta(true, u"select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO"_s,
                 {{"CODRE", chave}, {"UF", F_UF_RECEITA}, {"ANO", FExercicio}});
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    if (!linha->isEmpty()) {
        resultado->SetFILTRO_BALCO_PATRIM_V(filtroConta(*linha, "FILTRO_VARIACAO"));
        resultado->SetFILTRO_BALCO_PATRIM_C(filtroConta(*linha, "FILTRO_COMPETEN"));
        resultado->SetCONTA_BALCO_PATRIM_V(coluna(*linha, "CONTA_VARIACAO"));
        resultado->SetCONTA_BALCO_PATRIM_C(coluna(*linha, "CONTA_COMPETEN"));
    }
    return resultado;
}

int TPCASP::GetNiveisReceita() const
{
    if (GetNovaReceita()) {
        if (umDe(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"}))
            return 11;
        if (FEstado == u"BA"_s)
            return 10;
        if (umDe(FEstado, {"AC", "CE", "PA", "RN"}))
            return 9;
        // This test reads F_UF_RECEITA rather than FEstado and counts only from 2019, so an SP
        // revenue plan not matched above gets 8 in 2018 and 9 from 2019.
        if (umDe(F_UF_RECEITA, {"SP", "MA"}) && text::toInteger(FExercicio) >= 2019)
            return 9;
        return 8;
    }
    // Old structure: RS gets 10 here, against 11 in the new one; any state not named gets 7.
    if (umDe(FEstado, {"TO", "AL"}))
        return 11;
    if (umDe(FEstado, {"RO", "RS"}))
        return 10;
    if (FEstado == u"PR"_s)
        return 9;
    if (umDe(FEstado, {"MT", "PA", "AC"}))
        return 8;
    return 7;
}

QString TPCASP::GetMascaraReceita() const
{
    const int niveis = GetNiveisReceita();
    if (GetNovaReceita()) {
        // The new structure splits the third level into two of one digit.
        const int pares = std::max(niveis, 8) - 7;
        return uR"(0000\.00\.0\.0)"_s + QString(uR"(\.00)"_s).repeated(pares) + u";1;_"_s;
    }
    // 10 levels give five pairs after 0000\.00; a count outside 8 to 11, such as 7, gives two.
    const int pares = niveis >= 8 && niveis <= 11 ? niveis - 5 : 2;
    return uR"(0000\.00)"_s + QString(uR"(\.00)"_s).repeated(pares) + u";1;_"_s;
}

int TPCASP::GetSubdesdobroPadrao(const QString &uf) const
{
    return int(SubdesdobroPadrao(UfIndex(uf)).size());
}

const std::vector<TPCASP::NaturezaNacional> &TPCASP::CarregaNaturezas()
{
    // Read once: later calls return the cached list, and a later change of FExercicio does not
    // reload it.
    if (!CdsNMSC) {
        const std::unique_ptr<data::DataSet> lista = Consulta(
            true,
            u"select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
            u"where uf = 'ZZ' and ano = :ANO"_s,
            {{"ANO", FExercicio}});
        // Emplaced even when the query returns no rows, so an empty list counts as loaded and the
        // nature tests answer false or empty without asking again.
        CdsNMSC.emplace();
        for (lista->first(); !lista->eof(); lista->next()) {
            NaturezaNacional linha;
            // Fields by position: category, group, modality, element, unfolding, type.
            for (int i = 0; i < 6; ++i)
                linha[i] = lista->field(i).asString();
            CdsNMSC->push_back(linha);
        }
    }
    return *CdsNMSC;
}

namespace {

/// The levels of a nature by position once its points are gone: category,
/// group, modality, element, unfolding (a level past the end is empty).
std::array<QString, 6> niveisDe(const QString &natureza, const QString &tipo = QString())
{
    // For example, 3.3.90.39.01 gives 3, 3, 90, 39 and 01.
    const QString digitos = QString(natureza).remove(u'.');
    return {digitos.mid(0, 1), digitos.mid(1, 1), digitos.mid(2, 2), digitos.mid(4, 2), digitos.mid(6, 2), tipo};
}

} // namespace

bool TPCASP::TemNatureza(const NaturezaNacional &niveis, int quantos) const
{
    // Compares only the first quantos levels. With 6 the type must match too, which is how
    // ExisteNaturezaDespesa tells S rows from A rows.
    return std::any_of(CdsNMSC->begin(), CdsNMSC->end(), [&](const NaturezaNacional &linha) {
        return std::equal(niveis.begin(), niveis.begin() + quantos, linha.begin());
    });
}

bool TPCASP::ExisteNaturezaDespesa(const QString &natureza, bool analitica)
{
    if (CarregaNaturezas().empty())
        return false;
    if (!analitica && TemNatureza(niveisDe(natureza, u"S"_s), 6))
        return true;
    return TemNatureza(niveisDe(natureza, u"A"_s), 6);
}

QString TPCASP::GetFiltroNaturezaDespesa(const QString &natureza)
{
    if (CarregaNaturezas().empty())
        return QString();
    NaturezaNacional niveis = niveisDe(natureza);
    // GO files these natures of personnel and current spending under other groups.
    if (FEstado == u"GO"_s) {
        const QString chave = niveis[0] + niveis[1] + niveis[2] + niveis[3];
        if (chave == u"339094"_s || chave == u"339001"_s || chave == u"339003"_s)
            niveis[1] = u"1"_s;
        else if (chave == u"319034"_s)
            niveis[1] = u"3"_s;
    }
    for (int quantos = 4; quantos >= 1; --quantos) {
        if (TemNatureza(niveis, quantos)) {
            QString prefixo;
            for (int i = 0; i < quantos; ++i)
                prefixo += niveis[i];
            // The prefix is made of the reference table's values; quoted all the same.
            return u" TABCATEC.CATEC LIKE '"_s + prefixo.replace(u'\'', u"''"_s) + u"%' "_s;
        }
    }
    if (niveis[0] == u"7"_s && TemNatureza({u"9"_s, u"9"_s, u"99"_s, u"99"_s, u"99"_s, {}}, 5))
        return u" TABCATEC.CATEC LIKE '99999999%' "_s;
    return u" TABCATEC.CATEC LIKE '-1%' "_s;
}
