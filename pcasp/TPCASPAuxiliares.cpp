#include "pcasp/FiltrosFonteRecurso.h"
#include "pcasp/TPCASP.h"
#include "pcasp/catalogo/InfoComplementarMSC.h"
#include "platform/text/Conversion.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

// Auxiliary lookups: the paired account of an event, the MSC complementary
// information, auxiliary files, the movement test, and the resource-source
// predicates of the entity's state.

QString TPCASP::GetContaParEvento(const QString &conta)
{
    // The event table of the previous exercise.
    const QString anterior = QString::number(text::toInteger(FExercicio) - 1);
    const std::unique_ptr<data::DataSet> linhas = Consulta(
        true,
        u"select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO = :ANO "
        u"AND UF = :UF ORDER BY GRUPO"_s,
        {{"ANO", anterior}, {"UF", F_UF_PLANO}});
    for (linhas->first(); !linhas->eof(); linhas->next()) {
        if (linhas->fieldByName(u"CONTA"_s).asString() == conta)
            break;
    }
    if (linhas->eof() || linhas->fieldByName(u"D_C"_s).asString() != u"D"_s)
        return QString();
    // The credit line of the same pair; a debit line without one has no pair
    // (never the account itself, nor a line of the next pair).
    const QString grupo = linhas->fieldByName(u"GRUPO"_s).asString();
    for (linhas->next(); !linhas->eof() && linhas->fieldByName(u"GRUPO"_s).asString() == grupo; linhas->next()) {
        if (linhas->fieldByName(u"D_C"_s).asString() != u"D"_s)
            return linhas->fieldByName(u"CONTA"_s).asString();
    }
    return QString();
}

std::optional<QString> TPCASP::GetInfoComplementarMSC(int Tipo, const QString &Parte) const
{
    // Only the revenue join of type 6 depends on the revenue code's levels.
    const int niveis = Tipo == 6 && Parte == u"L"_s ? GetNiveisReceita() : 0;
    return InfoComplementarMSC(Tipo, Parte, FExercicio, niveis, F_UF_RECEITA);
}

std::optional<QByteArray> TPCASP::GetArquivoAuxiliar(const QString &nome)
{
    const std::unique_ptr<data::DataSet> arquivo =
        Consulta(true, u"select codigo,dados from arq_aux where nomearq = :NOMEARQ"_s, {{"NOMEARQ", nome.toUpper()}});
    if (arquivo->isEmpty() || arquivo->fieldByName(u"DADOS"_s).isNull())
        return std::nullopt;
    return arquivo->fieldByName(u"DADOS"_s).asBytes();
}

bool TPCASP::ExisteMovimento(int mes, const QString &empresa)
{
    // Months 13 and 14 (the closings) have no movement of their own; a month
    // past them is none at all.
    if (mes < 0 || mes > 12)
        return false;
    const QDate inicio(text::toInteger(FExercicio), 1, 1);
    const bool comEmpresa = !empresa.trimmed().isEmpty();
    const auto filtro = [&](const QString &coluna) {
        return comEmpresa ? u" and "_s + coluna + u" = :EMPRESA "_s : QString();
    };
    const auto existe = [&](const QString &sql) {
        data::Params parametros;
        parametros.setValue(u"INICIO"_s, inicio);
        parametros.setValue(u"MES"_s, mes);
        if (comEmpresa)
            parametros.setValue(u"EMPRESA"_s, text::toInteger(empresa.trimmed()));
        return !FDataAccess->ConsultaBase(sql, parametros)->isEmpty();
    };
    if (mes == 0)
        return existe(u"select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S' "
                      u"and (cast(a.data_ext as date) >= :INICIO or a.data_ext is null) "
                      u"and (cast(a.data_inicio as date) <= :INICIO or a.data_inicio is null)"_s
                      + filtro(u"a.empresa"_s));
    // Journal entries of 1 January are the opening, not movement.
    return existe(u"select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta "
                  u"and b.contad = a.contad inner join descon c on c.conta = a.conta where a.dtlan > :INICIO "_s
                  + filtro(u"c.empresa"_s) + u"and extract(month from a.dtlan) = :MES"_s)
           || existe(u"select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha "
                     u"where b.extra = 'N' and extract(month from a.datae) = :MES "_s + filtro(u"b.empresa"_s))
           || existe(u"select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha "
                     u"where b.extra = 'N' and extract(month from a.dtlan) = :MES "_s + filtro(u"b.empresa"_s))
           || existe(u"select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha "
                     u"where b.extra = 'N' and extract(month from a.dtlan) = :MES "_s + filtro(u"b.empresa"_s));
}

QString TPCASP::GetFiltroRecursoLivre(const QString &alias) const
{
    return FiltroRecursoLivre(FEstado, alias);
}

QString TPCASP::GetFiltroFonteRecurso(const QString &alias, int grupo, ListaMarcavel *lista) const
{
    return FiltroFonteRecurso(alias, grupo, lista);
}

QString TPCASP::GetFiltroFonteRecursoDetalhado(const QString &alias, const QString &aliasAnterior, int grupo,
                                               ListaMarcavel *lista) const
{
    return FiltroFonteRecursoDetalhado(alias, aliasAnterior, grupo, lista);
}

bool TPCASP::GetDetalhamentoFonte(ListaComValores *lista, const QString &fonte) const
{
    return DetalhamentoFonte(lista, fonte);
}
