#include "sagres_files/writers/EscritoresLiquidacao.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/writers/TabelaTribunal.h"

using namespace Qt::Literals::StringLiterals;
using namespace campos;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// The court nature of a liquidation's commitment ("3.3.90.39.05") in parts.
struct Natureza {
    QString natureza;    ///< the first nine characters
    QString modalidade;
    QString elemento;
    QString subelemento; ///< two digits, whether the register wrote two or three

    explicit Natureza(const QString &catec)
        : natureza(catec.left(9)), modalidade(catec.mid(4, 2)), elemento(catec.mid(7, 2)),
          subelemento(NumeroTamanhoFixo(TabelaTribunal::codigo(catec.mid(10)), 2))
    {
    }

    bool folha() const
    {
        static const QStringList naturezas = {u"3.1.90.01"_s, u"3.1.90.03"_s, u"3.1.90.04"_s, u"3.1.90.05"_s,
                                              u"3.1.90.11"_s, u"3.1.90.16"_s, u"3.1.90.34"_s};
        return naturezas.contains(natureza) || modalidade == u"91"_s;
    }
    bool exigeNota() const
    {
        return elemento == u"39"_s || elemento == u"61"_s
               || (elemento == u"36"_s && QStringList{u"27"_s, u"28"_s, u"38"_s}.contains(subelemento))
               || (elemento == u"30"_s && subelemento == u"13"_s)
               || ((elemento == u"32"_s || elemento == u"35"_s) && subelemento == u"99"_s);
    }
};

Natureza natureza(Linha l)
{
    return Natureza(l.texto(u"CATEC"_s));
}

/// The invoice number's digits, empty when it has none or they are zero.
QString digitosNota(Linha l)
{
    const QString digitos = SoNumeros(l.texto(u"NOTA"_s).trimmed());
    return digitos.isEmpty() || TabelaTribunal::codigo(digitos) == u"0"_s ? QString() : digitos;
}

QString grupoFolha(Linha l)
{
    return natureza(l).folha() ? NumeroTamanhoFixo(l.texto(u"TCMCE_TIPOFOLHA"_s), 10) : u"0000000000"_s;
}

CampoRegistro campoGrupoFolha()
{
    return CampoRegistro(10, [](Linha l, Modulo) { return grupoFolha(l); })
        .chamado(u"AGRUPAMENTO DA FOLHA DE PAGAMENTO"_s);
}

const QString solucaoLiquidacao = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s;

QString empenhoFicha(Linha l)
{
    return l.texto(u"NEMPG"_s) + u'/' + l.texto(u"FICHA"_s);
}

VerificacaoLinha checaLiquidacao(VerificacaoLinha::Condicao falha, VerificacaoLinha::Chave texto)
{
    VerificacaoLinha v{std::move(falha), IdEmpenho, QString(),
                       solucaoLiquidacao};
    v.textoErro = std::move(texto);
    return v;
}

/// A commitment whose nature has no court code used to vanish with the inner
/// join; it is sent and rejected, under a key of its own so that an invoice
/// error of the same commitment does not hide it, pointing to the register
/// where the code is related.
VerificacaoLinha semSubelemento()
{
    VerificacaoLinha v{[](Linha l, Modulo) { return l.vazio(u"CATEC"_s); },
                       [](Linha l, Modulo) { return u"SUBELEMENTO: "_s + empenhoFicha(l); }, QString(),
                       SolucaoSubelemento()};
    v.textoErro = [](Linha l, Modulo) {
        return u"SUB ELEMENTO DO TCE NÃO INFORMADO PARA O EMPENHO/FICHA - ["_s + empenhoFicha(l) + u"] "_s;
    };
    return v;
}

std::vector<VerificacaoLinha> verificacoesLiquidacao()
{
    return {
        checaLiquidacao([](Linha l, Modulo) { return !digitosNota(l).isEmpty() && l.texto(u"SERIE"_s).trimmed().isEmpty(); },
                        [](Linha l, Modulo) {
                            return u"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - ["_s + empenhoFicha(l) + u"] "_s;
                        }),
        checaLiquidacao([](Linha l, Modulo) { return natureza(l).exigeNota() && digitosNota(l).isEmpty(); },
                        [](Linha l, Modulo) {
                            return u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - ["_s + empenhoFicha(l)
                                   + u'/' + natureza(l).elemento + u"] "_s;
                        }),
        checaLiquidacao([](Linha l, Modulo) { return natureza(l).folha() && l.texto(u"TCMCE_TIPOFOLHA"_s).trimmed().isEmpty(); },
                        [](Linha l, Modulo) {
                            return u"INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - ["_s
                                   + empenhoFicha(l) + u"] "_s;
                        }),
        semSubelemento(),
        UnidadeInexistente(),
    };
}

/// The liquidation query of the year's and of carried-over commitments: one
/// row per liquidation, with its first invoice and the number of its
/// invoices (NOTAS). A record carries one invoice and the liquidated amount,
/// so one per invoice repeated the amount. `restos` picks the carried-over
/// allocations (8000 to 8999); `estorno` the reversals (negative, made
/// positive, with the reason in capitals). A liquidation of an allocation
/// flagged neither budget nor extra-budget is kept and rejected naming it, as
/// its commitment is.
ConsultaSQL consultaLiquidacao(Modulo m, bool restos, bool estorno)
{
    // The commitment's key decides its number, allocation, entity and unit:
    // the rows are grouped and the invoices counted by it, and what it
    // decides is carried as an aggregate. The groups are those of all these
    // columns, on a narrower sort.
    const QString chave = u"P.PKEMP, "_s + QString(estorno ? u"A.PRODU, "_s : QString())
                          + u"A.NUMSUB, A.DATAE, Y.COD_TCE, A.TCMCE_TIPOFOLHA"_s;
    ConsultaSQL c(u" SELECT * FROM ( SELECT    DISTINCT MAX(B.EMPRESA) AS EMPRESA,    MAX(T.CODLO) AS UNIDADE, MAX(B.CODLO) AS CODLO, "_s
                  + QString(estorno ? u"UPPER(A.PRODU) AS MOTIVO, "_s : QString())
                  + u"   MAX(P.NEMPG) AS NEMPG, P.PKEMP, MAX(P.FICHA) AS FICHA, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, N.DTLAN, Y.COD_TCE AS CATEC, A.TCMCE_TIPOFOLHA,   COALESCE(N.VALOR, 0) AS VALOR, COALESCE(N.TIPO_PB, '00') AS TIPONOTA,     N.NFE_CHAVE_ACESSO AS CHAVENFE, "_s
                  + (estorno ? u"SUM(A.VADEM) * -1 AS VADEM, "_s : u"SUM(A.VADEM) AS VADEM, "_s)
                  + rejeicao::MotivoSemIndicacao(u"MAX(B.EXTRA)"_s) + u" AS REJEICAO, "_s
                  + u"   ROW_NUMBER() OVER (PARTITION BY "_s + chave + u" ORDER BY N.NOTA) AS ORDEM_NOTA, "_s
                  + u"   COUNT(N.NOTA) OVER (PARTITION BY "_s + chave + u") AS NOTAS "_s
                  + u" FROM VIEWLIQ A  INNER JOIN DESPES P ON P.PKEMP = A.PKEMP  LEFT JOIN TABCATEC Y ON Y.CATEC = P.CATEC  INNER JOIN DESDIS B ON B.FICHA = P.FICHA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO  LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "_s);
    c.junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s, u" WHERE "_s))
        .texto(u"   AND (B.EXTRA IS DISTINCT FROM 'S') "_s u"   AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) "_s)
        .texto(estorno ? u"   AND (A.VADEM < 0) "_s : u"   AND (A.VADEM > 0) "_s)
        .texto(restos ? u" AND (P.FICHA BETWEEN 8000 AND 8999)"_s : QString())
        .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s))
        .texto(u" GROUP BY "_s + chave
               + u", N.NOTA, N.SERIE, N.DTLAN, N.VALOR, N.TIPO_PB, N.NFE_CHAVE_ACESSO ) L WHERE L.ORDEM_NOTA = 1"_s);
    return c;
}

std::vector<CampoRegistro> camposLiquidacao(bool comFolha)
{
    std::vector<CampoRegistro> c = {
        UnidadeGestora(),
        Exercicio(),
        UnidadeOrcamentaria(),
        Empenho(),
        Numero(u"NUMSUB"_s, 7),
        Data(u"DATAE"_s),
        // The invoice type and key as stored: a longer one is rejected, not cut.
        Numero(u"TIPONOTA"_s, 2).chamado(u"TIPO DA NOTA FISCAL"_s),
        CampoRegistro(44, FormatoCampo::ComoEsta, u"CHAVENFE"_s).chamado(u"CHAVE DA NOTA FISCAL ELETRÔNICA"_s),
        CampoRegistro(15, [](Linha l, Modulo) { const QString d = digitosNota(l); return d.isEmpty() ? d : NumeroTamanhoFixo(d, 15); })
            .chamado(u"NÚMERO DA NOTA FISCAL"_s),
        CampoRegistro(12, [](Linha l, Modulo) { return digitosNota(l).isEmpty() ? QString() : l.texto(u"SERIE"_s); })
            .chamado(u"SÉRIE DA NOTA FISCAL"_s),
        {8, [](Linha l, Modulo) { return digitosNota(l).isEmpty() ? QString() : DataDDMMAAAA(l.data(u"DTLAN"_s)); }},
        Valor(u"VALOR"_s).chamado(u"VALOR DA NOTA FISCAL"_s),
        Valor(u"VADEM"_s)};
    if (comFolha)
        c.push_back(campoGrupoFolha());
    c.push_back(Terminador());
    return c;
}

/// A liquidation of several invoices: its record has room for one, and one
/// record per invoice would send the liquidated amount once for each.
VerificacaoLinha variasNotas()
{
    return {[](Linha l, Modulo) { return l.decimal(u"NOTAS"_s) > text::Decimal::fromInt(1); },
            [](Linha l, Modulo) { return u"LIQUIDAÇÃO: "_s + l.texto(u"NEMPG"_s) + u'/' + l.texto(u"NUMSUB"_s); },
            u"LIQUIDAÇÃO COM MAIS DE UMA NOTA FISCAL"_s,
            u"O ARQUIVO DO TRIBUNAL LEVA UMA NOTA FISCAL POR LIQUIDAÇÃO: NO MODULO CONTAS MENU \"DESPESA\", "
            u"2-LIQUIDAÇÃO, FAÇA UMA LIQUIDAÇÃO PARA CADA NOTA"_s};
}

DescricaoEscritor liquidacao(int caixa, bool restos)
{
    DescricaoEscritor d;
    d.caixa = caixa;
    d.seq = 16;
    d.tipo = u"LIQUIDACAO"_s;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoLiquidacao;
    d.consulta = [restos](Modulo m) { return consultaLiquidacao(m, restos, false); };
    d.verificacoes = verificacoesLiquidacao();
    d.verificacoes.insert(d.verificacoes.end(), {variasNotas(), rejeicao::DespesaSemIndicacao(u"FICHA"_s)});
    d.campos = camposLiquidacao(!restos);
    return d;
}

} // namespace

DescricaoEscritor EscritorLiquidacao()
{
    return liquidacao(13, false);
}

DescricaoEscritor EscritorLiquidacaoRestos()
{
    return liquidacao(39, true);
}

DescricaoEscritor EscritorEstornoLiquidacaoRestos()
{
    DescricaoEscritor d = liquidacao(40, true);
    d.consulta = [](Modulo m) { return consultaLiquidacao(m, true, true); };
    // The reversal's record carries no invoice: several are no fault here.
    d.verificacoes = verificacoesLiquidacao();
    d.verificacoes.push_back(rejeicao::DespesaSemIndicacao(u"FICHA"_s));
    d.campos = {UnidadeGestora(),      Exercicio(),      UnidadeOrcamentaria(), Empenho(),
                Numero(u"NUMSUB"_s, 7), Data(u"DATAE"_s), Texto(u"MOTIVO"_s, 120), Valor(u"VADEM"_s),
                Terminador()};
    return d;
}

DescricaoEscritor EscritorEstornoLiquidacao()
{
    DescricaoEscritor d;
    d.caixa = 14;
    d.seq = 16;
    d.tipo = u"ESTORNO LIQUIDACAO"_s;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoLiquidacao;
    d.consulta = [](Modulo m) {
        // No second VIEWLIQ join: it repeated the reversal's amount in the sum
        // once for every later reversal of the same liquidation. A reversal
        // of an allocation flagged neither way is rejected naming it.
        return ConsultaSQL(
                   u" SELECT DISTINCT       B.EMPRESA, T.CODLO AS UNIDADE, D.DATAE AS \"DTEMP\", D.NEMPG, A.NUMSUB, A.NUMSUBA,       A.DATAE AS \"DTLIQ\", A.PRODU AS \"PRODU\", SUM(A.VADEM*-1) AS \"VALOR\", B.CODLO, D.FICHA, "_s
                   + rejeicao::MotivoSemIndicacao(u"B.EXTRA"_s) + u" AS REJEICAO, D.PKEMP  FROM VIEWLIQ A  INNER JOIN DESPES D ON D.PKEMP = A.PKEMP  INNER JOIN DESDIS B ON B.FICHA = D.FICHA  LEFT JOIN DESFOR C ON C.CODIF = D.CODIF  LEFT  JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s, u" WHERE "_s))
            .texto(u"   AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) "_s u"   AND (A.VADEM < 0) "_s
                   u"   AND (B.EXTRA IS DISTINCT FROM 'S') "_s)
            .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s))
            .texto(u" GROUP BY 1,2,3,4,5,6,7,8,10,11,12,13"_s);
    };
    d.verificacoes = {UnidadeInexistente(), rejeicao::DespesaSemIndicacao(u"FICHA"_s)};
    d.campos = {UnidadeGestora(),       Exercicio(),          UnidadeOrcamentaria(), Empenho(),
                Numero(u"NUMSUBA"_s, 7), Numero(u"NUMSUB"_s, 7), Data(u"DTLIQ"_s),       Texto(u"PRODU"_s, 120),
                ValorSemSinal(u"VALOR"_s), Terminador()};
    return d;
}

DescricaoEscritor EscritorRelacionamentoLiquidacaoFolha()
{
    DescricaoEscritor d;
    d.caixa = 41;
    d.seq = 16;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoLiquidacao;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT DISTINCT A.NUMSUB, A.TCMCE_TIPOFOLHA, B.NEMPG, B.PKEMP, C.COD_TCE, D.EMPRESA, E.CODLO AS UNIDADE,   C.COD_TCE AS CATEC  FROM VIEWLIQ A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN TABCATEC C ON C.CATEC = B.CATEC  INNER JOIN DESDIS D ON D.FICHA = B.FICHA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) E ON E.CODLO = D.CODLO  WHERE (A.TCMCE_TIPOFOLHA IS NOT NULL) "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s))
            .texto(u"   AND (D.EXTRA = 'N') "_s u"   AND (NOT D.BALCO LIKE '3211%' OR D.BALCO IS NULL) "_s
                   u"   AND (A.VADEM > 0) "_s)
            .junta(FiltroEmpresa(m.Valores, u"D.EMPRESA"_s));
    };
    d.campos = {UnidadeGestora(), UnidadeOrcamentaria(), Empenho(), Numero(u"NUMSUB"_s, 7),
                campoGrupoFolha(), Terminador()};
    return d;
}

DescricaoEscritor EscritorCodigoAgrupamentoFolha()
{
    DescricaoEscritor d;
    d.caixa = 34;
    d.seq = 16;
    d.consulta = [](Modulo m) {
        // Restricted to the run's entities: another managing unit's groups
        // would otherwise be sent under this one's file.
        return ConsultaSQL(
                   u" SELECT    DISTINCT    E.CODAUDESP, F.CODIGO, F.DESCRICAO  from TCEPB_TIPOFOLHA F  inner join VIEWLIQ A on a.TCMCE_TIPOFOLHA = f.CODIGO  INNER JOIN DESPES P ON P.PKEMP = A.PKEMP  INNER JOIN DESDIS B ON B.FICHA = P.FICHA  INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "_s)
            .junta(FiltroPeriodo(m.Valores, u"F.DATACAD"_s, u" where "_s))
            .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s));
    };
    d.campos = {Numero(u"CODAUDESP"_s, 6), Numero(u"CODIGO"_s, 10).chamado(u"AGRUPAMENTO DA FOLHA DE PAGAMENTO"_s), Texto(u"DESCRICAO"_s, 80), Terminador()};
    return d;
}
