/*
 * Builds the SQL that writes a reason code into a query's REJEICAO column, and the row checks that
 * turn rows carrying that code into rejected rows of the error log. A query composes CasosComuns,
 * MotivoSemIndicacao and FichaSemIndicacao into its SELECT; Rejeicao then wraps one code with how
 * to name the row and its error and solution texts. Both sides read the same code constants, so
 * the SQL and the checks agree on every reason.
 */
#include "sagres_files/writers/LinhasRejeitadas.h"

#include "sagres_files/skeleton/LinhaConsulta.h"

using namespace Qt::Literals::StringLiterals;

namespace rejeicao {

bool Rejeitada(const LinhaConsulta &linha)
{
    // A query without a REJEICAO column rejects nothing, and an empty value there marks a row that
    // is written.
    return linha.temColuna(coluna) && !linha.vazio(coluna);
}

VerificacaoLinha Rejeicao(const QString &codigo, VerificacaoLinha::Chave id, const QString &erro,
                          const QString &solucao)
{
    // The reasons come as the database's fixed texts, filled with blanks.
    return {[codigo](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                return Rejeitada(l) && l.texto(coluna).trimmed() == codigo;
            },
            std::move(id), erro, solucao};
}

QString CasosComuns(const QString &alias)
{
    // Only bare WHEN clauses: the caller opens the CASE and closes it. The entity is tested first,
    // so a line lacking both entity and kind is reported as SEM_ENTIDADE.
    return u" WHEN E.EMPRESA IS NULL THEN '"_s + semEntidade + u"' WHEN "_s + alias + u".IE IS NULL THEN '"_s + semTipo
           + u"' "_s;
}

QString SemIndicacaoExtra(const QString &coluna)
{
    // NULL NOT IN (...) is unknown rather than true, hence the explicit IS NULL: 'X' or NULL pass,
    // 'S' and 'N' do not.
    return u"("_s + coluna + u" IS NULL OR "_s + coluna + u" NOT IN ('S', 'N'))"_s;
}

QString MotivoSemIndicacao(const QString &coluna)
{
    return u"CASE WHEN "_s + SemIndicacaoExtra(coluna) + u" THEN '"_s + semIndicacao + u"' END"_s;
}

QString FichaSemIndicacao(const QString &alias)
{
    // Without an ELSE the CASE yields NULL for an allocation whose flag is set.
    return u"CASE WHEN "_s + SemIndicacaoExtra(alias + u".EXTRA"_s) + u" THEN "_s + alias + u".FICHA END"_s;
}

bool SemIndicacao(const QString &extra)
{
    // Any value other than exactly "N" or "S", such as "X", counts as neither.
    return extra != u"N"_s && extra != u"S"_s;
}

namespace {

QString erroSemIndicacao(const QString &ficha)
{
    return u"FICHA DA "_s + ficha + u" SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s;
}

const QString solucaoDespesa = u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s;

VerificacaoLinha fichaSemIndicacao(const QString &colunaFicha, const QString &ficha, const QString &solucao)
{
    // The row is named by its allocation, as "FICHA: 105".
    return Rejeicao(
        semIndicacao,
        [colunaFicha](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return u"FICHA: "_s + l.texto(colunaFicha); },
        erroSemIndicacao(ficha), solucao);
}

} // namespace

VerificacaoLinha DespesaSemIndicacao(const QString &colunaFicha)
{
    return fichaSemIndicacao(colunaFicha, u"DESPESA"_s, solucaoDespesa);
}

VerificacaoLinha EmpenhoSemIndicacao(VerificacaoLinha::Chave id)
{
    // Reads EXTRA itself, so it needs no REJEICAO column in the query.
    return {[](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return SemIndicacao(l.texto(u"EXTRA"_s)); },
            std::move(id), erroSemIndicacao(u"DESPESA"_s), solucaoDespesa};
}

VerificacaoLinha ReceitaSemIndicacao(const QString &colunaFicha)
{
    return fichaSemIndicacao(colunaFicha, u"RECEITA"_s,
                             u"INFORME NO MODULO CONTAS, NA FICHA DA RECEITA, SE ELA É ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s);
}

VerificacaoLinha EntidadeInexistente()
{
    // A line without an entity (read by a consolidated run) is found by its entry.
    return Rejeicao(
        semEntidade,
        [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
            return l.vazio(u"UG"_s) ? u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s) : u"ENTIDADE: "_s + l.texto(u"UG"_s);
        },
        u"ENTIDADE DO LANÇAMENTO INEXISTENTE NO CADASTRO DE ENTIDADES"_s,
        u"CADASTRE A ENTIDADE E INFORME SEU CÓDIGO SAGRES NESSE MÓDULO, NO MENU RELACIONAMENTO SAGRES, "
        u"RELACIONAMENTO DAS ENTIDADES CONTÁBEIS (KOVA - SAGRES)"_s);
}

VerificacaoLinha SemTipo()
{
    // Named by its entry number alone, since the line has no kind to name it by.
    return Rejeicao(
        semTipo,
        [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s); },
        u"TIPO DO LANÇAMENTO NÃO INFORMADO"_s, u" VERIFIQUE O LANÇAMENTO CONTÁBIL"_s);
}

} // namespace rejeicao
