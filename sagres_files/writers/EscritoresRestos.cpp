#include "sagres_files/writers/EscritoresRestos.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/writers/DerivadosEmpenho.h"
#include "sagres_files/writers/TabelaTribunal.h"

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace campos;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

const auto idEmpenho = IdEmpenho;

QString idEmpenhoEntidade(Linha l, Modulo)
{
    return l.texto(u"NEMPG"_s) + u'/' + l.texto(u"EMPRESA"_s);
}

const QString solucaoEmpenho = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"_s;

/// A commitment whose allocation's flag says neither budget nor extra-budget;
/// an allocation of account 3211 is a carried-over one whatever its flag.
VerificacaoLinha semIndicacaoForaDeRestos()
{
    VerificacaoLinha v = rejeicao::EmpenhoSemIndicacao(idEmpenho);
    v.falha = [semIndicacao = std::move(v.falha)](Linha l, Modulo m) {
        return semIndicacao(l, m) && !l.texto(u"BALCO"_s).startsWith(u"3211"_s);
    };
    return v;
}
const QString solucaoUnidade =
    u"INFORME NO MODULO CONTAS MENU DESPESA > EMPENHOS: ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"_s;

} // namespace

DescricaoEscritor EscritorCancelamentoRestos()
{
    DescricaoEscritor d;
    d.caixa = 23;
    d.seq = 17;
    d.tipo = u"CANCELAMENTO RESTOS"_s;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    // The cancelled commitment is read by its key and the unit by a single
    // look-up: a unit code two budget units share must not write the
    // cancellation twice.
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT    B.EMPRESA,    (SELECT FIRST 1 T.CODLO FROM TABUNIDADE T WHERE T.CODLO = A.CODLO_ANT) AS UNIDADE,    C.NEMPG AS NUMEST, C.DATAE, C.DTLIQ,    A.NEMPG, A.PKEMP, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST  FROM DESPES A  INNER JOIN DESDIS B ON B.FICHA = A.FICHA  LEFT JOIN DESPES C ON C.PKEMP = A.PKEMPA  WHERE A.VADEM < 0 "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s))
            .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s))
            .texto(u"   AND B.BALCO LIKE '3211%'  ORDER BY A.NEMPG, A.PKEMP"_s);
    };
    // A cancellation the file cannot place (no cancelled commitment, no
    // budget unit) is written rejected rather than with zeros.
    d.verificacoes = {
        {[](Linha l, Modulo) { return l.vazio(u"NUMEST"_s); }, idEmpenho, u"EMPENHO DE RESTOS CANCELADO NÃO ENCONTRADO"_s,
         u"INFORME NO CANCELAMENTO O EMPENHO DE RESTOS A PAGAR QUE ELE ANULA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"UNIDADE"_s); }, idEmpenho,
         u"CANCELAMENTO DE RESTOS SEM UNIDADE ORÇAMENTÁRIA CADASTRADA"_s, solucaoUnidade},
    };
    // The year is the cancelled commitment's, DTLIQ its liquidation.
    d.campos = RegistroAnulacao(Ano(u"DATAE"_s), u"DATAEST"_s);
    return d;
}

namespace {

/// The court tables the carried-over commitments are checked against, read
/// when the file starts; a table that is not there skips its check.
struct TabelasRestos {
    TabelaTribunal subelementos;
    TabelaTribunal fontes;
};

/// The sub-element written: the court part of the nature as it is; else the
/// commitment's unfolding, "99" when the court lists that one and not the
/// unfolding.
struct Subelemento {
    QString codigo;
    bool invalido = false;
    bool longo = false; ///< more than two significant digits: no room in the file

    static Subelemento De(Linha l, const TabelasRestos &tabelas)
    {
        Subelemento s;
        const QString codigo = TabelaTribunal::codigo(DerivadosEmpenho::SubelementoLido(l));
        s.longo = codigo.size() > 2;
        s.codigo = s.longo ? u"99"_s : NumeroTamanhoFixo(codigo, 2);
        const bool doTribunal = !SoNumeros(l.texto(u"DESDOBRO_TCE"_s).mid(10)).isEmpty();
        if (doTribunal || s.longo || !tabelas.subelementos.carregada())
            return s;
        const QString elemento = NumeroTamanhoFixo(l.texto(u"ELEMENTO"_s), 2);
        if (tabelas.subelementos.contem({elemento, codigo}))
            return s;
        if (tabelas.subelementos.contem({elemento, u"99"_s}))
            s.codigo = u"99"_s;
        else
            s.invalido = true;
        return s;
    }
};

QString aparado(Linha l, const QString &coluna)
{
    return l.texto(coluna).trimmed();
}

/// Payroll and other personnel natures, whose creditor the court does not
/// take.
bool naturezaDePessoal(Linha l)
{
    static const QStringList pessoal = {u"01"_s, u"03"_s, u"04"_s, u"05"_s, u"10"_s,
                                        u"11"_s, u"13"_s, u"16"_s, u"92"_s};
    static const QStringList outrosPessoal = {u"18"_s, u"46"_s, u"48"_s};
    if (aparado(l, u"CATEGORIA"_s) != u"3"_s)
        return false;
    const QString grupo = aparado(l, u"GRUPO"_s);
    const QString elemento = aparado(l, u"ELEMENTO"_s);
    return (grupo == u"1"_s && pessoal.contains(elemento)) || (grupo == u"3"_s && outrosPessoal.contains(elemento));
}

bool documentoProprio(Linha l)
{
    const QString tipo = aparado(l, u"CODTIP"_s);
    return !naturezaDePessoal(l) && (tipo == u"01"_s || tipo == u"02"_s);
}

/// A creditor of type 01 or 02 whose register holds no document.
bool semDocumento(Linha l)
{
    return documentoProprio(l) && SoNumeros(aparado(l, u"INSMF"_s)).isEmpty();
}

QString documentoCredor(Linha l)
{
    if (!documentoProprio(l))
        return u"00000000000000"_s;
    const QString insmf = SoNumeros(aparado(l, u"INSMF"_s));
    return insmf.isEmpty() ? SoNumeros(l.texto(u"CODIF"_s)) : insmf;
}

/// The unit code the court keeps for itself ("99..."): the rest of the
/// commitment's checks do not apply then.
bool unidadeInvalida(Linha l)
{
    return l.texto(u"CODLO_ANT"_s).startsWith(u"99"_s);
}

QString historico(Linha l)
{
    const QString aviso = u" NÃO INFORMADO "_s;
    QString texto = TextoLimpo(l.texto(u"PRODU"_s));
    if (texto.isEmpty())
        texto = aviso;
    if (texto.size() < 50)
        texto += aviso;
    return TextoADireita(texto, 1000);
}

/// The resource source as group and code joined; empty when either is
/// missing.
QString fonteRecurso(Linha l)
{
    return NumeroTamanhoFixo(l.texto(u"FONTE_RECURSO"_s), 4);
}

bool fonteInvalida(Linha l, const TabelasRestos &tabelas)
{
    const QString fonte = fonteRecurso(l);
    // A source with no digits or more than four would be written as zeros
    // or cut: it is rejected even without the court table.
    if (l.vazio(u"FONTE_RECURSO"_s) || fonte.size() > 4)
        return true;
    return tabelas.fontes.carregada() && !tabelas.fontes.contem({fonte});
}

VerificacaoLinha comTexto(VerificacaoLinha verificacao, VerificacaoLinha::Chave texto)
{
    verificacao.textoErro = std::move(texto);
    return verificacao;
}

std::vector<VerificacaoLinha> verificacoesRestos(const std::shared_ptr<TabelasRestos> &tabelas)
{
    const auto subelemento = [tabelas](Linha l) { return Subelemento::De(l, *tabelas); };
    VerificacaoLinha ordenador{
        [](Linha l, Modulo) { return !unidadeInvalida(l) && l.vazio(u"AG_CPF"_s); },
        [](Linha l, Modulo) { return l.texto(u"CODLO"_s); }, u"UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"_s,
        u"INFORME NESSE MÓDULO NO MENU CADASTROS AUXILIARES > CADASTRO DE ORDENADORES POR UNIDADE"_s};
    ordenador.seq = 18;
    return {
        {[](Linha l, Modulo) { return unidadeInvalida(l); }, idEmpenhoEntidade,
         u"EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"_s, solucaoUnidade},
        {[](Linha l, Modulo) { return !unidadeInvalida(l) && semDocumento(l); },
         [](Linha l, Modulo) { return l.texto(u"CODIF"_s); }, u"CPF/CNPJ CREDOR INVALIDO"_s,
         u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES > 3. FORNECEDORES > FORNECEDORES"_s},
        ordenador,
        {[](Linha l, Modulo) {
             return !unidadeInvalida(l)
                    && (aparado(l, u"FUNCAO"_s).isEmpty() || aparado(l, u"SUBFUNCAO"_s).isEmpty()
                        || aparado(l, u"PROGRAMA"_s).isEmpty() || aparado(l, u"PROJATIV"_s).isEmpty());
         },
         idEmpenho, u"EMPENHO - FUNCAO, SUB, PROG, PROJATIV IVALIDO"_s,
         u"INFORME NO MODULO CONTAS MENU DESPESA > 5. FICHAS DA DESPESA > 1. MANUTENÇÃO DE FICHA"_s},
        comTexto({[subelemento](Linha l, Modulo) { return subelemento(l).invalido; }, idEmpenho, {}, solucaoEmpenho},
                 DerivadosEmpenho::ErroSubelemento),
        comTexto({[tabelas](Linha l, Modulo) { return fonteInvalida(l, *tabelas); }, idEmpenho, {}, solucaoEmpenho},
                 [](Linha l, Modulo) {
                     return u"FONTE DE RECURSO INFORMADA NO EMPENHO - ["_s + l.texto(u"FONGRUPO"_s) + u"] "_s
                            + u"NÃO É VÁLIDO"_s;
                 }),
        // What the joins used to drop or the field would cut: rejected with
        // its reason instead.
        {[subelemento](Linha l, Modulo) { return subelemento(l).longo; }, idEmpenho,
         u"SUBELEMENTO DO TCE COM MAIS DE DOIS DÍGITOS NÃO CABE NO ARQUIVO"_s,
         SolucaoSubelemento()},
        {[](Linha l, Modulo) { return l.vazio(u"ENTIDADE"_s); }, idEmpenhoEntidade,
         u"ENTIDADE DO EMPENHO INEXISTENTE NO CADASTRO DE ENTIDADES"_s,
         u"INFORME NA FICHA DA DESPESA UMA ENTIDADE CADASTRADA: MODULO CONTAS MENU DESPESA > 5. FICHAS DA DESPESA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"CREDOR"_s); },
         [](Linha l, Modulo) { return l.texto(u"CODIF"_s); }, u"CREDOR DO EMPENHO NÃO CADASTRADO"_s,
         u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES > 3. FORNECEDORES > FORNECEDORES"_s},
        semIndicacaoForaDeRestos(),
    };
}

/// The carried-over commitments with their balance at the period's end.
/// Every look-up that could match several rows (a unit code two units share,
/// a nature registered twice, a commitment liquidated more than once) is a
/// single-row one, so each commitment is written once; the creditor and the
/// entity are left joins so that a commitment missing one is rejected
/// instead of vanishing. The authoriser covering the whole period (or with
/// an open term) is looked up with the period bound. Every commitment of an
/// earlier year with a balance is a carry-over still to be paid, whether
/// liquidated this year, in its own year or never (its whole balance then
/// not processed); of the year's own commitments, those liquidated in it.
ConsultaSQL consultaRestosInscritos(Modulo m)
{
    const QDate inicio = m.Valores.dataInicial();
    const QDate fim = m.Valores.dataFinal();
    return ConsultaSQL(
               u" select    coalesce(A.CODLO_ANT, B.CODLO) as CODLO_ANT,    B.EMPRESA,    coalesce(A.CODLO_ANT, B.CODLO) as UNIDADE,    substring(coalesce(A.CODLO_ANT, B.CODLO) from 2 for 5) as CODLO,    substring(coalesce(A.CFPRO_ANT, B.CFPRO) from 1 for 2) as FUNCAO,    substring(coalesce(A.CFPRO_ANT, B.CFPRO) from 4 for 3) as SUBFUNCAO,    substring(coalesce(A.CFPRO_ANT, B.CFPRO) from 8 for 4) as PROGRAMA,    substring(coalesce(A.CFPRO_ANT, B.CFPRO) from 13 for 4) as PROJATIV,    substring(coalesce(A.CATEC, B.CATEC, A.CATEC_ANT) from 1 for 1) as CATEGORIA,    substring(coalesce(A.CATEC, B.CATEC, A.CATEC_ANT) from 3 for 1) as GRUPO,    substring(coalesce(A.CATEC, B.CATEC, A.CATEC_ANT) from 5 for 2) as MODALIDADE,    substring(coalesce(A.CATEC, B.CATEC, A.CATEC_ANT) from 8 for 2) as ELEMENTO,    substring(coalesce(A.CATEC, B.CATEC, A.CATEC_ANT) from 11 for 2) as DESDOBRO,   T.COD_TCE as DESDOBRO_TCE, A.NEMPG, A.DATAE,    C.INSMF, C.CODTIP, Z.CODIF, C.CODIF AS CREDOR, (B.FONGRUPO||B.FONCODIGO) as \"FONTE_RECURSO\", B.FONGRUPO,    B.EXTRA, B.BALCO, A.PRODU, "_s
               u"(SELECT FIRST 1 E.NOME FROM TABUNIDADE E WHERE E.CODLO = B.CODLO ORDER BY E.PODER, E.ORGAO, E.UNIDADE) AS NOME_UNID_ORCAMENTARIA,    D.EMPRESA AS ENTIDADE, D.NOME AS NOME_UNID_GESTORA, F.NOME AS NOME_FUNCAO,    G.NOME AS NOME_SUBFUNCAO, H.NOME AS NOME_PROGRAMA, I.NOME AS NOME_PROJATIV, "_s
               u"(SELECT FIRST 1 J.NOME FROM TABCATEC J WHERE J.CATEGORIA = B.CATEGORIA AND J.GRUPO = B.GRUPO AND J.MODALIDADE = B.MODALIDADE AND J.ELEMENTO = B.ELEMENTO AND J.DESDOBRO = B.DESDOBRO ORDER BY J.CATEC) AS NOME_CATEGORIA_E,    K.NOME AS NOME_NATUREZA_DESP, L.NOME AS NOME_MODALIDADE, M.NOME AS NOME_ELEMENTO,    T.NOME AS NOME_SUBELEMENTO, C.NOME AS NOME_CREDOR, N.FONGRUPODESC AS NOME_FONTE_REC, B.CATEC,    Z.VADEM AS INSCRITO, Z.NPROCESSADO, Z.PROCESSADO, Z.PKEMP,    "_s
               u"(SELECT FIRST 1 O.CODIGO FROM TCEPB_ORDENADOR O WHERE O.UNIDADE = CAST(B.EMPRESA AS VARCHAR(10)) AND O.DTPRESTACAO <= "_s)
        .valor(inicio)
        .texto(u" AND (O.DTPRESTACAO_FIM IS NULL OR O.DTPRESTACAO_FIM >= "_s)
        .valor(fim)
        .texto(u") ORDER BY O.CODIGO) AS AG_CPF  From CALCULA_APAGAR("_s)
        .valor(fim)
        .texto(u") Z  inner join DESPES A on A.PKEMP = Z.PKEMP  inner join DESDIS B on B.FICHA = Z.FICHA  left join DESFOR C on C.CODIF = Z.CODIF  left join TABEMPRESA D on D.EMPRESA = B.EMPRESA  LEFT join TABCATEC T on T.CATEC = coalesce(A.CATEC_ANT, A.CATEC, B.CATEC)  LEFT JOIN TABFUNCAO F ON F.FUNCAO = B.FUNCAO  LEFT JOIN TABSUBFUNCAO G ON G.SUBFUNCAO = B.SUBFUNCAO  LEFT JOIN TABPROGRAMA H ON H.PROGRAMA = B.PROGRAMA  LEFT JOIN TABPROJATIV I ON I.PROJATIV = B.PROJATIV  LEFT JOIN TABGRUPO K ON K.GRUPO = B.GRUPO  LEFT JOIN TABMODALIDADE L ON L.MODALIDADE = B.MODALIDADE  LEFT JOIN TABELEMENTO M ON M.ELEMENTO = B.ELEMENTO  LEFT JOIN FONGRUPO N ON N.FONGRUPO = B.FONGRUPO "_s
               u" where ((B.EXTRA IS DISTINCT FROM 'S') or (B.BALCO like '3211%'))    AND (A.TPEM IS NULL OR A.TPEM <> 'EX')    AND (EXISTS (SELECT 1 FROM VIEWLIQ W WHERE W.PKEMP = A.PKEMP AND extract(year from W.DATAE) = (select MEXER from CADCLI))      OR extract(year from A.DATAE) < (select CAST(MEXER AS INTEGER) from CADCLI)) "_s)
        .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s))
        .texto(u" ORDER BY 1, 2, A.NEMPG, Z.PKEMP"_s);
}

/// A field of the court's numbers: the code cleaned and zero-padded.
CampoRegistro numero(const QString &coluna, int largura)
{
    return Formatado(largura, coluna, NumeroTamanhoFixo).chamado(coluna);
}
/// A name aligned to the right of its field. Names repeat from row to row
/// (one unit, programme or source for many commitments) and their fields are
/// wide: the last name's text is kept and written again while it repeats.
CampoRegistro nome(const QString &coluna, int largura)
{
    auto ultimo = std::make_shared<std::pair<QString, QString>>();
    return CampoRegistro{largura, [coluna, largura, ultimo](Linha l, Modulo) {
                             const QString texto = l.texto(coluna);
                             // A name never formatted has no text yet: an empty one is still padded.
                             if (ultimo->second.isNull() || texto != ultimo->first)
                                 *ultimo = {texto, TextoADireita(texto, largura)};
                             return ultimo->second;
                         }}
        .cortado();
}
CampoRegistro valor(const QString &coluna)
{
    return CampoRegistro(16, [coluna](Linha l, Modulo) { return TextoValorSemSinal(l.decimal(coluna), 16); })
        .chamado(u"VALOR "_s + coluna);
}

} // namespace

DescricaoEscritor EscritorRestosInscritos()
{
    auto tabelas = std::make_shared<TabelasRestos>();
    DescricaoEscritor d;
    d.caixa = 42;
    d.seq = 17;
    d.tipo = u"RESTOS INSCRITOS"_s;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    d.preparacao = [tabelas](Modulo) {
        *tabelas = {TabelaTribunal::Le(tabelas_tce::SubElemento), TabelaTribunal::Le(tabelas_tce::FonteRecurso)};
    };
    d.consulta = consultaRestosInscritos;
    d.verificacoes = verificacoesRestos(tabelas);
    d.campos = {UnidadeGestora(),
                nome(u"NOME_UNID_GESTORA"_s, 250),
                Ano(u"DATAE"_s),
                numero(u"UNIDADE"_s, 5).cortado(),
                nome(u"NOME_UNID_ORCAMENTARIA"_s, 250),
                numero(u"FUNCAO"_s, 2),
                nome(u"NOME_FUNCAO"_s, 100),
                numero(u"SUBFUNCAO"_s, 3),
                nome(u"NOME_SUBFUNCAO"_s, 100),
                numero(u"PROGRAMA"_s, 4),
                nome(u"NOME_PROGRAMA"_s, 300),
                numero(u"PROJATIV"_s, 4),
                nome(u"NOME_PROJATIV"_s, 500),
                {6, [](Linha l, Modulo) { return ZerosEsquerdaCorta(6, TiraPontos(l.texto(u"CATEC"_s))); }},
                numero(u"CATEGORIA"_s, 1),
                nome(u"NOME_CATEGORIA_E"_s, 50),
                numero(u"GRUPO"_s, 1),
                nome(u"NOME_NATUREZA_DESP"_s, 50),
                numero(u"MODALIDADE"_s, 2),
                nome(u"NOME_MODALIDADE"_s, 100),
                numero(u"ELEMENTO"_s, 2),
                nome(u"NOME_ELEMENTO"_s, 100),
                CampoRegistro(2, [tabelas](Linha l, Modulo) { return NumeroTamanhoFixo(Subelemento::De(l, *tabelas).codigo, 2); })
                    .chamado(u"SUBELEMENTO"_s, SolucaoSubelemento()),
                nome(u"NOME_SUBELEMENTO"_s, 100),
                ExigeEmpenho(numero(u"NEMPG"_s, 7).chamado(u"NÚMERO DO EMPENHO"_s)),
                {8, [](Linha l, Modulo) { return ZerosEsquerdaCorta(8, DataDDMMAAAA(l.data(u"DATAE"_s))); }},
                CampoRegistro(14, [](Linha l, Modulo) { return NumeroTamanhoFixo(LimpaTexto(documentoCredor(l)), 14); })
                    .chamado(u"CPF/CNPJ DO CREDOR"_s,
                             u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES > 3. FORNECEDORES > FORNECEDORES"_s),
                nome(u"NOME_CREDOR"_s, 150),
                CampoRegistro(4, [](Linha l, Modulo) { return fonteRecurso(l); }).chamado(u"FONTE DE RECURSO"_s),
                nome(u"NOME_FONTE_REC"_s, 150),
                CampoRegistro(1000, [](Linha l, Modulo) { return historico(l); }).cortado(),
                valor(u"INSCRITO"_s),
                valor(u"PROCESSADO"_s),
                valor(u"NPROCESSADO"_s),
                Terminador()};
    return d;
}
