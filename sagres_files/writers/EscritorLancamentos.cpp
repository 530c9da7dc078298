#include "sagres_files/writers/EscritorLancamentos.h"

#include "core/config/CaminhoSistema.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "pcasp/CatalogoContaCorrente.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Statement.h"
#include "sagres_files/skeleton/ArquivoSagres.h"
#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/writers/LinhasSemEntidade.h"
#include "sagres_files/writers/PecasContaCorrente.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/TravaNumeracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

constexpr int ultimoTipo = 10;
constexpr int larguraContaCorrente = 30;

/// The conta-corrente marker, the surplus indicator and the document columns,
/// the year and the number given as `ano` and `numero`.
QString colunasDocumento(const QString &ano, const QString &numero)
{
    return u"   CASE      WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'      ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))    END AS TIPO,    COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,    "_s
           + ano + u" AS ANO_DOC,    LEFT(CONDIA_TCE.CODLO||'00000',5) AS CODLO,    "_s + numero + u" AS NDOC, "_s;
}

/// The document's year and number padded as the record writes them: the
/// grouping then takes "12.345" and "12345" as one document.
QString anoPreenchido(const QString &ano)
{
    return excesso::ZerosSql(ano, 4);
}

QString numeroPreenchido(const QString &numero)
{
    return excesso::ZerosSql(numero, 7);
}

const QString documentoDaLinha =
    colunasDocumento(anoPreenchido(u"CONDIA_TCE.ANO_DOC"_s), numeroPreenchido(u"CONDIA_TCE.NDOC"_s));

const QString juncaoFonte =
    u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "_s;
/// The lines that are written carry no reason for a rejection, and no journal
/// line of their own: they sum the entry's lines.
const QString semRejeicao = u", CAST(NULL AS VARCHAR(20)) AS REJEICAO, CAST(NULL AS INTEGER) AS LINHA "_s;

// The account's conta-corrente marker (the first characters of
// CONPLA_TCE.ESPECIFIC), and the accounts that have none: a blank or missing
// ESPECIFIC, or the marker "(0)". An account marked "(1)" to "(10)" belongs to
// its own part of the query only, even when its ESPECIFIC begins with a blank.
const QString marcador = u"COALESCE(TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)), '')"_s;
const QString marcadoresNumerados = u"('(1)', '(2)', '(3)', '(4)', '(5)', '(6)', '(7)', '(8)', '(9)', '(10)')"_s;
const QString marcadorVazio = u"(substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null or "_s
                              + marcador + u" = '(0)')"_s;

// Reasons of the lines this file cannot carry, besides those the journal shares.
const QString semPlano = u"SEM_PLANO"_s;
const QString outroMarcador = u"MARCADOR"_s;
const QString semContaBancaria = u"SEM_CONTA_BANCARIA"_s;
const QString detalhesDivergentes = u"DETALHES_DIVERGENTES"_s;

/// Corrections of the catalogue's expressions where they cut a code before
/// cleaning it: a revenue code loses its dots before it is cut to 8, and a
/// CPF or CNPJ its punctuation before it is filled to 14.
struct Emenda {
    int tipo;
    QString de;
    QString para;
};
const Emenda emendas[] = {
    {4, u"(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))"_s, u"(left(replace(CONDIA_TCE.CODRE, '.', ''), 8))"_s},
    {7, u"RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14)"_s,
     u"RIGHT('00000000000000'||REPLACE(REPLACE(REPLACE(CONDIA_TCE.FORN_IDENT,'.',''),'-',''),'/',''),14)"_s},
};

/// The catalogue's code of a type's lines, with its corrections. Where the
/// plan state gives no code expression the code is NULL: the marked lines are
/// then rejected with their reason instead of the query failing on an empty or
/// multi-column expression.
QString catalogoG(Modulo m, int tipo)
{
    QString texto = ExpressaoCodigo(m.PCASP_OBJ->GetContaCorrente(tipo, u"G"_s));
    for (const Emenda &emenda : emendas)
        if (emenda.tipo == tipo)
            texto.replace(emenda.de, emenda.para);
    return texto;
}

/// The code's select items: the code with its pieces whole, then the pieces.
QString colunasCodigo(Modulo m, int tipo)
{
    const QString g = catalogoG(m, tipo);
    return u"("_s + pecas::SemCorte(g) + u") AS CONTACORRENTE, "_s;
}

/// "GROUP BY" the record's key: the first `antes` columns, the pieces the
/// type's code has (those it lacks are NULL in every row) and the `depois`
/// columns after the pieces.
QString agrupa(Modulo m, int tipo, int antes, int depois = 0)
{
    QStringList posicoes;
    for (int i = 1; i <= antes; ++i)
        posicoes << QString::number(i);
    for (int peca : pecas::Presentes(catalogoG(m, tipo)))
        posicoes << QString::number(antes + peca);
    for (int i = 1; i <= depois; ++i)
        posicoes << QString::number(antes + pecas::Quantidade() + i);
    return u" GROUP BY "_s + posicoes.join(u", "_s) + u" "_s;
}

/// The period, the number, the closing filter and the entity filter every part shares.
ConsultaSQL condicoes(const ValoresExecucao &v, const QString &encerramento, bool semEntidade = false)
{
    return ConsultaSQL(u" WHERE (CONDIA_TCE.DATAE >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND CONDIA_TCE.DATAE <= "_s)
        .valor(v.dataFinal())
        .texto(u")    AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) "_s + encerramento)
        .junta(FiltroEmpresaDiario(v, u"CONDIA_TCE"_s, semEntidade));
}

ConsultaSQL condicoes(const ValoresExecucao &v)
{
    return condicoes(v, FiltroEncerramento(v, u"CONDIA_TCE"_s));
}

/// Accounts without a conta-corrente marker.
ConsultaSQL parteSemMarcador(Modulo m)
{
    return ConsultaSQL(u" SELECT    CONDIA_TCE.UG,    CONDIA_TCE.SEQ_SAGRES,    CONDIA_TCE.BALCO,    CONDIA_TCE.NDOC_TIPO,    "_s
                       + colunasCodigo(m, 0) + documentoDaLinha + pecas::Colunas(catalogoG(m, 0))
                       + u"   SUM(COALESCE(CONDIA_TCE.CREDI,0)-COALESCE(CONDIA_TCE.DEBIT,0)) AS VALOR "_s + semRejeicao
                       + u" FROM CONDIA_TCE  INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO  INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "_s
                       + juncaoFonte)
        .junta(condicoes(m.Valores))
        .texto(u"   AND ("_s + marcadorVazio + u" and "_s + marcador + u" not in "_s + marcadoresNumerados
               + u") "_s + agrupa(m, 0, 10) + u" HAVING CAST(SUM(COALESCE(CONDIA_TCE.CREDI,0)-COALESCE(CONDIA_TCE.DEBIT,0)) AS NUMERIC(14,2)) <> 0 "_s);
}

/// Accounts marked "(tipo)": the journal lines grouped so that identical
/// lines (repeated by the bank-account joins of type 5) count once, except
/// for type 4, then summed. The lines carry their document and pieces as read;
/// the sum pads them, once per line instead of once per joined row.
ConsultaSQL parteMarcada(Modulo m, int tipo)
{
    const QString g = catalogoG(m, tipo);
    const QString colunas = u"CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC_TIPO, "_s
                            + colunasCodigo(m, tipo) + colunasDocumento(u"CONDIA_TCE.ANO_DOC"_s, u"CONDIA_TCE.NDOC"_s)
                            + pecas::ColunasLidas(g)
                            + u"     COALESCE(CONDIA_TCE.CREDI,0) AS CREDI, COALESCE(CONDIA_TCE.DEBIT,0) AS DEBIT  "_s;
    QString fontes = u"   FROM CONDIA_TCE    INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG    INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "_s;
    if (tipo == 5)
        fontes += u"   INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA    INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA "_s;
    fontes += u"  "_s + juncaoFonte;
    ConsultaSQL parte(u" SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, "_s + anoPreenchido(u"ANO_DOC"_s)
                      + u" AS ANO_DOC, CODLO, "_s + numeroPreenchido(u"NDOC"_s) + u" AS NDOC, "_s + pecas::Completas(g)
                      + u" SUM(CREDI - DEBIT) AS VALOR "_s + semRejeicao + u" FROM ( SELECT "_s + colunas + fontes);
    parte.junta(condicoes(m.Valores))
        .texto(u"      AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '("_s + QString::number(tipo) + u")') "_s);
    if (tipo != 4)
        parte.texto(agrupa(m, tipo, 11, 2));
    return parte.texto(u" ) "_s + agrupa(m, tipo, 10) + u" HAVING CAST(SUM(CREDI-DEBIT) AS NUMERIC(14,2)) <> 0 "_s);
}

/// How many operands of the code's concatenation read the bank account's
/// detail rows.
int operandosDoDetalhe(const QString &codigo)
{
    int lidos = 0;
    for (const QString &operando : partesForaDeParenteses(codigo, u"||"))
        if (operando.contains(u"DESCON_DETALHE"_s, Qt::CaseInsensitive))
            ++lidos;
    return lidos;
}

/// Why a journal line of the period cannot be carried by this file, or NULL.
QString motivoRejeicao(Modulo m)
{
    const QString e = u"' WHEN "_s;
    QString casos = u" CASE "_s + rejeicao::CasosComuns(u"CONDIA_TCE"_s) + u" WHEN CONPLA_TCE.BALCO IS NULL THEN '"_s
                    + semPlano + e + u"NOT "_s + marcadorVazio + u" AND "_s + marcador + u" NOT IN "_s
                    + marcadoresNumerados + u" THEN '"_s + outroMarcador + e + marcador
                    + u" = '(5)' AND (DESCON.CONTA IS NULL OR NOT EXISTS (SELECT 1 FROM DESCON_DETALHE X WHERE X.CONTA = DESCON.CONTA)) THEN '"_s
                    + semContaBancaria;
    // The detail rows whose court accounts give different codes would each
    // carry the whole amount. A state whose code does not read the detail
    // rows gives every row the same code: there is nothing to compare (and
    // counting an expression of the outer row alone is not valid SQL).
    const QString g5 = catalogoG(m, 5);
    const int lidosNoDetalhe = operandosDoDetalhe(g5);
    if (lidosNoDetalhe > 0) {
        // Within one line only the operands that read the detail rows change
        // from row to row. With one such operand, two rows give different
        // codes exactly when it differs, whatever the others hold: the
        // catalogue's own text compares them as well as the whole code does,
        // without padding every piece again for every row.
        const QString codigo = lidosNoDetalhe == 1 ? g5 : pecas::SemCorte(g5);
        casos += e + marcador + u" = '(5)' AND (SELECT COUNT(DISTINCT "_s + codigo
                 + u") FROM DESCON_DETALHE WHERE DESCON_DETALHE.CONTA = DESCON.CONTA) > 1 THEN '"_s + detalhesDivergentes;
    }
    return casos + u"' END "_s;
}

/// The journal lines this file cannot carry, one row each with its reason and
/// its line (two equal lines are two rows); the bank account takes the place
/// of the conta-corrente code. A line without a kind is rejected in every
/// month: the journal rejects it too. A line without an account is no entry
/// line at all: the journal leaves it out, and so does this file.
ConsultaSQL parteRejeitadas(Modulo m)
{
    const ValoresExecucao &v = m.Valores;
    const QString encerramento =
        v.mesPeriodo() == u"12"_s ? QString() : u" AND ((CONDIA_TCE.IE IS NULL) OR (CONDIA_TCE.IE < 32)) "_s;
    return ConsultaSQL(u" SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, CODLO, NDOC, "_s
                       + pecas::Nomes()
                       + u"VALOR, REJEICAO, LINHA FROM ( SELECT CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.CONTA AS CONTACORRENTE, "_s
                       + documentoDaLinha + pecas::Colunas(QString()) + u" COALESCE(CONDIA_TCE.CREDI,0)-COALESCE(CONDIA_TCE.DEBIT,0) AS VALOR, "_s
                       + motivoRejeicao(m)
                       + u" AS REJEICAO, CONDIA_TCE.SEQUENCIA AS LINHA  FROM CONDIA_TCE  LEFT JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO  LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "_s
                       + juncaoFonte)
        .junta(condicoes(v, encerramento, true))
        .texto(u"   AND (NOT CONDIA_TCE.BALCO IS NULL) ) WHERE REJEICAO IS NOT NULL "_s);
}

ConsultaSQL consultaLancamentos(Modulo m)
{
    ConsultaSQL consulta = parteSemMarcador(m);
    for (int tipo = 1; tipo <= ultimoTipo; ++tipo)
        consulta.texto(u" UNION "_s).junta(parteMarcada(m, tipo));
    return consulta.texto(u" UNION "_s).junta(parteRejeitadas(m));
}

QString digitosTipo(Linha l)
{
    return SoNumeros(l.texto(u"TIPO"_s));
}

/// What the conta-corrente codes of a run look up, read once per entity and
/// per revenue code.
struct Consultas {
    /// The first budget unit of each entity, for the codes whose line has none.
    QHash<qint64, QString> unidades;
    /// The court code of each revenue code, as stored.
    QHash<QString, QString> codigosTribunal;
};

QString unidadeDaEntidade(Modulo m, Consultas &consultas, qint64 empresa)
{
    auto achada = consultas.unidades.constFind(empresa);
    if (achada == consultas.unidades.constEnd()) {
        const auto codlo = fb::Statement::queryScalar(
            m.Conexao(), m.TransacaoAtiva(),
            u"SELECT FIRST 1 DESDIS.CODLO FROM DESDIS WHERE DESDIS.EMPRESA = ? ORDER BY DESDIS.FICHA"_s,
            {fb::Value(std::int64_t(empresa))});
        achada = consultas.unidades.insert(empresa, NumeroComZeros(codlo ? data::FieldText::plain(*codlo) : QString(), 5));
    }
    return *achada;
}

QString codigoTribunal(Modulo m, Consultas &consultas, const QString &codigo)
{
    auto achado = consultas.codigosTribunal.constFind(codigo);
    if (achado == consultas.codigosTribunal.constEnd()) {
        const auto cod = fb::Statement::queryScalar(
            m.Conexao(), m.TransacaoAtiva(),
            // Cast so that a code longer than the column simply matches nothing,
            // as a literal would, instead of failing with a truncation error.
            u"select first 1 RECDIS.COD_TCE from RECDIS where replace(RECDIS.CODRE, '.', '') = cast(? as varchar(100))"_s,
            {fb::Value(codigo)});
        achado = consultas.codigosTribunal.insert(codigo, cod ? data::FieldText::plain(*cod) : QString());
    }
    return *achado;
}

/// The row's conta-corrente code: for type 4 the revenue's court code when
/// it has one; otherwise "XXXXX" stands for the first budget unit of the
/// line's own entity.
QString contaCorrente(Linha l, Modulo m, Consultas &consultas)
{
    QString codigo = l.texto(u"CONTACORRENTE"_s);
    if (digitosTipo(l) == u"4"_s) {
        const QString cod = codigoTribunal(m, consultas, Apara(codigo));
        if (!Apara(cod).isEmpty())
            codigo = cod;
    } else if (codigo.contains(u"XXXXX"_s)) {
        codigo.replace(u"XXXXX"_s, unidadeDaEntidade(m, consultas, l.inteiro(u"UG"_s)));
    }
    return codigo.remove(u'.').remove(u'-');
}

QString superavit(Linha l)
{
    const QString balco = l.texto(u"BALCO"_s);
    if (balco.startsWith(u"1138"_s) || balco.startsWith(u"2188"_s) || l.texto(u"NDOC_TIPO"_s) == u"E"_s)
        return l.texto(u"ISF"_s) == u"F"_s ? u"1"_s : u"2"_s;
    return u"2"_s;
}

/// A document field, or its zeros when the line has no document year or
/// the field has no value: a numeric field is never left blank.
CampoRegistro documento(int largura, const QString &coluna)
{
    return CampoRegistro(largura, FormatoCampo::Calculado, {},
                         [largura, coluna](Linha l, Modulo) {
                             return l.vazio(u"ANO_DOC"_s) || l.vazio(coluna) ? QString(largura, u'0') : l.texto(coluna);
                         })
        .chamado(coluna);
}

QString idConta(Linha l, Modulo)
{
    return u"CONTA: "_s + l.texto(u"BALCO"_s);
}

QString idContaBancaria(Linha l, Modulo)
{
    return u"CONTA BANCÁRIA: "_s + l.texto(u"CONTACORRENTE"_s);
}

/// A line whose bank account is missing is found by its entry and line; the
/// account, when it has one, is what to register.
QString idLinhaContaBancaria(Linha l, Modulo m)
{
    const QString linha = u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s) + u" LINHA: "_s + l.texto(u"LINHA"_s);
    return l.vazio(u"CONTACORRENTE"_s) ? linha : linha + u" "_s + idContaBancaria(l, m);
}

const QString solucaoPlano = u"VERIFIQUE A CONTA NO PLANO DE CONTAS DO TCE (CONPLA_TCE)"_s;
const QString solucaoContaBancaria = u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s;
const QString solucaoLancamento = u" VERIFIQUE O LANÇAMENTO CONTÁBIL"_s;

/// The lines the query marked as not carried by this file.
std::vector<VerificacaoLinha> rejeicoes()
{
    using rejeicao::Rejeicao;
    return {rejeicao::EntidadeInexistente(),
            rejeicao::SemTipo(),
            Rejeicao(semPlano, idConta, u"CONTA CONTABIL INEXISTENTE NO PLANO DE CONTAS DO TCE"_s, solucaoPlano),
            Rejeicao(outroMarcador,
                     [](Linha l, Modulo m) { return idConta(l, m) + u" MARCADOR: "_s + l.texto(u"TIPO"_s); },
                     u"MARCADOR DE CONTA CORRENTE DA CONTA CONTABIL INVALIDO"_s, solucaoPlano),
            Rejeicao(semContaBancaria, idLinhaContaBancaria,
                     u"CONTA BANCARIA DO LANÇAMENTO NÃO CADASTRADA OU SEM DETALHAMENTO"_s, solucaoContaBancaria),
            Rejeicao(detalhesDivergentes, idContaBancaria,
                     u"DETALHAMENTOS DA CONTA BANCARIA COM CONTAS DO TCE DE TIPOS DIFERENTES"_s,
                     solucaoContaBancaria)};
}

void gravaDesign(const ConsultaSQL &consulta)
{
    const QString caminho = CaminhoSQLContaCorrente();
    ArquivoSagres arquivo(caminho);
    const QString texto = consulta.textoDiagnostico();
    arquivo.campo(texto, static_cast<int>(texto.size()));
    arquivo.fimLinha();
    arquivo.fecha();
}

} // namespace

bool ArgumentoDesign()
{
    return QCoreApplication::arguments().value(1) == u"design"_s;
}

QString CaminhoSQLContaCorrente()
{
    return QDir(CaminhoSistema(u"D"_s)).filePath(u"SQL_CC.TXT"_s);
}

DescricaoEscritor EscritorLancamentoContabil(bool design)
{
    auto consultas = std::make_shared<Consultas>();
    auto semEntidade = std::make_shared<LinhasSemEntidade>();
    DescricaoEscritor d;
    d.caixa = 31;
    d.seq = 1;
    d.tipo = u"LANÇAMENTO CONTABIL"_s;
    d.preparacao = [consultas, semEntidade](Modulo m) {
        // The entry numbers are read here: not while another run renumbers them.
        TravaNumeracao::Obtem(m);
        *consultas = {};
        semEntidade->LeDaExecucao(m);
    };
    d.consulta = [design](Modulo m) {
        ConsultaSQL consulta = consultaLancamentos(m);
        if (design)
            gravaDesign(consulta);
        return consulta;
    };
    d.ignora = [semEntidade](Linha l, Modulo) {
        return semEntidade->DeOutraUnidade(l) || (!rejeicao::Rejeitada(l) && l.decimal(u"VALOR"_s).isZero());
    };
    d.verificacoes = rejeicoes();
    d.verificacoes.push_back(LinhasSemEntidade::EntradaIncompleta(semEntidade));
    d.verificacoes.push_back({[](Linha l, Modulo) {
                                  const int tipo = digitosTipo(l).toInt();
                                  return !rejeicao::Rejeitada(l) && tipo >= 1 && tipo <= ultimoTipo
                                         && Apara(l.texto(u"CONTACORRENTE"_s)).isEmpty();
                              },
                              [](Linha l, Modulo) { return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s); },
                              u"DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"_s, solucaoLancamento});
    // A value longer than its field (a current-account code of more than 30
    // characters) is rejected by the skeleton under the entry and its account;
    // a piece of the code longer than its own width, under the piece too.
    d.chave = [](Linha l, Modulo m) { return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s) + u" "_s + idConta(l, m); };
    const auto entrada = [](Linha l, Modulo) { return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s) + u" "_s; };
    for (VerificacaoLinha &v : pecas::Verificacoes(entrada, solucaoLancamento, solucaoContaBancaria))
        d.verificacoes.push_back(std::move(v));
    d.solucaoExcesso = solucaoLancamento;
    d.campos = {
        {6, FormatoCampo::Calculado, {}, UnidadeGestoraDiario},
        {8, FormatoCampo::Numero, u"SEQ_SAGRES"_s, {}},
        CampoRegistro(9, FormatoCampo::Zeros, u"BALCO"_s).chamado(u"CONTA CONTÁBIL"_s),
        {1, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return l.decimal(u"VALOR"_s).isNegative() ? u"1"_s : u"2"_s; }},
        CampoRegistro(16, FormatoCampo::Calculado, {},
                      [](Linha l, Modulo) {
                          return NumeroSinalTamanhoFixo(FormataDecimal(l.decimal(u"VALOR"_s).abs(), 2), 16);
                      })
            .chamado(u"VALOR"_s),
        CampoRegistro(larguraContaCorrente, FormatoCampo::Calculado, {},
                      [consultas](Linha l, Modulo m) { return contaCorrente(l, m, *consultas); })
            .chamado(u"CÓDIGO DA CONTA CORRENTE"_s),
        CampoRegistro(2, FormatoCampo::Zeros, u"TIPO"_s).chamado(u"TIPO DA CONTA CORRENTE"_s),
        {1, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return superavit(l); }},
        documento(4, u"ANO_DOC"_s),
        documento(5, u"CODLO"_s),
        documento(7, u"NDOC"_s),
        {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}
