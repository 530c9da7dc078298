#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/text/Decimal.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// One line of the court's update types: the movement kind, which amounts it
/// covers, and the type without and with an initial allocation.
struct RegraAtualizacao {
    enum Sinal { Qualquer, Positivo, NaoPositivo, Negativo };
    int ie;
    Sinal sinal;
    const char *semDotacao;
    const char *comDotacao;
};

constexpr std::array<RegraAtualizacao, 10> regrasAtualizacao{{
    {1, RegraAtualizacao::Positivo, "8", "4"},
    {1, RegraAtualizacao::NaoPositivo, "11", "11"},
    {2, RegraAtualizacao::Qualquer, "9", "3"},
    {3, RegraAtualizacao::Qualquer, "7", "2"},
    {4, RegraAtualizacao::Qualquer, "6", "1"},
    {5, RegraAtualizacao::Qualquer, "2", "2"},
    {8, RegraAtualizacao::Positivo, "13", "13"},
    {8, RegraAtualizacao::Negativo, "12", "12"},
    {9, RegraAtualizacao::Positivo, "13", "13"},
    {9, RegraAtualizacao::Negativo, "12", "12"},
}};

bool cobre(RegraAtualizacao::Sinal sinal, const text::Decimal &valor)
{
    const text::Decimal zero;
    switch (sinal) {
    case RegraAtualizacao::Qualquer: return true;
    case RegraAtualizacao::Positivo: return valor > zero;
    case RegraAtualizacao::NaoPositivo: return !(valor > zero);
    case RegraAtualizacao::Negativo: return valor < zero;
    }
    return false;
}

/// The number of a decree or law as typed ("12", "002/2019", "1.234/2018"):
/// the part before a slash, dots and blanks dropped, zero-padded to 4; empty
/// when that is no number of 1 to 4 digits. The year typed after the slash
/// is read apart (see numeroDoAno).
QString numeroDoAto(const QString &texto)
{
    const QString parte = texto.section(u'/', 0, 0);
    const QString numero = NumeroTamanhoFixo(parte, 4);
    return !parte.trimmed().isEmpty() && numero.size() == 4 && SoNumeros(numero) == numero ? numero : QString();
}

/// A decree the field can carry: a number, and no year other than the exercise.
bool decretoCabe(const QString &decreto, const QString &exercicio)
{
    const QString ano = decreto.section(u'/', 1).trimmed();
    return !numeroDoAto(decreto).isEmpty() && (ano.isEmpty() || ano == exercicio || ano == exercicio.right(2));
}

/// The year a law was passed, as typed after its slash ("1.234/2018",
/// "123/18" in the exercise's century); the exercise when none is typed;
/// empty when what follows the slash is no year. A law usually comes from an
/// earlier year than the decrees it authorises.
QString anoDaLei(const QString &lei, const QString &exercicio)
{
    const QString ano = lei.section(u'/', 1).trimmed();
    if (ano.isEmpty())
        return exercicio;
    if (SoNumeros(ano) != ano || (ano.size() != 4 && ano.size() != 2))
        return QString();
    return ano.size() == 4 ? ano : exercicio.left(2) + ano;
}

/// The act's number, then its year (`ano` of the act's text and the
/// exercise); a number or year the field cannot carry goes as typed (its row
/// is rejected).
CampoRegistro numeroDoAno(const QString &coluna, QString (*ano)(const QString &, const QString &))
{
    return {8, [coluna, ano](Linha l, Modulo m) {
                const QString texto = l.texto(coluna);
                const QString numero = numeroDoAto(texto);
                const QString doAto = ano(texto, m.Valores.exercicio);
                return (numero.isEmpty() ? NumeroTamanhoFixo(texto, 4) : numero)
                       + (doAto.isEmpty() ? m.Valores.exercicio : doAto);
            }};
}

/// A decree's year is always the exercise (a decree of another is rejected).
QString anoDoExercicio(const QString &, const QString &exercicio)
{
    return exercicio;
}

VerificacaoLinha decretoInvalido()
{
    return {[](Linha l, Modulo m) { return !decretoCabe(l.texto(u"DECRETO"_s), m.Valores.exercicio); },
            [](Linha l, Modulo) { return l.texto(u"DECRETO"_s); }, u"NUMERO DO DECRETO INVALIDO"_s,
            u"INFORME O NÚMERO DO DECRETO COM ATÉ 4 DÍGITOS, SEGUIDO OU NÃO DO ANO DO EXERCÍCIO"_s};
}

// A movement the joins would drop, kept and rejected with its reason.
const QString semDecreto = u"SEM_DECRETO"_s;
const QString semEntidade = u"SEM_ENTIDADE"_s;

VerificacaoLinha rejeicaoDoDecreto(const QString &codigo, const QString &erro, const QString &solucao)
{
    return {[codigo](Linha l, Modulo) { return l.texto(u"REJEICAO"_s).trimmed() == codigo; },
            [](Linha l, Modulo) { return l.texto(u"DECRETO"_s); }, erro, solucao};
}

const QString solucaoDecreto = u"INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"_s;

} // namespace

QString TipoAtualizacao(int ie, const text::Decimal &valor, const text::Decimal &dotacao)
{
    for (const RegraAtualizacao &regra : regrasAtualizacao) {
        if (regra.ie == ie && cobre(regra.sinal, valor))
            return QString::fromLatin1(dotacao.isZero() ? regra.semDotacao : regra.comDotacao);
    }
    return QString();
}

DescricaoEscritor EscritorAtualizacaoOrcamentaria()
{
    DescricaoEscritor d;
    d.caixa = 9;
    d.seq = 14;
    d.tipo = u"ATUALIZACAO ORCAMENTARIA"_s;
    // The units are read distinct (a code held by two units doubled the
    // sums); a movement of an unregistered decree or entity is kept and
    // rejected rather than dropped by the joins. An allocation whose flag
    // says neither budget nor extra-budget never reached the court in the
    // allocations file: its movements are rejected naming it.
    const QString semIndicacao = rejeicao::SemIndicacaoExtra(u"C.EXTRA"_s);
    d.consulta = [semIndicacao](Modulo m) {
        return ConsultaSQL(u" SELECT    C.EMPRESA,    T.CODLO AS UNIDADE,    C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO,    B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, VINCODIGO.VINCODIGO_TCE,    CASE WHEN D.DECRETO IS NULL THEN 'SEM_DECRETO' WHEN E.EMPRESA IS NULL THEN 'SEM_ENTIDADE' WHEN "_s
                           + semIndicacao + u" THEN '"_s + rejeicao::semIndicacao
                           + u"' END AS REJEICAO,    "_s + rejeicao::FichaSemIndicacao(u"C"_s)
                           + u" AS FICHA_REJEITADA,    SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC  FROM DESDIS C  INNER JOIN DESALD B ON B.FICHA = C.FICHA  LEFT JOIN CADDECRETO D ON D.DECRETO = B.DECRETO  LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = C.CODLO  LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = C.VINGRUPO AND VINCODIGO.VINCODIGO = C.VINCODIGO "_s)
            .junta(campos::FiltroPeriodo(m.Valores, u"B.DTLAN"_s, u" WHERE "_s))
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s, u" AND E.TIPO IN (1,2) "_s))
            .texto(u" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16  HAVING (SUM(B.VALOR) <> 0)"_s);
    };
    d.verificacoes = {
        rejeicaoDoDecreto(semDecreto, u"DECRETO DA ATUALIZACAO ORCAMENTARIA NAO CADASTRADO"_s, solucaoDecreto),
        rejeicaoDoDecreto(semEntidade, u"ENTIDADE DA DOTACAO NAO CADASTRADA"_s,
                 u"INFORME NA DOTAÇÃO UMA ENTIDADE CADASTRADA"_s),
        rejeicao::DespesaSemIndicacao(u"FICHA_REJEITADA"_s),
        decretoInvalido(),
        {[](Linha l, Modulo) {
             return TipoAtualizacao(int(l.inteiro(u"IE"_s)), l.decimal(u"VALOR"_s), l.decimal(u"DOTAC"_s)).isEmpty();
         },
         [](Linha l, Modulo) { return l.texto(u"DECRETO"_s); }, u"TIPO DE ATUALIZACAO ORCAMENTARIA INVALIDO"_s,
         solucaoDecreto},
    };
    d.campos = {campos::UnidadeGestora(),
                campos::Exercicio(),
                campos::UnidadeOrcamentaria(),
                campos::Numero(u"FUNCAO"_s, 2),
                campos::Numero(u"SUBFUNCAO"_s, 3),
                campos::Numero(u"PROGRAMA"_s, 4),
                campos::Numero(u"PROJATIV"_s, 4),
                campos::Fixo(u"000000"_s),
                numeroDoAno(u"DECRETO"_s, anoDoExercicio),
                campos::Fixo(u"1"_s),
                {2, [](Linha l, Modulo) {
                     return NumeroTamanhoFixo(
                         TipoAtualizacao(int(l.inteiro(u"IE"_s)), l.decimal(u"VALOR"_s), l.decimal(u"DOTAC"_s)), 2);
                 }},
                campos::Numero(u"CATEGORIA"_s, 1),
                campos::Numero(u"GRUPO"_s, 1),
                campos::Numero(u"MODALIDADE"_s, 2),
                campos::Numero(u"ELEMENTO"_s, 2),
                campos::Numero(u"VINCODIGO_TCE"_s, 4),
                campos::ValorSemSinal(u"VALOR"_s),
                campos::Terminador()};
    return d;
}

DescricaoEscritor EscritorDecretoseOficios()
{
    DescricaoEscritor d;
    d.caixa = 10;
    d.seq = 14;
    d.tipo = u"DECRETOS"_s;
    // FIRST 1: a second budget-law row would otherwise end the run.
    d.consulta = [](Modulo m) {
        return ConsultaSQL(u" SELECT    DECRETO,    COALESCE(LEI, (SELECT FIRST 1 LEI FROM PARAMORC)) AS \"LEI\",    DTLEI AS DTLAN,    extract(year from DTLEI) as anodecreto  FROM CADDECRETO "_s)
            .junta(campos::FiltroPeriodo(m.Valores, u"DTLAN"_s, u" WHERE "_s));
    };
    const VerificacaoLinha::Chave decreto = [](Linha l, Modulo) { return l.texto(u"DECRETO"_s); };
    d.verificacoes = {
        {[](Linha l, Modulo) { return l.vazio(u"LEI"_s); }, decreto, u"NUMERO DA LEI INVALIDO"_s, solucaoDecreto},
        {[](Linha l, Modulo m) {
             const QString lei = l.texto(u"LEI"_s);
             return !l.vazio(u"LEI"_s) && (numeroDoAto(lei).isEmpty() || anoDaLei(lei, m.Valores.exercicio).isEmpty());
         },
         decreto, u"NUMERO DA LEI INVALIDO"_s, u"INFORME O NÚMERO DA LEI COM ATÉ 4 DÍGITOS"_s},
        decretoInvalido(),
        {[](Linha l, Modulo) { return l.vazio(u"DTLAN"_s); }, decreto, u"DATA DA LEI INVALIDA"_s, solucaoDecreto},
    };
    d.campos = {{6, FormatoCampo::UnidadeGestora},
                campos::Numero(u"ANODECRETO"_s, 4),
                numeroDoAno(u"DECRETO"_s, anoDoExercicio),
                numeroDoAno(u"LEI"_s, anoDaLei),
                {8, FormatoCampo::Data, u"DTLAN"_s},
                campos::Fixo(u"1"_s),
                campos::Terminador()};
    return d;
}
