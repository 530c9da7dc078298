#include "sagres_files/writers/EscritorLancamentos.h"

#include "core/config/CaminhoSistema.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Statement.h"
#include "sagres_files/skeleton/ArquivoSagres.h"
#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

constexpr int ultimoTipo = 10;

const QString colunasDocumento =
    u"   CASE      WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'      ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))    END AS TIPO,    COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,    RIGHT('0000'||CONDIA_TCE.ANO_DOC,4) AS ANO_DOC,    LEFT(CONDIA_TCE.CODLO||'00000',5) AS CODLO,    RIGHT('0000000'||CONDIA_TCE.NDOC,7) AS NDOC, "_s;
const QString juncaoFonte =
    u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "_s;

QString expressaoG(Modulo m, int tipo)
{
    const auto valor = m.PCASP_OBJ->GetContaCorrente(tipo, u"G"_s);
    if (!valor || !std::holds_alternative<QString>(*valor))
        return QString();
    return std::get<QString>(*valor);
}

/// The period, the number, the closing filter and the entity filter every part shares.
ConsultaSQL condicoes(const ValoresExecucao &v)
{
    return ConsultaSQL(u" WHERE (CONDIA_TCE.DATAE >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND CONDIA_TCE.DATAE <= "_s)
        .valor(v.dataFinal())
        .texto(u")    AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) "_s + FiltroEncerramento(v, u"CONDIA_TCE"_s))
        .junta(FiltroEmpresaDiario(v, u"CONDIA_TCE"_s));
}

/// Accounts without a conta-corrente marker.
ConsultaSQL parteSemMarcador(Modulo m)
{
    return ConsultaSQL(u" SELECT    CONDIA_TCE.UG,    CONDIA_TCE.SEQ_SAGRES,    CONDIA_TCE.BALCO,    CONDIA_TCE.NDOC_TIPO,    ("_s
                       + expressaoG(m, 0) + u") AS CONTACORRENTE, "_s + colunasDocumento
                       + u"   SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR  FROM CONDIA_TCE  INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO  INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "_s
                       + juncaoFonte)
        .junta(condicoes(m.Valores))
        .texto(u"   AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 "_s);
}

/// Accounts marked "(tipo)": the journal lines grouped so that identical
/// lines (repeated by the bank-account joins of type 5) count once, except
/// for type 4, then summed.
ConsultaSQL parteMarcada(Modulo m, int tipo)
{
    const QString colunas = u"CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC_TIPO, ("_s
                            + expressaoG(m, tipo) + u") AS CONTACORRENTE, "_s + colunasDocumento
                            + u"     CONDIA_TCE.CREDI, CONDIA_TCE.DEBIT  "_s;
    QString fontes = u"   FROM CONDIA_TCE    INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG    INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "_s;
    if (tipo == 5)
        fontes += u"   INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA    INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA "_s;
    fontes += u"  "_s + juncaoFonte;
    ConsultaSQL parte(u" SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, CODLO,NDOC,  SUM(CREDI - DEBIT) AS VALOR  FROM ( SELECT "_s
                      + colunas + fontes);
    parte.junta(condicoes(m.Valores))
        .texto(u"      AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '("_s + QString::number(tipo) + u")') "_s);
    if (tipo != 4)
        parte.texto(u" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 "_s);
    return parte.texto(u" )  GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10  HAVING CAST(SUM(CREDI-DEBIT) AS NUMERIC(14,2)) <> 0 "_s);
}

ConsultaSQL consultaLancamentos(Modulo m)
{
    ConsultaSQL consulta = parteSemMarcador(m);
    for (int tipo = 1; tipo <= ultimoTipo; ++tipo)
        consulta.texto(u" UNION "_s).junta(parteMarcada(m, tipo));
    return consulta;
}

QString digitosTipo(Linha l)
{
    return SoNumeros(l.texto(u"TIPO"_s));
}

/// The row's conta-corrente code: for type 4 the revenue's court code when
/// it has one; otherwise "XXXXX" stands for the entity's unit code.
QString contaCorrente(Linha l, Modulo m, const QString &unidade)
{
    QString codigo = l.texto(u"CONTACORRENTE"_s);
    if (digitosTipo(l) == u"4"_s) {
        const auto courtCode = fb::Statement::queryScalar(
            m.Conexao(), m.TransacaoAtiva(),
            // Cast so that a code longer than the column simply matches nothing,
            // as a literal would, instead of failing with a truncation error.
            u"select first 1 RECDIS.COD_TCE from RECDIS where replace(RECDIS.CODRE, '.', '') = cast(? as varchar(100))"_s,
            {fb::Value(Apara(codigo))});
        const QString cod = courtCode ? data::FieldText::plain(*courtCode) : QString();
        if (!Apara(cod).isEmpty())
            codigo = cod;
    } else {
        codigo.replace(u"XXXXX"_s, unidade);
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

/// A document field, or its zeros when the line has no document year.
CampoRegistro documento(int largura, const QString &coluna)
{
    return {largura, FormatoCampo::Calculado, {}, [largura, coluna](Linha l, Modulo) {
                return l.vazio(u"ANO_DOC"_s) ? QString(largura, u'0') : l.texto(coluna);
            }};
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
    auto unidade = std::make_shared<QString>();
    DescricaoEscritor d;
    d.caixa = 31;
    d.seq = 1;
    d.tipo = u"LANÇAMENTO CONTABIL"_s;
    d.preparacao = [unidade](Modulo m) {
        const auto codlo = fb::Statement::queryScalar(m.Conexao(), m.TransacaoAtiva(),
                                                      u"SELECT FIRST 1 DESDIS.CODLO FROM DESDIS WHERE DESDIS.EMPRESA = ?"_s,
                                                      {fb::Value(m.Valores.empresa.toLongLong())});
        *unidade = NumeroComZeros(codlo ? data::FieldText::plain(*codlo) : QString(), 5);
    };
    d.consulta = [design](Modulo m) {
        ConsultaSQL consulta = consultaLancamentos(m);
        if (design)
            gravaDesign(consulta);
        return consulta;
    };
    d.ignora = [](Linha l, Modulo) { return l.decimal(u"VALOR"_s).isZero(); };
    d.verificacoes = {{[](Linha l, Modulo) {
                           const int tipo = digitosTipo(l).toInt();
                           return tipo >= 1 && tipo <= ultimoTipo && Apara(l.texto(u"CONTACORRENTE"_s)).isEmpty();
                       },
                       [](Linha l, Modulo) { return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s); },
                       u"DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"_s, u" VERIFIQUE O LANÇAMENTO CONTÁBIL"_s}};
    d.campos = {
        {6, FormatoCampo::Calculado, {}, UnidadeGestoraDiario},
        {8, FormatoCampo::Numero, u"SEQ_SAGRES"_s, {}},
        {9, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return NumeroComZeros(l.texto(u"BALCO"_s), 9); }},
        {1, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return l.decimal(u"VALOR"_s).isNegative() ? u"1"_s : u"2"_s; }},
        {16, FormatoCampo::Calculado, {},
         [](Linha l, Modulo) { return NumeroSinalTamanhoFixo(FormataDecimal(l.decimal(u"VALOR"_s).abs(), 2), 16); }},
        {30, FormatoCampo::Calculado, {}, [unidade](Linha l, Modulo m) { return contaCorrente(l, m, *unidade); }},
        {2, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return NumeroComZeros(digitosTipo(l), 2); }},
        {1, FormatoCampo::Calculado, {}, [](Linha l, Modulo) { return superavit(l); }},
        documento(4, u"ANO_DOC"_s),
        documento(5, u"CODLO"_s),
        documento(7, u"NDOC"_s),
        {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}
